#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>

using namespace std::chrono_literals;

namespace tolvane::test {

void drainEvents() {
    // Handling one batch may post the next (a task that yields twice); a few rounds settle it.
    for (int round = 0; round < 10; ++round) {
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

bool waitUntil(const std::function<bool()>& condition) {
    QDeadlineTimer bound(60s);
    while (!condition() && !bound.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return condition();
}

} // namespace tolvane::test
