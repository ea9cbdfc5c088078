#include "platform/ProcessorTime.h"

#include <time.h>

namespace tolvane {

// The process's own processor-time clock: read for each of a pipeline's programs on every request,
// and a system call each, where reading and parsing /proc/PID/stat cost more than the rest of a
// request's work in Tolvane. It also counts in nanoseconds rather than the scheduler's ticks.
Duration processorTimeOf(qint64 pid) {
    clockid_t clock{};
    timespec used{};
    if (pid <= 0 || ::clock_getcpuclockid(static_cast<pid_t>(pid), &clock) != 0 ||
        ::clock_gettime(clock, &used) != 0)
        return Duration::zero();
    return std::chrono::duration_cast<Duration>(std::chrono::seconds(used.tv_sec) +
                                                std::chrono::nanoseconds(used.tv_nsec));
}

} // namespace tolvane
