#include "platform/ProcessReaper.h"

#include <QCoreApplication>
#include <QProcess>

#include <set>
#include <utility>

namespace tolvane {

namespace {

void reapTheRest();

// Every process handed to `endProcess` and not deleted yet.
std::set<QProcess*>& ending() {
    static std::set<QProcess*> processes = [] {
        qAddPostRoutine(reapTheRest);
        return std::set<QProcess*>();
    }();
    return processes;
}

// Runs while the application object is going: its event loop turns no more, so nothing handed to
// deleteLater would go. The children were killed, so waiting for them is short.
void reapTheRest() {
    for (QProcess* process : std::exchange(ending(), {})) {
        QObject::disconnect(process, nullptr, nullptr, nullptr);
        process->waitForFinished();
        delete process;
    }
}

} // namespace

void endProcess(QProcess* process) {
    QObject::disconnect(process, nullptr, nullptr, nullptr);
    ending().insert(process);
    QObject::connect(process, &QObject::destroyed, [process] { ending().erase(process); });
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->kill();
}

} // namespace tolvane
