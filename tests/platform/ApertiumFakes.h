#pragma once

#include "platform/ApertiumModes.h"
#include "platform/TranslationService.h"

#include <QTemporaryDir>

namespace tolvane::test {

// The translation, or a line naming the error.
QString textOf(const TranslationResponse& response);
// The code of an engine error, else -1.
qint64 engineCodeOf(const TranslationResponse& response);
bool isCancellation(const TranslationResponse& response);

// A modes directory of stand-in pipelines: each mode runs one program that echoes each request,
// dies on "die", stops answering on "stall", answers twice on "twice", streams without end on
// "flood" and answers only after 30 s on "slow". Real modes can be copied in beside them.
class FakeModes {
public:
    explicit FakeModes(const QStringList& modes = {"eng-spa"});

    apertium::ApertiumModes modes() const { return apertium::ApertiumModes(m_directory.path()); }
    QString path() const { return m_directory.path(); }
    void copySystemMode(const QString& systemMode, const QString& as);
    // A mode whose program greets before it reads anything, then echoes as the others do.
    void addGreetingFake(const QString& mode);
    // A mode whose program starts slowly: `working` keeps the processor busy until `finishStart`,
    // `hung` never gets anywhere; then it echoes as the others do.
    enum class Start { working, hung };
    void addSlowStartFake(const QString& mode, Start start);
    void finishStart();
    static constexpr auto kSlowStartProgram = "slow-start-stage";
    // How many stand-in programs of this directory are running now.
    int runningFakes() const;

private:
    void addFake(const QString& mode);

    QTemporaryDir m_directory;
};

} // namespace tolvane::test
