/*
 * Declares a settings page with one button that leads to language management through a command.
 */
#pragma once

#include "settings/SettingsCommands.h"

#include <QWidget>

class QAbstractButton;

namespace tolvane {

// Where the translation languages are managed.
class SettingsLanguagesPane final : public QWidget {
    Q_OBJECT
public:
    SettingsLanguagesPane(SettingsCommands commands, const QString& description, QWidget* parent = nullptr);

    QAbstractButton* manageButton() const { return m_manage; }

private:
    // The button's handler calls into this copy when pressed.
    SettingsCommands m_commands;
    QAbstractButton* m_manage;
};

} // namespace tolvane
