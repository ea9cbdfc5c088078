#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>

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

} // namespace tolvane::test
