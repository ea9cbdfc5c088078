#pragma once

#include "window/design/StyledMenu.h"

namespace tolvane {

class BetaGuidance;

// The application's own commands in the main window's menu bar: "Tolvane" with the update check,
// the settings, closing the window and quitting, and "Help" with "Get Started". An item whose window the
// application cannot open yet stays hidden, its shortcut silent.
class ApplicationMenu : public StyledMenu {
    Q_OBJECT
public:
    explicit ApplicationMenu(BetaGuidance& guidance, QWidget* parent = nullptr);

    QMenu* helpMenu() const { return m_help; }
    // Hidden until the application can check for updates; whoever can shows and connects it.
    QAction* checkForUpdatesAction() const { return m_checkForUpdates; }
    QAction* settingsAction() const { return m_settings; }
    QAction* closeWindowAction() const { return m_closeWindow; }
    // Does nothing by itself; the application connects it to its own way of quitting.
    QAction* quitAction() const { return m_quit; }
    QAction* getStartedAction() const { return m_getStarted; }

    // Reads again which windows can be opened.
    void refresh();

private:
    BetaGuidance& m_guidance;
    StyledMenu* m_help;
    QAction* m_checkForUpdates;
    QAction* m_settings;
    QAction* m_closeWindow;
    QAction* m_quit;
    QAction* m_getStarted;
};

} // namespace tolvane
