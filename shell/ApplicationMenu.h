#pragma once

#include "window/design/StyledMenu.h"

namespace tolvane {

class BetaGuidance;

// The application's own commands in the main window's menu bar: "Tolvane" with the update check
// and the settings, and "Help" with "Get Started". An item whose window the application cannot
// open yet stays hidden, its shortcut silent.
class ApplicationMenu : public StyledMenu {
    Q_OBJECT
public:
    explicit ApplicationMenu(BetaGuidance& guidance, QWidget* parent = nullptr);

    QMenu* helpMenu() const { return m_help; }
    // Hidden until the application can check for updates; whoever can shows and connects it.
    QAction* checkForUpdatesAction() const { return m_checkForUpdates; }
    QAction* settingsAction() const { return m_settings; }
    QAction* getStartedAction() const { return m_getStarted; }

    // Reads again which windows can be opened.
    void refresh();

private:
    BetaGuidance& m_guidance;
    StyledMenu* m_help;
    QAction* m_checkForUpdates;
    QAction* m_settings;
    QAction* m_getStarted;
};

} // namespace tolvane
