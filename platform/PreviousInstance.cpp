/*
 * Lets a relaunched process wait for the one it replaces. The arguments yield a process
 * identifier, which is then polled through /proc until that process is gone, turns out not to be
 * this program and user, or the time is up.
 */
#include "platform/PreviousInstance.h"

#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

#include <thread>

namespace tolvane::PreviousInstance {

namespace {

constexpr std::chrono::milliseconds slice{50};

// The third field of /proc/PID/stat, after the parenthesised command name, which may itself hold
// spaces and parentheses.
bool isZombie(const QString& procDirectory) {
    QFile stat(procDirectory + QStringLiteral("/stat"));
    // No readable stat file is taken as an ended process.
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    // For "12 (a) b) S 1" the last parenthesis is the one after "b"; two characters on stands the
    // state, "S".
    return close < 0 || line.mid(close + 2, 1) == "Z";
}

// An instance whose program was replaced on disk (an upgrade) still counts as this program.
QString executablePath(const QString& procDirectory) {
    QString path = QFile::symLinkTarget(procDirectory + QStringLiteral("/exe"));
    const QString deleted = QStringLiteral(" (deleted)");
    if (path.endsWith(deleted)) path.chop(deleted.size());
    return path;
}

} // namespace

std::optional<qint32> namedProcess(const QStringList& arguments) {
    const qsizetype at = arguments.indexOf(QString::fromLatin1(reopenedAfterArgument));
    if (at < 0 || at + 1 >= arguments.size()) return std::nullopt;
    // toInt alone would also accept surrounding white space. The pattern sets no range, so
    // "5000000000" passes here and fails in toInt.
    static const QRegularExpression decimal(QStringLiteral("\\A[+-]?[0-9]+\\z"));
    const QString& value = arguments[at + 1];
    if (!decimal.match(value).hasMatch()) return std::nullopt;
    bool ok = false;
    const qint32 pid = value.toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return pid;
}

bool isRunningInstance(qint32 pid) {
    if (pid <= 0 || pid == getpid()) return false;
    const QString directory = QStringLiteral("/proc/%1").arg(pid);
    struct stat info {};
    if (stat(QFile::encodeName(directory).constData(), &info) != 0 || info.st_uid != getuid()) return false;
    const QString executable = executablePath(directory);
    const QString ownExecutable = executablePath(QStringLiteral("/proc/self"));
    // The link target is empty when it cannot be read, and that must not count as a match.
    if (executable.isEmpty() || executable != ownExecutable) return false;
    return !isZombie(directory);
}

void waitForPreviousInstance(const QStringList& arguments, std::chrono::milliseconds limit,
                             const std::function<bool(qint32)>& isRunning) {
    const auto pid = namedProcess(arguments);
    if (!pid) return;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The process is checked before the clock, so even a zero limit asks once.
    while (isRunning(*pid) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(slice);
}

} // namespace tolvane::PreviousInstance
