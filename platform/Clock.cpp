/*
 * Turns clock deadlines into awaitable sleeps. A sleeping coroutine registers two wake-ups, a
 * timer with its clock and a callback with its token, and the first to run removes the other
 * before resuming it. The live clock backs its timers with Qt's event loop, while the manual one
 * keeps them in a map ordered by deadline and runs them from `advance`.
 */
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace tolvane {

namespace {

// Suspends until the clock fires or the token is cancelled, whichever comes first; the other
// path is disarmed so the coroutine is resumed exactly once. The state is shared because the
// coroutine machinery may copy the awaiter before suspending.
class SleepAwaiter {
public:
    SleepAwaiter(Clock& clock, Instant deadline, CancellationToken token)
        : m_state(std::make_shared<State>(clock, deadline, std::move(token))) {}
    ~SleepAwaiter() {
        // The last copy withdraws both wake-ups, as they refer to the state that is about to go.
        if (m_state.use_count() == 1) m_state->disarm();
    }

    bool await_ready() const {
        return m_state->token.isCancelled() || m_state->clock.now() >= m_state->deadline;
    }

    void await_suspend(std::coroutine_handle<> handle) {
        State& state = *m_state;
        state.handle = handle;
        // Both callbacks hold a plain reference. A shared pointer would keep the state alive
        // through its own token and hold the use count above one, so the destructor would not
        // disarm.
        state.disarmTimer = state.clock.schedule(state.deadline, [&state] { state.finish(); });
        state.cancelId = state.token.onCancel([&state] { state.finish(); });
    }

    // The flag decides, not the wake-up that ran: a sleep whose token was cancelled by now reports
    // false even if its deadline has passed.
    bool await_resume() const { return !m_state->token.isCancelled(); }

private:
    struct State {
        State(Clock& clock, Instant deadline, CancellationToken token)
            : clock(clock), deadline(deadline), token(std::move(token)) {}

        void finish() {
            if (!handle) return;
            // Disarming comes before resuming because the coroutine may run to its end and destroy
            // this state. Nothing here may touch a member after `resume`.
            disarm();
            std::exchange(handle, nullptr).resume();
        }

        void disarm() {
            if (disarmTimer) std::exchange(disarmTimer, nullptr)();
            // Zero means no callback is registered; real ids start at 1.
            if (cancelId) token.removeCallback(std::exchange(cancelId, 0));
        }

        Clock& clock;
        Instant deadline;
        CancellationToken token;
        std::coroutine_handle<> handle;
        Clock::Disarm disarmTimer;
        CancellationToken::CallbackId cancelId = 0;
    };
    std::shared_ptr<State> m_state;
};

} // namespace

QCoro::Task<bool> Clock::sleepUntil(Instant deadline, CancellationToken token) {
    // Named, not a temporary: GCC 12 mishandles temporaries awaited in a value-returning coroutine.
    SleepAwaiter awaiter(*this, deadline, std::move(token));
    const bool slept = co_await awaiter;
    co_return slept;
}

QCoro::Task<bool> Clock::sleep(Duration duration, CancellationToken token) {
    // Not a coroutine itself: the deadline is fixed at the moment of the call.
    return sleepUntil(now() + duration, std::move(token));
}

Clock& Clock::live() {
    static LiveClock clock;
    return clock;
}

Instant LiveClock::now() const {
    return std::chrono::steady_clock::now();
}

Clock::Disarm LiveClock::schedule(Instant deadline, std::function<void()> fire) {
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, fire = std::move(fire)] {
        // Deferred deletion, since this lambda and `fire` live in the timer's connection and are
        // still running.
        timer->deleteLater();
        fire();
    });
    // Rounded up so the timer does not aim short of the deadline: 1.2 ms left becomes 2 ms. A
    // deadline already past becomes 0 and fires from the event loop, not inside this call.
    const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(deadline - now());
    timer->start(std::max<std::chrono::milliseconds>(remaining, std::chrono::milliseconds(0)));
    // Goes null once the timer is deleted, so disarming after it has fired is harmless.
    QPointer<QTimer> guard(timer);
    return [guard] {
        if (guard) {
            guard->stop();
            guard->deleteLater();
        }
    };
}

// An arbitrary but fixed origin, so tests see the same instants on every run.
ManualClock::ManualClock() : m_now(Instant(std::chrono::hours(1000))) {}

Clock::Disarm ManualClock::schedule(Instant deadline, std::function<void()> fire) {
    // Several timers may share a deadline, so the id tells them apart when one is disarmed.
    const int id = ++m_nextId;
    m_timers.emplace(deadline, std::make_pair(id, std::move(fire)));
    return
        [this, id] { std::erase_if(m_timers, [id](const auto& entry) { return entry.second.first == id; }); };
}

void ManualClock::advance(Duration duration) {
    const Instant target = m_now + duration;
    while (!m_timers.empty() && m_timers.begin()->first <= target) {
        // Taken out before it runs, so the callback may schedule or disarm timers. One it adds
        // that is due by the target runs in this same call.
        auto node = m_timers.extract(m_timers.begin());
        // Callbacks see their own deadline as the time: advancing by 10 with timers at 5 and 8
        // shows them 5, then 8. The maximum keeps an overdue timer from turning time back.
        m_now = std::max(m_now, node.key());
        node.mapped().second();
    }
    m_now = target;
}

} // namespace tolvane
