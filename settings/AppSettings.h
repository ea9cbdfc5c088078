#pragma once

#include "platform/AutostartEntry.h"
#include "platform/GlobalShortcuts.h"

#include <QObject>

#include <optional>

namespace tolvane {

// The two settings that Tolvane does not keep itself: whether it starts at login (the desktop's
// autostart entry) and the global Quick Panel shortcut (kept by `GlobalShortcuts`). Made anew for
// every settings view and every guidance window; their views call `refresh` when they appear and
// whenever their window becomes active, so a change made elsewhere shows up.
class AppSettingsModel : public QObject {
    Q_OBJECT
public:
    static const QString loginErrorPrefix;
    static const QString shortcutRefused;

    AppSettingsModel(AutostartEntry& login, GlobalShortcuts& shortcuts, ShortcutName shortcutName,
                     QObject* parent = nullptr);

    LoginItemStatus loginStatus() const { return m_loginStatus; }
    const std::optional<QString>& loginError() const { return m_loginError; }
    const std::optional<QString>& shortcutError() const { return m_shortcutError; }
    // Only grows: every refusal counts, so a view can speak a repeated one again.
    int shortcutFailures() const { return m_shortcutFailures; }
    const std::optional<KeyCombination>& shortcut() const { return m_shortcut; }
    bool isChangingLogin() const { return m_isChangingLogin; }
    const ShortcutName& shortcutName() const { return m_shortcutName; }

    // Reads both settings again, and tries the shortcut's grab again when another program held it:
    // a combination that is not in use says so from the start.
    void refresh();
    // Returns at once; the change runs on the next turn of the event loop. A request that arrives
    // while one runs is dropped.
    void setLaunchAtLogin(bool enabled);
    // Stores the combination (or clears the shortcut); a combination the desktop refuses is taken
    // back and the one before it restored.
    void setShortcut(const std::optional<KeyCombination>& combination);
    void restoreDefaultShortcut();

signals:
    void loginStatusChanged();
    void loginErrorChanged();
    void shortcutErrorChanged();
    void shortcutFailuresChanged();
    void shortcutChanged();
    void isChangingLoginChanged();

private:
    void changeLaunchAtLogin(bool enabled);
    void setLoginStatus(LoginItemStatus status);
    void setLoginError(const std::optional<QString>& error);
    void setShortcutError(const std::optional<QString>& error);
    void setShownShortcut(const std::optional<KeyCombination>& combination);
    void checkShortcutRegistration();
    void setChangingLogin(bool changing);

    AutostartEntry& m_login;
    GlobalShortcuts& m_shortcuts;
    ShortcutName m_shortcutName;
    LoginItemStatus m_loginStatus;
    std::optional<QString> m_loginError;
    std::optional<QString> m_shortcutError;
    // The error shown is about the stored combination being held, not about a refused new one.
    bool m_storedShortcutHeld = false;
    int m_shortcutFailures = 0;
    std::optional<KeyCombination> m_shortcut;
    bool m_isChangingLogin = false;
};

} // namespace tolvane
