#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane {

// The names the desktop shows for applications, from their desktop entries (the `Name` of each
// `*.desktop` file under the XDG data folders' `applications`). A window is matched to an entry by
// the entry's `StartupWMClass`, else by the entry's file name, against the window's class.
class DesktopEntries {
public:
    // The XDG folders in order of precedence: $XDG_DATA_HOME, then $XDG_DATA_DIRS.
    static QStringList applicationFolders();
    explicit DesktopEntries(QStringList applicationFolders = DesktopEntries::applicationFolders());

    static DesktopEntries& shared();

    // The entry's name for a window with this WM_CLASS, nothing when no entry matches.
    std::optional<QString> nameFor(const QString& instanceName, const QString& className);

private:
    void load();

    QStringList m_folders;
    bool m_loaded = false;
    // Keys in lower case: StartupWMClass values, then file names without ".desktop".
    QHash<QString, QString> m_byWindowClass;
    QHash<QString, QString> m_byFileName;
};

} // namespace tolvane
