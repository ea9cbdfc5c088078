/*
 * Chooses an icon button's colour from its enabled state and its key caps from its icon name. Keys
 * given by the caller are kept in m_givenKeys and outlast a change of icon.
 */
#include "window/design/ActionIconButton.h"

#include <QEvent>

namespace tolvane {

ActionIconButton::ActionIconButton(const QString& systemName, const QString& help, QWidget* parent,
                                   Clock& clock)
    : HoverIconButton(systemName, help, parent, clock) {
    // EnabledChange arrives on a change alone, so the starting colour is set here.
    setForeground(isEnabled() ? TolvanePalette::Token::icon : TolvanePalette::Token::disabledIcon);
    HoverIconButton::setShortcutKeys(defaultKeys(systemName));
}

void ActionIconButton::setSystemName(const QString& systemName) {
    HoverIconButton::setSystemName(systemName);
    if (!m_givenKeys) HoverIconButton::setShortcutKeys(defaultKeys(systemName));
}

void ActionIconButton::setShortcutKeys(std::optional<QStringList> keys) {
    // An empty list counts as given and replaces the default keys; nullopt brings them back.
    m_givenKeys = std::move(keys);
    HoverIconButton::setShortcutKeys(m_givenKeys.value_or(defaultKeys(systemName())));
}

QStringList ActionIconButton::defaultKeys(const QString& systemName) {
    // Saving is Ctrl+Shift+H; "bookmark.fill" (already saved) carries it too.
    if (systemName.startsWith(QLatin1String("bookmark")))
        return {QStringLiteral("Ctrl"), QStringLiteral("Shift"), QStringLiteral("H")};
    return {};
}

void ActionIconButton::changeEvent(QEvent* event) {
    HoverIconButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        setForeground(isEnabled() ? TolvanePalette::Token::icon : TolvanePalette::Token::disabledIcon);
}

} // namespace tolvane
