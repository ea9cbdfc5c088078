/*
 * Builds the application menu and a separate Help menu, whose entries appear only when something
 * is installed to handle them. refresh() reads those handlers afresh before either menu opens, so
 * one installed after construction is picked up. Both menus share the same parent widget.
 */
#include "shell/ApplicationMenu.h"

#include "core/BetaGuidance.h"
#include "window/AppSettingsActions.h"

namespace tolvane {

ApplicationMenu::ApplicationMenu(BetaGuidance& guidance, QWidget* parent)
    : StyledMenu(QStringLiteral("Tolvane"), parent), m_guidance(guidance),
      m_help(new StyledMenu(QStringLiteral("Help"), parent)) {
    m_checkForUpdates = addAction(QStringLiteral("Check for Updates…"));
    // Starts hidden, and refresh() leaves its visibility alone.
    m_checkForUpdates->setVisible(false);
    m_settings = addAction(QStringLiteral("Settings…"));
    m_settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    connect(m_settings, &QAction::triggered, this, [] { AppSettingsActions::shared().show(); });
    addSeparator();
    // The desktop's own keys for closing a window and leaving a program; closing keeps Tolvane in
    // the tray, as the window's close button does.
    m_closeWindow = addAction(QStringLiteral("Close Window"));
    m_closeWindow->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    connect(m_closeWindow, &QAction::triggered, this, [this] {
        // Closes the top-level window that contains the parent; a menu without a parent does
        // nothing here.
        if (QWidget* owner = parentWidget()) owner->window()->close();
    });
    m_quit = addAction(QStringLiteral("Quit Tolvane"));
    m_quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    m_getStarted = m_help->addAction(QStringLiteral("Get Started"));
    connect(m_getStarted, &QAction::triggered, this, [this] { m_guidance.show(GuidancePage::getStarted); });

    connect(this, &QMenu::aboutToShow, this, &ApplicationMenu::refresh);
    connect(m_help, &QMenu::aboutToShow, this, &ApplicationMenu::refresh);
    // Sets the visibility before any menu has opened: a hidden Help entry could not be opened to
    // refresh itself.
    refresh();
}

void ApplicationMenu::refresh() {
    m_settings->setVisible(static_cast<bool>(AppSettingsActions::shared().present));
    m_getStarted->setVisible(static_cast<bool>(m_guidance.presentPage));
    // Help follows its single entry, so that an empty menu is not offered.
    m_help->menuAction()->setVisible(m_getStarted->isVisible());
}

} // namespace tolvane
