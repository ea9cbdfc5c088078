/*
 * Builds the controls for the global shortcut and the list of keys below them, then keeps both in
 * step with a SettingsValues. The constructor makes the widgets that last as long as the pane;
 * update() fills in what depends on the values: the restore button's description, the error note
 * and the key rows. The rows do not exist until the first update(), and later calls rebuild them
 * only when the shortcut differs from the one they were built for.
 */
#include "settings/panes/SettingsShortcutsPane.h"

#include "settings/blocks/SettingsCardNote.h"
#include "settings/blocks/SettingsGroup.h"
#include "settings/blocks/SettingsKeyRow.h"
#include "settings/blocks/SettingsPane.h"
#include "settings/blocks/SettingsRow.h"
#include "settings/blocks/SettingsSeparator.h"
#include "settings/blocks/SettingsSupportingText.h"
#include "settings/panes/SettingsKeyReference.h"
#include "window/ShortcutSpeech.h"
#include "window/design/TolvaneActionButton.h"


namespace tolvane {

SettingsShortcutsPane::SettingsShortcutsPane(SettingsCommands commands, QWidget* recorder,
                                             const QString& description, QWidget* parent)
    : QWidget(parent), m_commands(std::move(commands)) {
    auto* pane = SettingsPane::atTopOf(this);

    auto* global = new SettingsGroup(QStringLiteral("Global shortcut"), std::nullopt, pane);
    auto* row = new SettingsRow(QStringLiteral("Open Quick Panel"), std::nullopt, description);
    recorder->setAccessibleDescription(description);
    row->addControl(recorder);
    m_restore = new TolvaneActionButton(QStringLiteral("Restore Default"), false);
    connect(m_restore, &QAbstractButton::clicked, this, [this] { m_commands.restoreDefaultShortcut(); });
    row->addControl(m_restore);
    global->addContent(row);
    m_error = new SettingsCardNote;
    m_errorText = new SettingsSupportingText(QString(), TolvanePalette::Token::errorText);
    m_error->addContent(m_errorText);
    global->addContent(m_error);
    pane->addItem(global);

    m_reference = new SettingsGroup(
        QStringLiteral("Quick Panel shortcuts"),
        QStringLiteral("Copying a selection keeps the Quick Panel open, and copying the full translation closes "
                       "it. Swap, the language keys and both copies work in the Main Window too."),
        pane);
    pane->addItem(m_reference);
}

void SettingsShortcutsPane::update(const SettingsValues& values) {
    // Without an initial shortcut the description is emptied, which also clears one set by an
    // earlier update().
    m_restore->setAccessibleDescription(
        values.initialShortcutDescription
            ? QStringLiteral("Sets the shortcut to ") +
                  ShortcutSpeech::spokenLabel(*values.initialShortcutDescription) +
                  QLatin1Char('.')
            : QString());
    m_error->setVisible(values.shortcutError.has_value());
    m_errorText->setText(values.shortcutError.value_or(QString()));

    // The outer optional tells whether the rows were ever built, the inner one whether there was a
    // shortcut then. A first call without a shortcut therefore still builds the rows, and a second
    // one like it returns here.
    if (m_referenceShortcut && *m_referenceShortcut == values.shortcutDescription) return;
    m_referenceShortcut = values.shortcutDescription;
    // Rows and separators are deleted at once, so pointers taken earlier from keyRows() dangle
    // from here on. m_keyRows points at the same rows and is only cleared, or they would be
    // deleted twice.
    qDeleteAll(m_referenceContent);
    m_referenceContent.clear();
    m_keyRows.clear();
    for (const SettingsKeyReference::Row& row : SettingsKeyReference::rows(values.shortcutDescription)) {
        // A separator goes before each row but the first: three rows give five entries in
        // m_referenceContent.
        if (!m_keyRows.isEmpty()) {
            auto* separator = new SettingsSeparator;
            m_reference->addContent(separator);
            m_referenceContent.append(separator);
        }
        auto* keyRow = new SettingsKeyRow(row.action, row.keys, row.spoken);
        m_reference->addContent(keyRow);
        m_referenceContent.append(keyRow);
        m_keyRows.append(keyRow);
    }
}

QWidget* SettingsShortcutsPane::shortcutErrorNote() const {
    return m_error;
}

} // namespace tolvane
