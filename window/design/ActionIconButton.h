#pragma once

#include "window/design/HoverIconButton.h"

namespace tolvane {

// The result-action form of `HoverIconButton`: its icon is drawn in `icon` while the button is
// enabled and in `disabledIcon` while it is not, and the save button ("bookmark…") shows the save
// shortcut's key caps unless it is given keys of its own.
class ActionIconButton : public HoverIconButton {
    Q_OBJECT
public:
    ActionIconButton(const QString& systemName, const QString& help, QWidget* parent = nullptr,
                     Clock& clock = Clock::live());

    void setSystemName(const QString& systemName);
    // Keys of its own; nothing returns to the default for the icon.
    void setShortcutKeys(std::optional<QStringList> keys);

    static QStringList defaultKeys(const QString& systemName);

protected:
    void changeEvent(QEvent* event) override;

private:
    std::optional<QStringList> m_givenKeys;
};

} // namespace tolvane
