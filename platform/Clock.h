#pragma once

#include "platform/CancellationToken.h"

#include <QCoroTask>

#include <chrono>
#include <coroutine>
#include <functional>
#include <map>

namespace tolvane {

using Duration = std::chrono::steady_clock::duration;
using Instant = std::chrono::steady_clock::time_point;

// The monotonic clock that every timed behaviour sleeps on. Production code uses `Clock::live()`;
// tests hand in a `ManualClock` and move time themselves.
class Clock {
public:
    using Disarm = std::function<void()>;

    virtual ~Clock() = default;
    virtual Instant now() const = 0;

    // Both resume at the deadline, or at once when `token` is cancelled, and return false then.
    QCoro::Task<bool> sleepUntil(Instant deadline, CancellationToken token);
    QCoro::Task<bool> sleep(Duration duration, CancellationToken token);

    // Runs `fire` once on the main thread at `deadline`; the returned action disarms it.
    virtual Disarm schedule(Instant deadline, std::function<void()> fire) = 0;

    static Clock& live();
};

class LiveClock final : public Clock {
public:
    Instant now() const override;
    Disarm schedule(Instant deadline, std::function<void()> fire) override;
};

// Time stands still until a test advances it; timers due by then fire in deadline order.
class ManualClock final : public Clock {
public:
    ManualClock();

    Instant now() const override { return m_now; }
    Disarm schedule(Instant deadline, std::function<void()> fire) override;

    void advance(Duration duration);
    int pendingTimers() const { return static_cast<int>(m_timers.size()); }

private:
    Instant m_now;
    int m_nextId = 0;
    std::multimap<Instant, std::pair<int, std::function<void()>>> m_timers;
};

} // namespace tolvane
