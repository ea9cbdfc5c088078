#pragma once

#include <QString>

#include <optional>

namespace tolvane {

// Whether Tolvane starts at login, as the settings show it.
enum class LoginItemStatus { notRegistered, enabled, requiresApproval, notFound };

// Launch at login through the desktop's autostart folder: an entry
// $XDG_CONFIG_HOME/autostart/tolvane.desktop that starts this executable. The status is always read
// from the file itself, so a change made elsewhere (a desktop's startup settings) shows at once.
class AutostartEntry {
public:
    AutostartEntry(QString filePath, QString executable);

    static QString standardFilePath();
    // The entry for the running executable, at the standard place.
    static AutostartEntry& live();

    const QString& filePath() const { return m_filePath; }

    // Enabled while the entry exists and is not hidden (the autostart way of switching one off).
    LoginItemStatus status() const;
    // Nothing on success, else why it failed, in a sentence. Writing replaces the entry atomically.
    std::optional<QString> enable();
    std::optional<QString> disable();

    // The entry's text for `executable`.
    static QByteArray contents(const QString& executable);
    // One argument of an Exec line: quoted when it needs to be, with the characters the Desktop
    // Entry rules reserve escaped, and then escaped again as a string value.
    static QString execArgument(const QString& argument);

private:
    QString m_filePath;
    QString m_executable;
};

} // namespace tolvane
