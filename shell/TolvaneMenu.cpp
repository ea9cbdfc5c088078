/*
 * Builds the tray menu once and then only adjusts its items. Each handler holds its own copy of
 * its callback, and an empty callback makes the click do nothing. Both the original text's change
 * signal and the opening of the menu lead to refresh().
 */
#include "shell/TolvaneMenu.h"

#include "core/OriginalText.h"
#include "window/AppSettingsActions.h"

namespace tolvane {

TolvaneMenu::TolvaneMenu(Actions actions, OriginalText& original, QWidget* parent)
    : StyledMenu(QStringLiteral("Tolvane"), parent), m_original(original) {
    m_open = addAction(QStringLiteral("Open Tolvane"));
    connect(m_open, &QAction::triggered, this, [run = actions.openMainWindow] {
        if (run) run();
    });
    m_copyOriginal = addAction(QStringLiteral("Copy Original Text"));
    connect(m_copyOriginal, &QAction::triggered, this, [run = actions.copyOriginalText] {
        if (run) run();
    });
    m_checkForUpdates = addAction(QStringLiteral("Check for Updates…"));
    m_checkForUpdates->setVisible(false);
    m_settings = addAction(QStringLiteral("Settings…"));
    connect(m_settings, &QAction::triggered, this, [] { AppSettingsActions::shared().show(); });
    addSeparator();
    m_quit = addAction(QStringLiteral("Quit Tolvane"));
    connect(m_quit, &QAction::triggered, this, [run = actions.quit] {
        if (run) run();
    });

    // Opening alone would not be enough: the text may change while the menu is already open.
    connect(&m_original, &OriginalText::textChanged, this, &TolvaneMenu::refresh);
    connect(this, &QMenu::aboutToShow, this, &TolvaneMenu::refresh);
    refresh();
}

void TolvaneMenu::refresh() {
    m_copyOriginal->setEnabled(m_original.text().has_value());
    // No signal is connected for this hook, so a change to it shows at the next refresh().
    m_settings->setVisible(static_cast<bool>(AppSettingsActions::shared().present));
}

} // namespace tolvane
