/*
 * Checks the icon buttons and the loading skeleton through the state they report, without
 * comparing pixels. The button tests set properties and read back layers(), the opacity and scale
 * with which each icon would be drawn. The hover tests put a button in a shown window and open its
 * tooltip by moving the pointer and then a manual clock. The skeleton tests use the same kind of
 * clock to step through the delay and the pulse.
 */
#include "window/design/ActionIconButton.h"
#include "window/design/TolvaneTooltip.h"
#include "window/design/TranslationSkeleton.h"

#include "support/TestSupport.h"

#include <QCursor>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>

using namespace tolvane;
using namespace std::chrono_literals;
using Token = TolvanePalette::Token;

namespace {

struct LayerValues {
    qreal opacity;
    qreal scale;
};

// Opacity and scale are compared with a tolerance because they may come out of floating-point
// interpolation; the icon's name is printed on failure to tell the layers apart.
void expectLayer(const HoverIconButton::Layer& layer, const QString& name, LayerValues values) {
    EXPECT_EQ(layer.systemName, name);
    EXPECT_NEAR(layer.opacity, values.opacity, 1e-9) << qPrintable(name);
    EXPECT_NEAR(layer.scale, values.scale, 1e-9) << qPrintable(name);
}

TEST(ActionIconButtonTest, TheSaveButtonCarriesTheSaveShortcutUnlessGivenKeys) {
    const QStringList save{QStringLiteral("Ctrl"), QStringLiteral("Shift"), QStringLiteral("H")};
    EXPECT_EQ(ActionIconButton::defaultKeys(QStringLiteral("bookmark")), save);
    EXPECT_EQ(ActionIconButton::defaultKeys(QStringLiteral("bookmark.fill")), save);
    EXPECT_EQ(ActionIconButton::defaultKeys(QStringLiteral("document.on.document")), QStringList());

    ActionIconButton button(QStringLiteral("bookmark"), QStringLiteral("Save"));
    EXPECT_EQ(button.shortcutKeys(), save);
    // An empty list counts as given keys and hides the shortcut even on a bookmark. std::nullopt
    // means no keys are given, which leaves the choice to the icon's name: none for the document
    // icon set next.
    button.setShortcutKeys(QStringList());
    EXPECT_EQ(button.shortcutKeys(), QStringList());
    button.setShortcutKeys(std::nullopt);
    button.setSystemName(QStringLiteral("document.on.document"));
    EXPECT_EQ(button.shortcutKeys(), QStringList());
}

TEST(ActionIconButtonTest, ADisabledButtonDrawsItsIconDimmed) {
    ActionIconButton button(QStringLiteral("document.on.document"), QStringLiteral("Copy"));
    EXPECT_EQ(button.foreground(), Token::icon);
    button.setEnabled(false);
    EXPECT_EQ(button.foreground(), Token::disabledIcon);
    button.setEnabled(true);
    EXPECT_EQ(button.foreground(), Token::icon);
}

TEST(HoverIconButtonTest, TheConfirmationPairCrossFadesAndShrinksUnlessMotionIsReduced) {
    const QString copy = QStringLiteral("document.on.document");
    const QString check = QStringLiteral("checkmark.circle.fill");
    HoverIconButton button(copy, QStringLiteral("Copy"));
    button.setSeatsFill(true); // no effect beside a confirmation pair
    // Setting the state, even to false, is what creates the pair: the icon and the checkmark are
    // both present from now on, one of them at opacity 0. A button that never gets this call has a
    // single layer, as the seated icon below shows.
    button.setCopyConfirmed(false);
    auto layers = button.layers();
    ASSERT_EQ(layers.size(), 2);
    expectLayer(layers[0], copy, {1, 1});
    expectLayer(layers[1], check, {0, 0.9});

    button.setCopyConfirmed(true);
    layers = button.layers();
    expectLayer(layers[0], copy, {0, 0.9});
    expectLayer(layers[1], check, {1, 1});

    // Reduced motion keeps the swap of opacities but holds the hidden layer at scale 1 instead of
    // 0.9.
    button.setReduceMotion(true);
    layers = button.layers();
    expectLayer(layers[0], copy, {0, 1});
    button.setCopyConfirmed(false);
    layers = button.layers();
    expectLayer(layers[1], check, {0, 1});
}

TEST(HoverIconButtonTest, AnAnimatedConfirmationStartsFromTheIcon) {
    HoverIconButton button(QStringLiteral("document.on.document"), QStringLiteral("Copy"));
    button.setAnimatesConfirmation(true);
    // Gives the fade a state to start from: the checkmark is at opacity 0 before the change to
    // true.
    button.setCopyConfirmed(false);
    button.setCopyConfirmed(true);
    // Read straight after the change, the checkmark must still be faint; a jump to the end state
    // would give 1.
    EXPECT_LT(button.layers()[1].opacity, 0.5);
}

TEST(HoverIconButtonTest, AConfirmationSetAgainGoesOn) {
    HoverIconButton button(QStringLiteral("document.on.document"), QStringLiteral("Copy"));
    button.setAnimatesConfirmation(true);
    button.setCopyConfirmed(false);
    button.setCopyConfirmed(true);
    // The window sets every control's state again on each change of its own.
    button.setCopyConfirmed(true);
    // A repeated true must leave the running fade alone; ending it early would put the checkmark
    // at 1 here.
    EXPECT_LT(button.layers()[1].opacity, 0.5);
}

TEST(HoverIconButtonTest, ASeatedIconScalesInEvenWithReducedMotion) {
    HoverIconButton seated(QStringLiteral("bookmark"), QStringLiteral("Save"));
    seated.setReduceMotion(true);
    seated.setSeatsFill(true);
    seated.setSystemName(QStringLiteral("bookmark.fill"));
    ASSERT_EQ(seated.layers().size(), 1);
    // The new icon is fully opaque at once and begins at scale 0.9, and the old one leaves no
    // layer behind. Unlike the confirmation pair, this scale ignores reduced motion. Without
    // seating, the replacement below starts at full size.
    expectLayer(seated.layers()[0], QStringLiteral("bookmark.fill"), {1, 0.9});

    HoverIconButton replaced(QStringLiteral("bookmark"), QStringLiteral("Save"));
    replaced.setSeatsFill(false);
    replaced.setSystemName(QStringLiteral("bookmark.fill"));
    expectLayer(replaced.layers()[0], QStringLiteral("bookmark.fill"), {1, 1});
}

// A button in a shown window whose tooltip runs on a manual clock.
class HoverFixture : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(120, 80);
        // The window owns the button. The clock is declared before the window, so it is still
        // alive when the window destroys the button and its tooltip.
        button = new ActionIconButton(QStringLiteral("bookmark"), QStringLiteral("Save"), &window, clock);
        // Centres a 24 px button, (120 - 24) / 2 = 48 and (80 - 24) / 2 = 28, which leaves bare
        // window around it for the pointer to leave to.
        button->move(48, 28);
        window.show();
        // Both checks are replaced so that the tooltip does not depend on the platform activating
        // the window or reporting the pointer: hover(false) sends an event, and the button's own
        // hover state follows it.
        button->tooltip().isWindowKey = [](const QWidget*) { return true; };
        button->tooltip().isPointerInside = [this] { return button->isHovered(); };
    }

    // The pointer enters through the real dispatch (which also reaches a disabled button); it
    // leaves by a direct event, since the offscreen platform does not always send one.
    void hover(bool inside) {
        if (inside) {
            QTest::mouseMove(button, QPoint(12, 12));
        } else {
            // The real pointer is moved off the button too, so that later events from the platform
            // agree with the leave sent by hand.
            QCursor::setPos(window.mapToGlobal(QPoint(2, 2)));
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(button, &leave);
        }
        test::drainEvents();
    }

    ManualClock clock;
    QWidget window;
    ActionIconButton* button = nullptr;
};

TEST_F(HoverFixture, ADisabledButtonStillShowsItsTooltip) {
    button->setEnabled(false);
    hover(true);
    EXPECT_TRUE(button->isHovered());
    clock.advance(450ms);
    ASSERT_NE(button->tooltip().panel(), nullptr);
    EXPECT_EQ(button->tooltip().panel()->text(), QStringLiteral("Save"));
    EXPECT_EQ(button->tooltip().panel()->keys(),
              (QStringList{QStringLiteral("Ctrl"), QStringLiteral("Shift"), QStringLiteral("H")}));
    hover(false);
    EXPECT_FALSE(button->isHovered());
    EXPECT_EQ(button->tooltip().panel(), nullptr);
}

TEST_F(HoverFixture, APressHidesTheTooltipUntilThePointerLeaves) {
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    hover(true);
    clock.advance(450ms);
    ASSERT_NE(button->tooltip().panel(), nullptr);

    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(12, 12));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(button->tooltip().panel(), nullptr);
    // New help text must not bring the tooltip back while the pointer still rests on the pressed
    // button, however long it waits; leaving and entering again does, with the new text.
    button->setHelp(QStringLiteral("Remove from saved"));
    clock.advance(1s);
    EXPECT_EQ(button->tooltip().panel(), nullptr);

    hover(false);
    hover(true);
    clock.advance(450ms);
    ASSERT_NE(button->tooltip().panel(), nullptr);
    EXPECT_EQ(button->tooltip().panel()->text(), QStringLiteral("Remove from saved"));
}

TEST_F(HoverFixture, OnlyTheCircleTakesClicks) {
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    // Measured from the centre (12, 12), this corner is about 15.6 px away and outside the circle,
    // though inside the widget's rectangle; (12, 2) is 10 px away and inside.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(clicked.count(), 0);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(12, 2));
    EXPECT_EQ(clicked.count(), 1);
}

TEST(TranslationSkeletonTest, PulsesFromTheDelayOnUnlessMotionIsReduced) {
    ManualClock clock;
    TranslationSkeleton skeleton(QStringLiteral("Hello"), nullptr, clock);
    EXPECT_FALSE(skeleton.isLong());
    test::drainEvents();
    clock.advance(179ms);
    EXPECT_FALSE(skeleton.isPulsing());
    EXPECT_EQ(skeleton.opacity(), 0.1);
    // The 180th millisecond ends the delay and starts the swing at its middle, so the opacity does
    // not jump when pulsing begins.
    clock.advance(1ms);
    EXPECT_TRUE(skeleton.isPulsing());
    EXPECT_NEAR(skeleton.opacity(), 0.1, 1e-9);
    clock.advance(400ms); // a quarter of the period: the top of the swing
    EXPECT_NEAR(skeleton.opacity(), 0.12, 1e-9);
    // 400 + 800 = 1200 ms is three quarters of the 1600 ms period, the bottom of the swing: 0.1 -
    // 0.02 = 0.08.
    clock.advance(800ms);
    EXPECT_NEAR(skeleton.opacity(), 0.08, 1e-9);
    skeleton.setReduceMotion(true);
    EXPECT_EQ(skeleton.opacity(), 0.1);
}

TEST(TranslationSkeletonTest, ThePulseIsRedrawnOnlyWhileInSight) {
    ManualClock clock;
    QWidget window;
    auto* skeleton = new TranslationSkeleton(QStringLiteral("Hello"), &window, clock);
    test::drainEvents();
    clock.advance(200ms);
    // Pulsing follows the clock alone, while animating also needs the skeleton to be visible, so
    // the two differ until the window is shown.
    EXPECT_TRUE(skeleton->isPulsing());
    EXPECT_FALSE(skeleton->isAnimating()) << "never shown";
    window.show();
    EXPECT_TRUE(skeleton->isAnimating());
    window.hide();
    EXPECT_FALSE(skeleton->isAnimating()) << "its window went away";
    window.show();
    // Here the window stays visible and the skeleton alone is hidden, which must stop the
    // redrawing as well.
    skeleton->hide();
    EXPECT_FALSE(skeleton->isAnimating());
}

TEST(TranslationSkeletonTest, ASkeletonRemovedWithinTheDelayNeverPulses) {
    ManualClock clock;
    auto* skeleton = new TranslationSkeleton(QStringLiteral("Hello\nworld"), nullptr, clock);
    EXPECT_TRUE(skeleton->isLong());
    test::drainEvents();
    clock.advance(100ms);
    // Deleted at 100 of 180 ms, with the start of the pulse still ahead; the last advance would
    // run any callback left for the dead skeleton.
    delete skeleton;
    EXPECT_EQ(clock.pendingTimers(), 0);
    clock.advance(1s);
}

} // namespace
