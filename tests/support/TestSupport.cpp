/*
 * Helpers that the tests share: letting the event loop catch up, asking the real `apertium`
 * command for expected answers, and shaping the environment a test runs in. The waiting helpers
 * run the event loop on the calling thread, so posted work and timers go on while a test waits.
 * SystemPairsLock and DesktopSessionForTest do their work in the constructor and undo it in the
 * destructor, so a test keeps the object alive for as long as it relies on the effect.
 */
#include "support/TestSupport.h"

#include "platform/ApertiumLanguages.h"
#include "platform/ApertiumModes.h"
#include "platform/ApertiumPackages.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace tolvane::test {

void drainEvents() {
    // Handling one batch may post the next (a task that yields twice); a few rounds settle it.
    for (int round = 0; round < 10; ++round) {
        // Delivers what is already posted; processEvents then also handles timers, sockets and
        // window events that are due.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

QString outputDirectory() {
    QString path = qEnvironmentVariable("TOLVANE_TEST_OUTPUT");
    if (path.isEmpty()) path = QDir::tempPath() + "/tolvane-test-output";
    QDir().mkpath(path);
    return path;
}

QString apertiumCommand(const QString& text, const QString& mode) {
    QProcess process;
    process.start("apertium", {"-u", mode});
    process.write(text.toUtf8());
    process.closeWriteChannel();
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

SystemPairsLock::SystemPairsLock() {
    m_descriptor = ::open(kSystemPairsLockFile, O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    // Shared, so several tests can hold it at once; the call blocks while someone holds the file
    // exclusively. When the file could not be opened the descriptor is negative and no lock is
    // taken.
    if (m_descriptor >= 0) ::flock(m_descriptor, LOCK_SH);
}

SystemPairsLock::~SystemPairsLock() {
    // Closing the descriptor gives up the flock with it; the file itself stays.
    if (m_descriptor >= 0) ::close(m_descriptor);
}

std::optional<std::pair<QString, QString>> uninstalledOfferedPair() {
    using namespace apertium;
    const QStringList installed = ApertiumModes().installed();
    for (const PairPackage& package : distributionPairPackages()) {
        for (const QString& mode : package.modes) {
            const auto codes = splitModeName(mode);
            if (!codes || tagsForCode(codes->source).isEmpty() || tagsForCode(codes->target).isEmpty()) continue;
            const QString source = tagsForCode(codes->source).first();
            const QString target = tagsForCode(codes->target).first();
            bool translated = false;
            // One tag can have several codes, and a mode may be installed under a different
            // spelling than the package lists, so each combination is looked up before the pair
            // counts as not translated.
            for (const QString& from : codesForTag(source))
                for (const QString& to : codesForTag(target))
                    translated |= installed.contains(from + '-' + to);
            if (!translated) return std::pair{source, target};
        }
    }
    return std::nullopt;
}

bool waitUntil(const std::function<bool()>& condition) {
    // The answer is the reading that ended the wait: asking again could catch a screen or a window
    // in passing and report a condition that held as one that never did.
    QDeadlineTimer bound(60s);
    while (!condition()) {
        // Checked after the condition, so a condition that already holds succeeds without a wait.
        if (bound.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

DesktopSessionForTest::DesktopSessionForTest(const QByteArray& desktop) : m_savedPath(qgetenv("PATH")) {
    // Stays empty when the variable was not set, which lets the destructor tell an unset variable
    // from an empty one.
    if (qEnvironmentVariableIsSet("XDG_CURRENT_DESKTOP")) m_savedDesktop = qgetenv("XDG_CURRENT_DESKTOP");
    qputenv("PATH", m_folder.path().toUtf8() + ':' + m_savedPath);
    if (desktop.isEmpty())
        qunsetenv("XDG_CURRENT_DESKTOP");
    else
        qputenv("XDG_CURRENT_DESKTOP", desktop);
}

DesktopSessionForTest::~DesktopSessionForTest() {
    qputenv("PATH", m_savedPath);
    if (m_savedDesktop)
        qputenv("XDG_CURRENT_DESKTOP", *m_savedDesktop);
    else
        qunsetenv("XDG_CURRENT_DESKTOP");
}

QString DesktopSessionForTest::addProgram(const QString& name) {
    const QString path = m_folder.filePath(name);
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly)) return path;
    // The script looks every 0.02 s whether its own file is gone or the ".end" file has appeared.
    script.write("#!/bin/sh\nwhile [ -e \"$0\" ] && [ ! -e \"$0.end\" ]; do sleep 0.02; done\n");
    // Closed before anyone runs it: Linux refuses to execute a file that is still open for
    // writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

void DesktopSessionForTest::addThisProgramAsTolvane() {
    QFile::link(QCoreApplication::applicationFilePath(), m_folder.filePath(QStringLiteral("tolvane")));
}

} // namespace tolvane::test
