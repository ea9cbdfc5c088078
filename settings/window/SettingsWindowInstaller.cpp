/*
 * Connects the settings window controller to the rest of the application: it supplies the function
 * that builds windows, closes the Quick Panel before each show, and fills in the two hooks of
 * AppSettingsActions. Application focus changes are passed on to the controller, which uses them
 * to decide who gets the focus back.
 */
#include "settings/window/SettingsWindowInstaller.h"

#include "platform/UserDefaults.h"
#include "settings/SettingsView.h"
#include "settings/window/SettingsWindow.h"
#include "settings/window/SettingsWindowController.h"
#include "shell/QuickPanelController.h"
#include "window/AppSettingsActions.h"

#include <QApplication>
#include <QScreen>

namespace tolvane {

namespace {

SettingsWindow* makeSettingsWindow(QWidget* content) {
    if (!content) content = new SettingsView(SettingsView::Services::live());
    auto* window = new SettingsWindow(content, UserDefaults::standard());
    // The size must be settled here, because the centring below reads window->size().
    window->adjustSize();
    if (const auto frame = SettingsWindow::savedFrame(UserDefaults::standard())) {
        // Only the position is restored; the size comes from the content.
        window->move(frame->topLeft());
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect centred(QPoint(), window->size());
        centred.moveCenter(screen->availableGeometry().center());
        window->move(centred.topLeft());
    }
    return window;
}

} // namespace

SettingsWindowController& installSettingsWindow(QObject* owner) {
    auto* controller = new SettingsWindowController(SettingsWindowController::Environment::live(), owner);
    controller->makeWindow = &makeSettingsWindow;
    controller->beforeShowing = [] { QuickPanelController::shared().close(); };
    AppSettingsActions& actions = AppSettingsActions::shared();
    actions.present = [controller](QScreen* screen) { controller->show(screen); };
    actions.window = [controller]() -> QWidget* { return controller->window(); };
    // The controller is the context object, so the connection ends when it is destroyed. The
    // active window is asked for anew, since the signal carries focus widgets, not windows.
    QObject::connect(qApp, &QApplication::focusChanged, controller,
                     [controller] { controller->windowBecameKey(QApplication::activeWindow()); });
    return *controller;
}

} // namespace tolvane
