#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tolvane::apertium {

// One program of a pipeline with its fixed arguments.
struct PipelineStage {
    QString program; // absolute path
    QStringList arguments;
};

// The translation modes installed in Apertium's modes directory. A mode's file is read only when
// its name came from listing the directory, so no stored name can reach another file.
class ApertiumModes {
public:
    static constexpr auto kSystemDirectory = "/usr/share/apertium/modes";

    explicit ApertiumModes(QString directory = QString::fromLatin1(kSystemDirectory));

    // The names of the installed modes ("eng-spa", "spa-eng_US"). The list is read again only when
    // the directory has changed since (a file added, removed or renamed) or after `refresh`; a
    // change is seen once the event loop has run, or at once where the directory cannot be watched.
    QStringList installed() const;
    // Forgets the list, so the next call reads the directory (after a package was installed).
    void refresh() const;

    // The stages of an installed mode's pipeline in null-flush form with unknown-word marks off,
    // as Apertium's own mode tooling writes it; nothing when the mode is not installed or its
    // command line is anything but a plain pipeline of programs.
    QCoro::Task<std::optional<QList<PipelineStage>>> pipeline(QString mode) const;

private:
    struct Listing;
    void watch() const;

    QString m_directory;
    std::shared_ptr<Listing> m_listing; // shared by copies: every pipeline sees one list
};

// The stages of a pipeline command line as Apertium's mode tooling prints it: programs with
// plain or single-quoted arguments joined by "|", "$1" standing for the generator's unknown-word
// option and "$2" for the tagger's. Nothing for any other shell syntax.
std::optional<QList<PipelineStage>> parsePipeline(const QString& commandLine);

} // namespace tolvane::apertium
