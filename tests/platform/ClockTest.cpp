/*
 * Tests the manual and the live clock together with the tasks that sleep on them. startTask queues
 * a task for the event loop, so drainEvents has to run before a manual clock is moved; from then
 * on, advance and cancel resume the sleeping coroutine themselves, before they return.
 */
#include "platform/Clock.h"
#include "platform/MainThreadTask.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace tolvane;

namespace {

TEST(ManualClockTest, SleepEndsOnlyWhenTimeReachesTheDeadline) {
    ManualClock clock;
    QStringList steps;
    startTask([&](CancellationToken token) -> QCoro::Task<> {
        steps << "start";
        // sleep gives false when it was cancelled, and the task must then leave without its next
        // step.
        if (!co_await clock.sleep(400ms, token)) co_return;
        steps << "woke";
    });
    // Brings the task to its sleep. Advancing earlier would count the 400 ms from a later start.
    test::drainEvents();
    EXPECT_EQ(steps, QStringList{"start"});
    clock.advance(399ms);
    EXPECT_EQ(steps, QStringList{"start"});
    clock.advance(1ms);
    EXPECT_EQ(steps, (QStringList{"start", "woke"}));
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST(ManualClockTest, CancellingASleepingTaskResumesItAtOnceWithoutItsNextStep) {
    ManualClock clock;
    QStringList steps;
    TaskHandle handle = startTask([&](CancellationToken token) -> QCoro::Task<> {
        const bool slept = co_await clock.sleep(10s, token);
        steps << (slept ? "next step" : "cancelled");
    });
    test::drainEvents();
    handle.cancel();
    // No events are drained in between, so the task must have resumed within cancel itself.
    EXPECT_EQ(steps, QStringList{"cancelled"});
    EXPECT_EQ(clock.pendingTimers(), 0);
    // Goes past the old deadline of 10 s: a timer left behind would resume the coroutine a second
    // time.
    clock.advance(20s);
    EXPECT_EQ(steps, QStringList{"cancelled"});
}

TEST(ManualClockTest, TimersFireInDeadlineOrderAcrossOneAdvance) {
    ManualClock clock;
    QStringList order;
    for (auto [name, delay] :
         {std::pair{"late", 300ms}, std::pair{"early", 100ms}, std::pair{"middle", 200ms}}) {
        // The tasks start after the loop has ended, so name and delay are copied into the closure;
        // `order` outlives them and is held by reference.
        startTask([&, name = QString(name), delay = delay](CancellationToken token) -> QCoro::Task<> {
            co_await clock.sleep(delay, token);
            order << name;
        });
    }
    test::drainEvents();
    clock.advance(1s);
    EXPECT_EQ(order, (QStringList{"early", "middle", "late"}));
}

TEST(MainThreadTaskTest, StartedTaskWaitsForTheEventLoop) {
    bool ran = false;
    startTask([&](CancellationToken) -> QCoro::Task<> {
        ran = true;
        co_return;
    });
    EXPECT_FALSE(ran);
    test::drainEvents();
    EXPECT_TRUE(ran);
}

TEST(MainThreadTaskTest, TaskCancelledBeforeItStartsNeverRuns) {
    bool ran = false;
    TaskHandle handle = startTask([&](CancellationToken) -> QCoro::Task<> {
        ran = true;
        co_return;
    });
    // The task is queued but not started, so cancelling has to keep its body from running at all.
    handle.cancel();
    test::drainEvents();
    EXPECT_FALSE(ran);
}

TEST(LiveClockTest, SleepResumesAfterTheDelayOnTheEventLoop) {
    LiveClock clock;
    const Instant start = clock.now();
    const bool slept = test::run(clock.sleep(20ms, CancellationToken()));
    EXPECT_TRUE(slept);
    EXPECT_GE(clock.now() - start, 20ms);
}

} // namespace
