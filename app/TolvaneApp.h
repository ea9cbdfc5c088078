#pragma once

#include <QObject>

#include <memory>
#include <optional>

namespace tolvane {

class ApplicationBus;
class ContentView;
class MainWindow;
class SelectedTextServices;
class StatusItem;
class TolvaneMenu;

// The running application: its start-up wiring, in a fixed order, and the two things it shows of
// its own, the main window and the tray item. Everything made here lives until the process ends.
class TolvaneApp : public QObject {
    Q_OBJECT
public:
    // `bus` answers for the application on the session bus; the app installs what its calls do.
    explicit TolvaneApp(ApplicationBus& bus);
    ~TolvaneApp() override;

    MainWindow& mainWindow() const { return *m_mainWindow; }
    // Shows the main window, or brings it forward, and makes it the active window.
    void openMainWindow();
    // A second launch, or the desktop, asks for Tolvane again: its main window comes forward.
    void reopen();
    // The global shortcut as shown to the user ("Ctrl+Alt+C"); nothing once it was cleared.
    static std::optional<QString> shortcutDescription();
    // "Quit Tolvane" from the tray or the main window's menu: ends the process, whatever is open.
    static void quit();

private:
    // Start-up, in this order. Each step only wires shared objects that the ones after it and
    // the windows rely on.
    void applyStoredAppearance();
    // Keeps the windows out of the taskbar while its entry is hidden, and watches them go.
    void buildDockPresence();
    void createUpdates();
    void installGuidanceHooks();
    void createQuickPanelController();
    // Declares the Quick Panel's global shortcut and toggles the panel when it is released.
    void registerGlobalShortcut();
    void installSelectedTextRouting();
    void installBusEntries();
    // The scenes: the main window and the tray item with its menu.
    void createMainWindow();
    void createStatusItem();

    ApplicationBus& m_bus;
    std::unique_ptr<SelectedTextServices> m_services;
    std::unique_ptr<MainWindow> m_mainWindow;
    std::unique_ptr<TolvaneMenu> m_trayMenu;
    StatusItem* m_statusItem = nullptr;
};

} // namespace tolvane
