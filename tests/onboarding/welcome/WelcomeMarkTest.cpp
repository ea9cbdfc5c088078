/*
 * Drives a WelcomeMark from a hand-advanced clock and checks when its settle waits, runs and
 * rests. Two sources of progress meet here: the window's appearance arrives through the Qt event
 * loop, while the settle's time comes from the ManualClock. A test therefore shows the window and
 * lets events through before it advances the clock. A mark at rest has no elapsed time and leaves
 * no timer pending.
 */
#include "onboarding/welcome/WelcomeMark.h"

#include "support/TestSupport.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tolvane;
using namespace std::chrono_literals;

namespace {

// The window is declared first, so it exists when the mark takes it as parent, and it deletes the
// mark with itself. The clock is held by the caller and is declared before this struct in each
// test, so it outlives the mark.
struct MarkWindow {
    explicit MarkWindow(bool settles, Clock& clock) : mark(new WelcomeMark(settles, clock, &window)) {
        mark->setReduceMotion(false);
    }
    QWidget window;
    WelcomeMark* mark;
};

TEST(WelcomeMarkTest, SettlesOnceItsWindowIsOnScreen) {
    ManualClock clock;
    MarkWindow host(true, clock);
    EXPECT_TRUE(host.mark->isWaitingForWindow());
    EXPECT_EQ(host.mark->settleElapsed(), 0.0); // transparent while it waits
    clock.advance(5s);
    EXPECT_TRUE(host.mark->isWaitingForWindow()); // a hidden window keeps it waiting, however long

    host.window.show();
    ASSERT_TRUE(test::waitUntil([&] { return !host.mark->isWaitingForWindow(); }));
    // Time starts below zero, which gives a 200 ms lead before the 600 ms settle: -0.2 + 0.2 +
    // 0.599 = 0.599, and one more millisecond ends it.
    EXPECT_DOUBLE_EQ(*host.mark->settleElapsed(), -0.2);
    clock.advance(200ms);
    EXPECT_DOUBLE_EQ(*host.mark->settleElapsed(), 0.0);
    clock.advance(599ms);
    EXPECT_FALSE(host.mark->isSettled());
    EXPECT_NEAR(*host.mark->settleElapsed(), 0.599, 1e-9);
    clock.advance(1ms);
    EXPECT_TRUE(host.mark->isSettled());
    EXPECT_FALSE(host.mark->settleElapsed()); // at rest from 0.8 s on
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST(WelcomeMarkTest, RestsFromTheStartWithoutSettleOrWithReducedMotion) {
    ManualClock clock;
    MarkWindow still(false, clock);
    still.window.show();
    test::drainEvents();
    EXPECT_FALSE(still.mark->settleElapsed());
    EXPECT_EQ(clock.pendingTimers(), 0);

    MarkWindow reduced(true, clock);
    reduced.mark->setReduceMotion(true);
    reduced.window.show();
    test::drainEvents();
    EXPECT_FALSE(reduced.mark->settleElapsed());
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST(WelcomeMarkTest, ReducingMotionMidSettleRestsAtOnce) {
    ManualClock clock;
    MarkWindow host(true, clock);
    host.window.show();
    ASSERT_TRUE(test::waitUntil([&] { return !host.mark->isWaitingForWindow(); }));
    // This is 0.1 s into the settle itself (-0.2 + 0.3), well before its end at 0.6.
    clock.advance(300ms);
    host.mark->setReduceMotion(true);
    EXPECT_FALSE(host.mark->settleElapsed());
    EXPECT_EQ(clock.pendingTimers(), 0);
}

} // namespace
