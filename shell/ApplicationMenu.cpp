#include "shell/ApplicationMenu.h"

#include "core/BetaGuidance.h"
#include "window/AppSettingsActions.h"

namespace tolvane {

ApplicationMenu::ApplicationMenu(BetaGuidance& guidance, QWidget* parent)
    : StyledMenu(QStringLiteral("Tolvane"), parent), m_guidance(guidance),
      m_help(new StyledMenu(QStringLiteral("Help"), parent)) {
    m_checkForUpdates = addAction(QStringLiteral("Check for Updates…"));
    m_checkForUpdates->setVisible(false);
    m_settings = addAction(QStringLiteral("Settings…"));
    m_settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    connect(m_settings, &QAction::triggered, this, [] { AppSettingsActions::shared().show(); });
    m_getStarted = m_help->addAction(QStringLiteral("Get Started"));
    connect(m_getStarted, &QAction::triggered, this, [this] { m_guidance.show(GuidancePage::getStarted); });

    connect(this, &QMenu::aboutToShow, this, &ApplicationMenu::refresh);
    connect(m_help, &QMenu::aboutToShow, this, &ApplicationMenu::refresh);
    refresh();
}

void ApplicationMenu::refresh() {
    m_settings->setVisible(static_cast<bool>(AppSettingsActions::shared().present));
    m_getStarted->setVisible(static_cast<bool>(m_guidance.presentPage));
    // An empty menu would still show its title.
    menuAction()->setVisible(m_settings->isVisible() || m_checkForUpdates->isVisible());
    m_help->menuAction()->setVisible(m_getStarted->isVisible());
}

} // namespace tolvane
