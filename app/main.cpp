#include "app/CommandLineClient.h"
#include "app/QuitOnSignal.h"
#include "app/TolvaneApp.h"
#include "platform/FreedMemory.h"
#include "platform/PreviousInstance.h"
#include "platform/X11ErrorHandler.h"
#include "shell/ApplicationBus.h"

#include <QApplication>
#include <QDebug>

#include <cstdio>
#include <cstdlib>

using namespace tolvane;

namespace {

// The command-line client needs no display: it only talks to the running instance.
std::optional<int> runAsClient(int argc, char* argv[]) {
    QCoreApplication client(argc, argv);
    return runCommandLineClient(QCoreApplication::arguments());
}

} // namespace

int main(int argc, char* argv[]) {
    keepFreedMemoryForReuse();
    if (const auto status = runAsClient(argc, argv)) {
        // The session bus's connection runs in a thread of its own, which may still be handling
        // the bus's last messages when the client is done. Ending the process here keeps it from
        // running into what the static destructors take down under it, Qt's registry of types
        // among them ("Trying to construct an instance of an invalid type").
        std::fflush(nullptr);
        std::_Exit(*status);
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvane"));
    QApplication::setDesktopFileName(QStringLiteral("tolvane"));
    // After the application: the X11 platform puts in a silent handler of its own.
    installX11ErrorHandler();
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
