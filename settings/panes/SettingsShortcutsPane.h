#pragma once

#include "settings/SettingsCommands.h"
#include "settings/SettingsValues.h"

#include <QList>
#include <QWidget>

class QAbstractButton;

namespace tolvane {

class SettingsCardNote;
class SettingsGroup;
class SettingsKeyRow;
class SettingsSupportingText;

// The Quick Panel's global shortcut with its recorder and Restore Default, and the reference of
// the keys that work inside the panel.
class SettingsShortcutsPane final : public QWidget {
    Q_OBJECT
public:
    // `recorder` is the shortcut recorder the settings view binds to the global shortcut.
    SettingsShortcutsPane(SettingsCommands commands, QWidget* recorder, const QString& description,
                          QWidget* parent = nullptr);

    void update(const SettingsValues& values);

    QAbstractButton* restoreDefaultButton() const { return m_restore; }
    QWidget* shortcutErrorNote() const;
    QList<SettingsKeyRow*> keyRows() const { return m_keyRows; }

private:
    SettingsCommands m_commands;
    QAbstractButton* m_restore;
    SettingsCardNote* m_error;
    SettingsSupportingText* m_errorText;
    SettingsGroup* m_reference;
    QList<QWidget*> m_referenceContent;
    QList<SettingsKeyRow*> m_keyRows;
    // The shortcut the key reference was last built for; none before it was first built.
    std::optional<std::optional<QString>> m_referenceShortcut;
};

} // namespace tolvane
