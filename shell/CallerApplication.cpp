#include "shell/CallerApplication.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace tolvane {

namespace {

// A caller's chain of parents is short (client, shell, editor or terminal); the limit only keeps a
// strange process tree from being walked to its root.
constexpr int maximumDepth = 8;

QString procPath(qint64 pid, const char* entry) {
    return QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(entry));
}

bool isOwnUsers(qint64 pid) {
    struct stat info {};
    return stat(QFile::encodeName(QStringLiteral("/proc/%1").arg(pid)).constData(), &info) == 0 &&
           info.st_uid == getuid();
}

// The fourth field of /proc/PID/stat, after the parenthesised command name.
std::optional<qint64> parentOf(qint64 pid) {
    QFile stat(procPath(pid, "stat"));
    if (!stat.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0) return std::nullopt;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    if (fields.size() < 2) return std::nullopt;
    bool ok = false;
    const qint64 parent = fields[1].toLongLong(&ok);
    return ok && parent > 1 ? std::optional(parent) : std::nullopt;
}

QString executableOf(qint64 pid) {
    return QFile::symLinkTarget(procPath(pid, "exe"));
}

const QString ownName = QStringLiteral("tolvane");

} // namespace

std::optional<QString> applicationName(const DesktopWindow& window, DesktopEntries& entries) {
    if (window.className.compare(ownName, Qt::CaseInsensitive) == 0 ||
        window.instanceName.compare(ownName, Qt::CaseInsensitive) == 0)
        return std::nullopt;
    if (const auto name = entries.nameFor(window.instanceName, window.className)) return name;
    if (window.className.isEmpty()) return std::nullopt;
    return window.className;
}

std::optional<QString> callerApplicationName(qint64 pid, const QList<DesktopWindow>& windows,
                                             DesktopEntries& entries) {
    if (pid <= 0 || !isOwnUsers(pid)) return std::nullopt;
    std::optional<qint64> current = pid;
    for (int depth = 0; current && depth < maximumDepth && isOwnUsers(*current); ++depth) {
        for (const DesktopWindow& window : windows)
            if (window.pid == *current && !window.className.isEmpty()) return applicationName(window, entries);
        current = parentOf(*current);
    }
    const QString executable = executableOf(pid);
    // Another copy of Tolvane (an installed client calling a built one, say) is Tolvane too.
    const QString program = QFileInfo(executable).fileName();
    if (executable.isEmpty() || executable == executableOf(getpid()) || program == ownName) return std::nullopt;
    return program;
}

} // namespace tolvane
