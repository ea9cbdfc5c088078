#pragma once

#include "settings/SettingsCommands.h"
#include "settings/SettingsValues.h"

#include <QWidget>

namespace tolvane {

class SettingsCardNote;
class SettingsSegmentedPicker;
class SettingsSupportingText;
class SettingsSwitch;

// Appearance, launching at login, the taskbar entry and automatic update checks.
class SettingsGeneralPane final : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString description;
        QString updatesDescription; // in a build without update checks, the reason
        QString appearanceDescription;
    };

    // A build without update checks shows their switch unavailable.
    SettingsGeneralPane(SettingsCommands commands, const Texts& texts, bool checksForUpdates,
                        QWidget* parent = nullptr);

    void update(const SettingsValues& values);

    SettingsSegmentedPicker* appearancePicker() const { return m_appearance; }
    SettingsSwitch* launchSwitch() const { return m_launch; }
    SettingsSwitch* taskbarSwitch() const { return m_taskbar; }
    SettingsSwitch* updatesSwitch() const { return m_updates; }
    QWidget* approvalNote() const;
    QWidget* loginErrorNote() const;

private:
    SettingsCommands m_commands;
    SettingsSegmentedPicker* m_appearance;
    SettingsSwitch* m_launch;
    SettingsCardNote* m_approval;
    SettingsCardNote* m_loginError;
    SettingsSupportingText* m_loginErrorText;
    SettingsSwitch* m_taskbar;
    SettingsSwitch* m_updates;
};

} // namespace tolvane
