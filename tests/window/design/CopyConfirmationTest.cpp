/*
 * Checks how long a copy toast stays, how it leaves and where it is placed. The timed tests drive
 * a presenter on a manual clock: show a toast, advance the clock, then look at panel(), which is
 * null once the toast is gone. The placement tests call static functions with plain rectangles and
 * need neither clock nor window.
 */
#include "window/design/CopyConfirmation.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace tolvane;
using namespace std::chrono_literals;

namespace {

// The second rectangle starts 32 px lower, which leaves room for a top panel; rightScreen's two
// rectangles are equal, so it has none.
const ScreenArea mainScreen{QRectF(0, 0, 1440, 900), QRectF(0, 32, 1440, 868)};
const ScreenArea rightScreen{QRectF(1440, 0, 1280, 1024), QRectF(1440, 0, 1280, 1024)};

class PresenterFixture : public ::testing::Test {
protected:
    // Declared before the presenter, so it outlives it: a presenter destroyed while a toast shows
    // still takes its timer off this clock.
    ManualClock clock;
    CopyConfirmationPresenter presenter{clock, [] { return QList<ScreenArea>{mainScreen, rightScreen}; }};
    const QRectF quickPanel{QRectF(480, 275, 480, 350)};
};

TEST_F(PresenterFixture, TheToastStaysItsTimeThenFadesAndGoes) {
    presenter.show(QStringLiteral("Translation copied"), 1500ms, quickPanel);
    test::drainEvents();
    ASSERT_NE(presenter.panel(), nullptr);
    EXPECT_EQ(presenter.panel()->message(), QStringLiteral("Translation copied"));
    EXPECT_TRUE(presenter.panel()->isVisible());

    clock.advance(1499ms);
    EXPECT_EQ(presenter.panel()->windowOpacity(), 1);
    // 1499 + 61 = 1560 ms, which is 60 ms into the 120 ms fade; the next step reaches 1640, past
    // the fade's end at 1620.
    clock.advance(61ms);
    ASSERT_NE(presenter.panel(), nullptr);
    EXPECT_LT(presenter.panel()->windowOpacity(), 1);
    EXPECT_GT(presenter.panel()->windowOpacity(), 0);
    clock.advance(80ms);
    EXPECT_EQ(presenter.panel(), nullptr);
    EXPECT_EQ(presenter.revision(), 2);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(PresenterFixture, TwoCopiesHalfASecondApartKeepTheSecondForItsFullTime) {
    presenter.show(QStringLiteral("Translation copied"), 1500ms, quickPanel);
    test::drainEvents();
    // A QPointer turns null when its object is destroyed, so the check below proves deletion, not
    // mere hiding.
    QPointer<CopyConfirmationToast> first = presenter.panel();
    clock.advance(500ms);

    presenter.show(QStringLiteral("Original copied"), 1500ms, quickPanel);
    test::drainEvents();
    EXPECT_TRUE(first.isNull()); // gone at once, without a fade
    QPointer<CopyConfirmationToast> second = presenter.panel();
    ASSERT_FALSE(second.isNull());

    clock.advance(1000ms); // where the first toast would have expired
    EXPECT_EQ(presenter.panel(), second);
    EXPECT_EQ(second->windowOpacity(), 1);
    // The second toast is 1000 ms old here: 500 ms remain, then the fade, with 20 ms to spare.
    clock.advance(500ms + 120ms + 20ms);
    EXPECT_EQ(presenter.panel(), nullptr);
}

TEST_F(PresenterFixture, ADismissalWhileFadingRemovesItAtOnce) {
    presenter.show(QStringLiteral("Translation copied"), 1500ms, quickPanel);
    test::drainEvents();
    clock.advance(1550ms);
    ASSERT_NE(presenter.panel(), nullptr);
    presenter.dismiss();
    EXPECT_EQ(presenter.panel(), nullptr);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(PresenterFixture, AnOldRevisionDismissesNothing) {
    presenter.show(QStringLiteral("Translation copied"), 1500ms, quickPanel);
    const int revision = presenter.revision();
    // The revision ties a dismissal to one toast, so a late one cannot take down its successor.
    presenter.dismiss(revision - 1);
    EXPECT_NE(presenter.panel(), nullptr);
    presenter.dismiss(revision);
    EXPECT_EQ(presenter.panel(), nullptr);
}

TEST_F(PresenterFixture, APresenterReleasedWhileAToastShowsLeavesNoTimerBehind) {
    auto* released = new CopyConfirmationPresenter(clock, [] { return QList<ScreenArea>{mainScreen}; });
    released->show(QStringLiteral("Translation copied"), 1500ms, quickPanel);
    test::drainEvents();
    const int timers = clock.pendingTimers();
    EXPECT_GT(timers, 0);
    delete released;
    EXPECT_EQ(clock.pendingTimers(), timers - 1);
    // Runs past the toast's time and fade, so a callback left behind would fire now, after its
    // presenter is gone.
    clock.advance(2s);
}

TEST(CopyConfirmationPlacementTest, NearAWindowKeptOnItsScreen) {
    const QSizeF size(200, 42);
    const QList<ScreenArea> screens{mainScreen, rightScreen};
    struct Case {
        const char* name;
        QRectF rect;
        QRectF frame;
    };
    // The toast is centred on the rectangle, 480 + 240 - 100 = 620 and 625 - 32 - 42 = 551, then
    // pushed inside the screen, as 900 - 42 = 858 shows. In the last case it is wider than the
    // rectangle, and the right edge wins: 5100 - 200 = 4900.
    const Case cases[] = {
        {"centred, bottom 32 px above the window's bottom", QRectF(480, 275, 480, 350),
         QRectF(620, 551, 200, 42)},
        {"near the screen's bottom: raised inside it", QRectF(480, 850, 480, 350), QRectF(620, 858, 200, 42)},
        {"at the screen's left edge", QRectF(-100, 300, 150, 300), QRectF(0, 526, 200, 42)},
        {"on the second screen", QRectF(2600, 500, 200, 200), QRectF(2520, 626, 200, 42)},
        {"on no screen: inside the rectangle", QRectF(5000, 5000, 100, 100), QRectF(4900, 5026, 200, 42)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CopyConfirmationPresenter::frameNear(size, c.rect, screens), c.frame) << c.name;
}

TEST(CopyConfirmationPlacementTest, BelowTheTopPanel) {
    const QSizeF size(172, 42); // a toast of 160 px in its 6 px margin
    EXPECT_EQ(CopyConfirmationPresenter::menuBarBottom(mainScreen, 24), 32);
    // With no panel on this screen the height passed in is used instead.
    EXPECT_EQ(CopyConfirmationPresenter::menuBarBottom(rightScreen, 24), 24);
    struct Case {
        const char* name;
        std::optional<QRectF> item;
        QRectF frame;
    };
    // The 8 px gaps count from the plate, so the 6 px margin is taken off: top 32 + 8 - 6 = 34,
    // left 8 - 6 = 2, right 1440 - 8 + 6 - 172 = 1266.
    const Case cases[] = {
        {"centred under the item", QRectF(1000, 4, 24, 24), QRectF(926, 34, 172, 42)},
        {"unknown item: right edge 8 px inside", std::nullopt, QRectF(1266, 34, 172, 42)},
        {"item at the left edge: 8 px inside", QRectF(0, 4, 24, 24), QRectF(2, 34, 172, 42)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CopyConfirmationPresenter::frameBelowStatusItem(c.item, mainScreen, size, 32), c.frame)
            << c.name;
}

TEST(CopyConfirmationToastTest, TheWindowHoldsThePlateAndItsShadowMargin) {
    const CopyConfirmationToast toast(QStringLiteral("Translation copied"));
    EXPECT_EQ(toast.sizeHint().height(), 42);
    // A lower bound, because the text's width depends on the font; the leading 12 is the margin on
    // both sides.
    EXPECT_GT(toast.sizeHint().width(), 12 + 13 + 20 + 8 + 13 + 60);
    EXPECT_FALSE(toast.isActiveWindow());
    EXPECT_TRUE(toast.testAttribute(Qt::WA_ShowWithoutActivating));
}

} // namespace
