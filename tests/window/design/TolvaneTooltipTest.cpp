/*
 * Tests when a tooltip appears and disappears, where its panel is placed and how large its label
 * is. The fixture feeds an anchor with text, keys and a hover state through `update`, then moves a
 * manual clock forward, so that delays are exact and no real time passes. The window's key state
 * and the pointer's position come from replaced callbacks. Placement and label size are tested
 * without the fixture, as they need neither clock nor anchor.
 */
#include "window/design/TolvaneTooltip.h"

#include "support/TestSupport.h"

#include <QMenu>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <chrono>

using namespace tolvane;
using namespace std::chrono_literals;

namespace {

// A control in a shown window, whose key state and pointer position the test decides.
class TooltipFixture : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(200, 120);
        control = new QWidget(&window);
        control->setGeometry(80, 60, 24, 24);
        window.show();
        anchor = new TolvaneTooltipAnchor(control, clock);
        // The callbacks read the fixture's flags when they are called, so a test can change a flag
        // in the middle of a delay.
        anchor->isWindowKey = [this](const QWidget*) { return windowIsKey; };
        anchor->isPointerInside = [this] { return pointerInside; };
    }

    QString shownText() const { return anchor->panel() ? anchor->panel()->text() : QString(); }

    // Declared before `window`, so it is destroyed after the window and the control inside it; the
    // anchor was given this clock.
    ManualClock clock;
    QWidget window;
    QWidget* control = nullptr;
    TolvaneTooltipAnchor* anchor = nullptr;
    bool windowIsKey = true;
    bool pointerInside = true;
    const QStringList keys{QStringLiteral("Ctrl"), QStringLiteral("Shift"), QStringLiteral("H")};
};

TEST_F(TooltipFixture, ShowsAfterTheHoverDelayAndNotBefore) {
    anchor->update(QStringLiteral("Save"), keys, true);
    // The delay is 450 ms: at 449 the request is still pending without a panel, and one more
    // millisecond shows it.
    clock.advance(449ms);
    EXPECT_EQ(anchor->panel(), nullptr);
    EXPECT_TRUE(anchor->isRequested());
    clock.advance(1ms);
    ASSERT_NE(anchor->panel(), nullptr);
    EXPECT_EQ(anchor->panel()->text(), QStringLiteral("Save"));
    EXPECT_EQ(anchor->panel()->keys(), keys);
    EXPECT_TRUE(anchor->panel()->isVisible());
}

TEST_F(TooltipFixture, LeavingDuringTheDelayCancelsTheShowing) {
    anchor->update(QStringLiteral("Save"), keys, true);
    clock.advance(300ms);
    anchor->update(QStringLiteral("Save"), keys, false);
    clock.advance(1s);
    EXPECT_EQ(anchor->panel(), nullptr);
    EXPECT_FALSE(anchor->isRequested());
    // The timer has to be gone, not merely ignored when it fires.
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(TooltipFixture, TheSameTextAgainKeepsTheDelayAChangedTextRestartsIt) {
    anchor->update(QStringLiteral("Save"), keys, true);
    clock.advance(300ms);
    // The repeated update comes at 300 ms and the panel is due at 450, counted from the first
    // update. Had the delay restarted, it would be due at 750.
    anchor->update(QStringLiteral("Save"), keys, true);
    clock.advance(150ms);
    EXPECT_EQ(shownText(), QStringLiteral("Save"));
    TolvaneTooltip* shown = anchor->panel();
    anchor->update(QStringLiteral("Save"), keys, true);
    EXPECT_EQ(anchor->panel(), shown); // no flicker

    // A new text takes the old panel away at once and waits a full delay again, even though a
    // tooltip was already showing.
    anchor->update(QStringLiteral("Remove from saved"), keys, true);
    EXPECT_EQ(anchor->panel(), nullptr);
    clock.advance(449ms);
    EXPECT_EQ(anchor->panel(), nullptr);
    clock.advance(1ms);
    EXPECT_EQ(shownText(), QStringLiteral("Remove from saved"));
}

TEST_F(TooltipFixture, AWindowThatStopsBeingKeyDuringTheDelayShowsNothing) {
    anchor->update(QStringLiteral("Save"), keys, true);
    // No update follows this change, so the key state has to be read again when the timer fires.
    // The request is dropped then, not kept for when the window is key again.
    windowIsKey = false;
    clock.advance(450ms);
    EXPECT_EQ(anchor->panel(), nullptr);
    EXPECT_FALSE(anchor->isRequested());
}

TEST_F(TooltipFixture, AnOpeningMenuHidesItUntilThePointerHasLeft) {
    anchor->update(QStringLiteral("Save"), keys, true);
    clock.advance(450ms);
    ASSERT_NE(anchor->panel(), nullptr);

    QMenu menu;
    menu.addAction(QStringLiteral("English"));
    // `popup` returns at once, unlike `exec`, so the panel has to be gone by the time the menu is
    // open.
    menu.popup(QPoint(0, 0));
    EXPECT_EQ(anchor->panel(), nullptr);
    menu.hide();

    // The menu is closed, but the pointer never left the control, so another hover update must not
    // bring the tooltip back.
    anchor->update(QStringLiteral("Save"), keys, true);
    clock.advance(1s);
    EXPECT_EQ(anchor->panel(), nullptr);

    // The suppression ends once the pointer is reported outside and the hover is withdrawn; the
    // next entry waits the usual delay.
    pointerInside = false;
    anchor->update(QStringLiteral("Save"), keys, false);
    pointerInside = true;
    anchor->update(QStringLiteral("Save"), keys, true);
    clock.advance(450ms);
    EXPECT_NE(anchor->panel(), nullptr);
}

TEST_F(TooltipFixture, DeactivatingOrHidingTheWindowHidesIt) {
    for (QEvent::Type type : {QEvent::WindowDeactivate, QEvent::Hide, QEvent::Close}) {
        anchor->update(QStringLiteral("Save"), keys, true);
        clock.advance(450ms);
        ASSERT_NE(anchor->panel(), nullptr);
        // The event is sent directly to the window, not to the anchor, and does not change the
        // window's real state. That is why the same window can serve all three rounds.
        QEvent event(type);
        QCoreApplication::sendEvent(&window, &event);
        EXPECT_EQ(anchor->panel(), nullptr) << type;
        // Withdraws the hover so that the next round starts from a fresh request.
        anchor->update(QStringLiteral("Save"), keys, false);
    }
}

TEST_F(TooltipFixture, AnAnchorReleasedWhilePendingLeavesNoTimerBehind) {
    anchor->update(QStringLiteral("Save"), keys, true);
    ASSERT_EQ(clock.pendingTimers(), 1);
    delete anchor;
    EXPECT_EQ(clock.pendingTimers(), 0);
    clock.advance(1s); // nothing fires into the released anchor
}

TEST(TooltipPlacementTest, AboveTheControlUnlessTheScreenTopIsTooClose) {
    const QRect screen(0, 0, 1000, 800);
    const QSize size(60, 21);
    struct Case {
        const char* name;
        QRect anchor;
        QPoint origin;
    };
    // The panel sits 4 px above the control, centred on it: x = 500 + 12 - 30 = 482 and y = 400 -
    // 21 - 4 = 375. A control at y = 25 leaves exactly 0, which still counts as room; at y = 10
    // the panel goes below, at 10 + 24 + 4 = 38. At the sides x is kept 4 px inside the screen, so
    // the right edge gives 1000 - 60 - 4 = 936.
    const Case cases[] = {
        {"above, centred", QRect(500, 400, 24, 24), QPoint(482, 375)},
        {"top of the screen: below", QRect(500, 10, 24, 24), QPoint(482, 38)},
        {"exactly enough room above", QRect(500, 25, 24, 24), QPoint(482, 0)},
        {"left edge: 4 px inside", QRect(0, 400, 24, 24), QPoint(4, 375)},
        {"right edge: 4 px inside", QRect(990, 400, 10, 24), QPoint(936, 375)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TolvaneTooltipAnchor::panelOrigin(c.anchor, size, screen), c.origin) << c.name;
}

TEST(TolvaneTooltipViewTest, KeyCapsWidenTheLabel) {
    const TolvaneTooltip plain(QStringLiteral("Copy"), {});
    const TolvaneTooltip withKeys(QStringLiteral("Copy"), {QStringLiteral("Ctrl"), QStringLiteral("C")});
    EXPECT_EQ(plain.sizeHint().height(), 21);
    EXPECT_EQ(withKeys.sizeHint().height(), 25);
    // The two caps must widen the label by more than 44 px; this is a lower bound, not the exact
    // width.
    EXPECT_GT(withKeys.sizeHint().width(), plain.sizeHint().width() + 10 + 16 + 2 + 16);
}

} // namespace
