/*
 * Mirrors the login entry and the stored shortcut, emitting a change signal only when a mirrored
 * value differs. A change goes to `AutostartEntry` or `GlobalShortcuts` first and is then read
 * back, so views show what those hold and not what was asked for. Refusals become error texts
 * beside the values.
 */
#include "settings/AppSettings.h"

#include <QTimer>

namespace tolvane {

const QString AppSettingsModel::loginErrorPrefix = QStringLiteral("Couldn’t change launch at login. ");
const QString AppSettingsModel::shortcutRefused =
    QStringLiteral("Couldn’t use that shortcut. Choose another combination.");

AppSettingsModel::AppSettingsModel(AutostartEntry& login, GlobalShortcuts& shortcuts,
                                   ShortcutName shortcutName, QObject* parent)
    : QObject(parent), m_login(login), m_shortcuts(shortcuts), m_shortcutName(std::move(shortcutName)),
      m_loginStatus(login.status()), m_shortcut(shortcuts.storedShortcut(m_shortcutName)) {
    checkShortcutRegistration();
}

void AppSettingsModel::refresh() {
    setLoginStatus(m_login.status());
    setShownShortcut(m_shortcuts.storedShortcut(m_shortcutName));
    checkShortcutRegistration();
}

void AppSettingsModel::checkShortcutRegistration() {
    const bool held = !m_shortcuts.retryRegistration(m_shortcutName);
    if (held)
        setShortcutError(shortcutRefused);
    else if (m_storedShortcutHeld)
        setShortcutError(std::nullopt);
    m_storedShortcutHeld = held;
}

void AppSettingsModel::setLaunchAtLogin(bool enabled) {
    if (m_isChangingLogin) return;
    // Set before the timer is armed, so a second request in the same turn is already dropped and a
    // view can show the change as running.
    setChangingLogin(true);
    setLoginError(std::nullopt);
    QTimer::singleShot(0, this, [this, enabled] { changeLaunchAtLogin(enabled); });
}

void AppSettingsModel::changeLaunchAtLogin(bool enabled) {
    const std::optional<QString> failure = enabled ? m_login.enable() : m_login.disable();
    if (failure) setLoginError(loginErrorPrefix + *failure);
    // Runs after a failure too, to show the entry's real status; it leaves the login error in
    // place.
    refresh();
    setChangingLogin(false);
}

void AppSettingsModel::setShortcut(const std::optional<KeyCombination>& combination) {
    // Read before the store below overwrites it, since a refusal has to put it back.
    const std::optional<KeyCombination> previous = m_shortcuts.storedShortcut(m_shortcutName);
    const bool stored = m_shortcuts.storeShortcut(m_shortcutName, combination);
    m_storedShortcutHeld = false;
    // Storing is not enough: a combination must also be registered. Clearing the shortcut has
    // nothing to register.
    if (stored && (!combination || m_shortcuts.isRegistered(m_shortcutName))) {
        setShortcutError(std::nullopt);
    } else {
        m_shortcuts.storeShortcut(m_shortcutName, previous);
        setShortcutError(shortcutRefused);
        // A second refusal in a row leaves the same error text, which emits no signal; the count
        // still changes.
        ++m_shortcutFailures;
        emit shortcutFailuresChanged();
    }
    setShownShortcut(m_shortcuts.storedShortcut(m_shortcutName));
}

void AppSettingsModel::restoreDefaultShortcut() {
    setShortcut(m_shortcutName.defaultCombination);
}

void AppSettingsModel::setLoginStatus(LoginItemStatus status) {
    if (m_loginStatus == status) return;
    m_loginStatus = status;
    emit loginStatusChanged();
}

void AppSettingsModel::setLoginError(const std::optional<QString>& error) {
    if (m_loginError == error) return;
    m_loginError = error;
    emit loginErrorChanged();
}

void AppSettingsModel::setShortcutError(const std::optional<QString>& error) {
    if (m_shortcutError == error) return;
    m_shortcutError = error;
    emit shortcutErrorChanged();
}

void AppSettingsModel::setShownShortcut(const std::optional<KeyCombination>& combination) {
    if (m_shortcut == combination) return;
    m_shortcut = combination;
    emit shortcutChanged();
}

void AppSettingsModel::setChangingLogin(bool changing) {
    if (m_isChangingLogin == changing) return;
    m_isChangingLogin = changing;
    emit isChangingLoginChanged();
}

} // namespace tolvane
