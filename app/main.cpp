#include "app/QuitOnSignal.h"
#include "app/TolvaneApp.h"
#include "platform/PreviousInstance.h"
#include "shell/ApplicationBus.h"

#include <QApplication>
#include <QDebug>

using namespace tolvane;

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvane"));
    QApplication::setDesktopFileName(QStringLiteral("tolvane"));
    quitApplicationOnTerminationSignals();

    // A relaunch waits for the instance it replaces, which still holds the name on the bus.
    PreviousInstance::waitForPreviousInstance(QApplication::arguments(), PreviousInstance::launchWaitLimit);

    ApplicationBus bus;
    switch (bus.claim()) {
    case ApplicationBus::Claim::heldByAnotherInstance:
        return bus.askRunningInstanceToReopen() ? 0 : 1;
    case ApplicationBus::Claim::noBus:
        qWarning("No session bus: Tolvane runs without its service entries and another launch starts a second copy.");
        break;
    case ApplicationBus::Claim::claimed:
        break;
    }

    TolvaneApp app(bus);
    return QApplication::exec();
}
