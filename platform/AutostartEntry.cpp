/*
 * Turns launch at login on and off by writing or deleting one desktop entry file, and reads that
 * file again for each status query. Since no state is cached, the file alone decides what status()
 * returns. enable() builds the text through contents(), which passes the executable's path through
 * execArgument() so that it survives both levels of Desktop Entry parsing.
 */
#include "platform/AutostartEntry.h"

#include "platform/TolvaneCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace tolvane {

AutostartEntry::AutostartEntry(QString filePath, QString executable)
    : m_filePath(std::move(filePath)), m_executable(std::move(executable)) {}

QString AutostartEntry::standardFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/tolvane.desktop");
}

AutostartEntry& AutostartEntry::live() {
    static AutostartEntry entry(standardFilePath(), TolvaneCommand::executable());
    return entry;
}

// A file that is missing or cannot be opened counts as not registered. Trimming each line lets the
// match succeed with CR LF line ends too.
LoginItemStatus AutostartEntry::status() const {
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly)) return LoginItemStatus::notRegistered;
    // Small enough to read whole; a line "Hidden=true" means the user switched the entry off.
    for (const QByteArray& line : file.read(64 * 1024).split('\n'))
        if (line.trimmed() == "Hidden=true") return LoginItemStatus::notRegistered;
    return LoginItemStatus::enabled;
}

// Replaces whatever entry is there, so one switched off with Hidden=true becomes enabled again.
// Until commit() succeeds, the old file stays as it was.
std::optional<QString> AutostartEntry::enable() {
    const QString folder = QFileInfo(m_filePath).absolutePath();
    if (!QDir().mkpath(folder)) return QStringLiteral("The folder %1 could not be made.").arg(folder);
    const QByteArray bytes = contents(m_executable);
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("The startup entry could not be written: %1.").arg(file.errorString());
    QFile written(m_filePath);
    if (!written.open(QIODevice::ReadOnly) || written.readAll() != bytes)
        return QStringLiteral("The startup entry did not read back as written.");
    return std::nullopt;
}

// An entry that is already absent counts as success, so calling this twice is harmless.
std::optional<QString> AutostartEntry::disable() {
    QFile file(m_filePath);
    if (!file.exists() || file.remove()) return std::nullopt;
    return QStringLiteral("The startup entry could not be removed: %1.").arg(file.errorString());
}

QByteArray AutostartEntry::contents(const QString& executable) {
    return QByteArrayLiteral("[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Tolvane\n"
                             "Comment=Translate text on this device\n"
                             "Exec=") +
           execArgument(executable).toUtf8() +
           QByteArrayLiteral("\n"
                             "Icon=tolvane\n"
                             "Terminal=false\n"
                             "X-GNOME-Autostart-enabled=true\n");
}

// The order matters, as a reader undoes the layers in reverse: string escapes first, then quoting
// and field codes. A path part "50%" becomes "50%%", and a backslash that quoting put before a
// character is written as two, so that one is left once the string value is read.
QString AutostartEntry::execArgument(const QString& argument) {
    QString quoted = TolvaneCommand::quoted(argument);
    // A literal percent sign is doubled: Exec expands field codes.
    quoted.replace(u'%', QStringLiteral("%%"));
    // Then the line is a string value: backslashes and control characters are escaped once more.
    QString value;
    for (QChar c : quoted) {
        if (c == u'\\')
            value += QStringLiteral("\\\\");
        else if (c == u'\n')
            value += QStringLiteral("\\n");
        else if (c == u'\t')
            value += QStringLiteral("\\t");
        else if (c == u'\r')
            value += QStringLiteral("\\r");
        else
            value += c;
    }
    return value;
}

} // namespace tolvane
