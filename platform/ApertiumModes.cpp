/*
 * Lists the translation modes in a directory and turns one mode's command line into programs and
 * arguments that can be started without a shell. A listing shared by copies is reused while a file
 * system watch holds or, failing that, while the directory's identity and time stay the same. A
 * request for a pipeline first looks the mode up in that listing, then has an Apertium tool print
 * its command line, and parsing accepts this whole or not at all.
 */
#include "platform/ApertiumModes.h"

#include "platform/ApertiumLanguages.h"

#include <QCoroProcess>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QStandardPaths>

#include <sys/stat.h>

namespace tolvane::apertium {

namespace {

// "-n" generates without unknown-word marks, as `apertium -u` does; the tagger keeps its default.
constexpr auto kGeneratorOption = "-n";

// Letters and digits of other scripts pass too. Any other character outside quotes, such as a
// semicolon, backslash, double quote or asterisk, makes the parse fail, since no shell is there to
// give it its meaning.
bool isPlainCharacter(QChar c) {
    return c.isLetterOrNumber() || QStringView(u"_.,:=+-/").contains(c);
}

// A name with a slash must be an absolute path to an executable file, because a relative one would
// depend on the working directory; a bare name is searched for in PATH.
std::optional<QString> resolveProgram(const QString& name) {
    if (name.contains('/')) {
        const QFileInfo file(name);
        if (file.isAbsolute() && file.isFile() && file.isExecutable()) return file.absoluteFilePath();
        return std::nullopt;
    }
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

} // namespace

// The directory's identity and change time when it was listed: any entry added, removed or
// renamed changes the time. While the system watches the directory for us, it says when the
// listing is out of date, so a request does not look at the directory at all.
struct ApertiumModes::Listing {
    bool valid = false;
    dev_t device = 0;
    ino_t inode = 0;
    timespec changed{};
    QStringList modes;
    std::unique_ptr<QFileSystemWatcher> watcher;
    bool watched = false;
};

namespace {

std::optional<struct stat> statDirectory(const QString& directory) {
    struct stat info {};
    if (::stat(QFile::encodeName(directory).constData(), &info) != 0) return std::nullopt;
    return info;
}

// The nanoseconds count as well, since two changes can fall within the same second.
bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

ApertiumModes::ApertiumModes(QString directory)
    : m_directory(std::move(directory)), m_listing(std::make_shared<Listing>()) {}

QStringList ApertiumModes::installed() const {
    Listing& listing = *m_listing;
    if (listing.valid && listing.watched) return listing.modes;
    // Taken before the directory is read: if an entry changes during the reading, the older time
    // stays on record and a later comparison sees the difference.
    const auto info = statDirectory(m_directory);
    if (info && listing.valid && listing.device == info->st_dev && listing.inode == info->st_ino &&
        sameTime(listing.changed, info->st_mtim))
        return listing.modes;

    QStringList modes;
    const QStringList files =
        QDir(m_directory).entryList({QStringLiteral("*.mode")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& file : files) {
        // Takes off ".mode", so "eng-spa.mode" becomes "eng-spa"; names that do not split into two
        // languages are left out.
        const QString mode = file.chopped(5);
        if (splitModeName(mode)) modes << mode;
    }
    // A directory that could not be examined leaves the listing invalid, so the next call tries
    // again.
    listing.valid = info.has_value();
    listing.device = info ? info->st_dev : 0;
    listing.inode = info ? info->st_ino : 0;
    listing.changed = info ? info->st_mtim : timespec{};
    listing.modes = modes;
    if (info) watch();
    return modes;
}

void ApertiumModes::watch() const {
    Listing& listing = *m_listing;
    if (!listing.watcher) {
        listing.watcher = std::make_unique<QFileSystemWatcher>();
        // The listing outlives nothing that holds it, and the watcher goes with the listing.
        QObject::connect(listing.watcher.get(), &QFileSystemWatcher::directoryChanged, [raw = &listing] {
            raw->valid = false;
            raw->watched = false; // a directory removed and made anew needs a new watch
        });
    }
    // A path already watched is not added twice, as after `refresh`, which leaves the watch in
    // place. If adding fails, `installed` goes on comparing times.
    listing.watched = listing.watcher->directories().contains(m_directory) || listing.watcher->addPath(m_directory);
}

void ApertiumModes::refresh() const {
    m_listing->valid = false;
}

QCoro::Task<std::optional<QList<PipelineStage>>> ApertiumModes::pipeline(QString mode) const {
    const QStringList modes = installed();
    const auto listed = std::find(modes.begin(), modes.end(), mode);
    if (listed == modes.end()) co_return std::nullopt;
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("apertium-wblank-mode"));
    if (tool.isEmpty()) co_return std::nullopt;

    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(tool,
                  {QStringLiteral("-z"), QDir(m_directory).filePath(*listed + QStringLiteral(".mode"))});
    auto coProcess = qCoro(process);
    const bool finished = co_await coProcess.waitForFinished(std::chrono::seconds(10));
    // Also reached when the tool did not start, not just after ten seconds. The process is a local
    // object, so it must have ended before the coroutine returns and destroys it.
    if (!finished) {
        process.kill();
        process.waitForFinished();
        co_return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) co_return std::nullopt;
    co_return parsePipeline(QString::fromUtf8(process.readAllStandardOutput()));
}

std::optional<QList<PipelineStage>> parsePipeline(const QString& commandLine) {
    // Starts with one empty command, so `last()` is valid from the first character on.
    QList<QStringList> commands{{}};
    const QString line = commandLine.trimmed();
    for (qsizetype i = 0; i < line.size();) {
        const QChar c = line[i];
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (c == '|') {
            if (commands.last().isEmpty()) return std::nullopt;
            commands.append(QStringList());
            ++i;
        } else if (c == '$' && i + 1 < line.size() && (line[i + 1] == '1' || line[i + 1] == '2') &&
                   (i + 2 == line.size() || line[i + 2] == ' ')) {
            // The placeholder can be an argument but not the program itself. "$2" adds nothing, so
            // the tagger gets no extra option.
            if (commands.last().isEmpty()) return std::nullopt;
            if (line[i + 1] == '1') commands.last() << QString::fromLatin1(kGeneratorOption);
            i += 2;
        } else {
            QString word;
            // Quoted and plain pieces that touch form one word: 'a b'.bin gives the single
            // argument "a b.bin". Between quotes even "|" and "$" are literal, and '' gives an
            // empty argument.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '|') {
                if (line[i] == '\'') {
                    const qsizetype end = line.indexOf('\'', i + 1);
                    if (end < 0) return std::nullopt;
                    word += QStringView(line).sliced(i + 1, end - i - 1);
                    i = end + 1;
                } else if (isPlainCharacter(line[i])) {
                    word += line[i++];
                } else {
                    return std::nullopt;
                }
            }
            commands.last() << word;
        }
    }
    // Refuses an empty line and one that ends in "|". With the same check at each "|", every
    // command has a first word for `takeFirst` below, which leaves just the arguments behind.
    if (commands.last().isEmpty()) return std::nullopt;

    QList<PipelineStage> stages;
    for (QStringList& command : commands) {
        const auto program = resolveProgram(command.takeFirst());
        if (!program) return std::nullopt;
        stages.append({*program, command});
    }
    return stages;
}

} // namespace tolvane::apertium
