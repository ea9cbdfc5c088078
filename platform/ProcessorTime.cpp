#include "platform/ProcessorTime.h"

#include <QFile>

#include <unistd.h>

namespace tolvane {

Duration processorTimeOf(qint64 pid) {
    static const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly)) return Duration::zero();
    const QByteArray line = stat.readAll();
    // The program's name in brackets may hold blanks; the fields after it start with the state,
    // and the user and system times are the 12th and 13th of them.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() <= 12) return Duration::zero();
    const double ticks = double(fields[11].toLongLong() + fields[12].toLongLong());
    return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(ticks / ticksPerSecond));
}

} // namespace tolvane
