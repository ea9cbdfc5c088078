/*
 * Finds an application's display name from its window class by indexing desktop entry files. The
 * first `nameFor` call scans the folders and fills two tables, one by StartupWMClass and one by
 * file name; later calls just look there. Keys are lower-cased on both sides, so matching ignores
 * case.
 */
#include "platform/DesktopEntries.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace tolvane {

namespace {

struct Entry {
    QString name;
    QString windowClass;
};

// The untranslated Name and the StartupWMClass of the [Desktop Entry] group; the other groups
// (actions) have names of their own.
Entry readEntry(const QString& path) {
    QFile file(path);
    Entry entry;
    // An unreadable file gives an entry without a name, which `load` skips.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return entry;
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup) continue;
        // Split at the first equals sign, so a value may contain more of them.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        // The whole key must match, which leaves out translations such as "Name[de]".
        if (key == QLatin1String("Name")) entry.name = value;
        if (key == QLatin1String("StartupWMClass")) entry.windowClass = value;
    }
    return entry;
}

} // namespace

QStringList DesktopEntries::applicationFolders() {
    QStringList folders;
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << data + QLatin1String("/applications");
    return folders;
}

DesktopEntries::DesktopEntries(QStringList applicationFolders) : m_folders(std::move(applicationFolders)) {}

DesktopEntries& DesktopEntries::shared() {
    // One instance, so its callers share a single scan of the folders.
    static DesktopEntries entries;
    return entries;
}

std::optional<QString> DesktopEntries::nameFor(const QString& instanceName, const QString& className) {
    load();
    // A declared StartupWMClass is tried for both names before file names are considered. The
    // class goes first here, the instance name first below, which decides the result when the two
    // match different entries.
    for (const QString& windowClass : {className, instanceName})
        if (const auto found = m_byWindowClass.constFind(windowClass.toLower()); found != m_byWindowClass.cend())
            return *found;
    for (const QString& windowClass : {instanceName, className})
        if (const auto found = m_byFileName.constFind(windowClass.toLower()); found != m_byFileName.cend())
            return *found;
    return std::nullopt;
}

// Read once: the folders hold a few hundred small files at most, and a name is asked for only when
// a selection arrives.
void DesktopEntries::load() {
    if (m_loaded) return;
    // Set before the scan, so missing or empty folders are not read again. Entries installed later
    // are not seen by this object.
    m_loaded = true;
    for (const QString& folder : std::as_const(m_folders)) {
        // Sorted by name, so when two files in a folder declare the same window class, the same
        // one wins on every run.
        const QStringList files = QDir(folder).entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name);
        for (const QString& file : files) {
            const Entry entry = readEntry(folder + QLatin1Char('/') + file);
            // A nameless entry claims no key, so a later folder can still supply one.
            if (entry.name.isEmpty()) continue;
            // An earlier folder takes precedence, as the desktop's own lookup does.
            const QString fileKey = file.chopped(int(qstrlen(".desktop"))).toLower();
            // "Org.Example.App.desktop" is stored as "org.example.app".
            if (!m_byFileName.contains(fileKey)) m_byFileName.insert(fileKey, entry.name);
            const QString classKey = entry.windowClass.toLower();
            if (!classKey.isEmpty() && !m_byWindowClass.contains(classKey)) m_byWindowClass.insert(classKey, entry.name);
        }
    }
}

} // namespace tolvane
