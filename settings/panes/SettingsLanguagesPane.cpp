/*
 * Builds a page with a single row whose button passes the request to manage languages on to a
 * command; it has no update, so the description is fixed once the page is built.
 */
#include "settings/panes/SettingsLanguagesPane.h"

#include "settings/blocks/SettingsGroup.h"
#include "settings/blocks/SettingsPane.h"
#include "settings/blocks/SettingsRow.h"
#include "window/design/TolvaneActionButton.h"


namespace tolvane {

SettingsLanguagesPane::SettingsLanguagesPane(SettingsCommands commands, const QString& description, QWidget* parent)
    : QWidget(parent), m_commands(std::move(commands)) {
    auto* pane = SettingsPane::atTopOf(this);
    auto* group = new SettingsGroup(QStringLiteral("Translation languages"), std::nullopt, pane);
    auto* row = new SettingsRow(QStringLiteral("On-device languages"), std::nullopt, description);
    m_manage = new TolvaneActionButton(QStringLiteral("Manage Translation Languages…"), false);
    // Repeats the row's text for a screen reader that lands on the button.
    m_manage->setAccessibleDescription(description);
    connect(m_manage, &QAbstractButton::clicked, this, [this] { m_commands.manageLanguages(); });
    row->addControl(m_manage);
    group->addContent(row);
    pane->addItem(group);
}

} // namespace tolvane
