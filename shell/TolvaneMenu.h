#pragma once

#include "window/design/StyledMenu.h"

#include <functional>

namespace tolvane {

class OriginalText;

// The tray item's menu. "Copy Original Text" is enabled only while a replaced selection is
// remembered. The update check and the settings stay hidden until what they open exists.
class TolvaneMenu : public StyledMenu {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> openMainWindow;
        std::function<void()> copyOriginalText;
        std::function<void()> quit;
    };

    TolvaneMenu(Actions actions, OriginalText& original, QWidget* parent = nullptr);

    QAction* openAction() const { return m_open; }
    QAction* copyOriginalAction() const { return m_copyOriginal; }
    // Hidden until the application can check for updates; whoever can shows and connects it.
    QAction* checkForUpdatesAction() const { return m_checkForUpdates; }
    // Shown while the settings window can be opened.
    QAction* settingsAction() const { return m_settings; }
    QAction* quitAction() const { return m_quit; }

    // Reads again which items can act; runs each time the menu opens.
    void refresh();

private:
    OriginalText& m_original;
    QAction* m_open;
    QAction* m_copyOriginal;
    QAction* m_checkForUpdates;
    QAction* m_settings;
    QAction* m_quit;
};

} // namespace tolvane
