/*
 * Checks the button's look through static style functions that need no widget, then sends real
 * mouse clicks to a shown button to test its hit area.
 */
#include "window/design/TolvaneActionButton.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

// The first argument is the enabled state and the second the pressed state. Disabled wins:
// `opacity(false, true)` stays at 0.5 and is not dimmed further by the press.
TEST(TolvaneActionButtonTest, DimsWhenPressedAndMoreWhenDisabled) {
    EXPECT_EQ(TolvaneActionButtonStyle::opacity(true, false), 1);
    EXPECT_EQ(TolvaneActionButtonStyle::opacity(true, true), 0.85);
    EXPECT_EQ(TolvaneActionButtonStyle::opacity(false, false), 0.5);
    EXPECT_EQ(TolvaneActionButtonStyle::opacity(false, true), 0.5);
}

TEST(TolvaneActionButtonTest, ASecondaryButtonIsTwoPixelsLargerThanAPrimaryOne) {
    const QSize primary = TolvaneActionButtonStyle::size(QStringLiteral("Replace"), true);
    const QSize secondary = TolvaneActionButtonStyle::size(QStringLiteral("Replace"), false);
    EXPECT_EQ(primary.height(), 26);
    EXPECT_EQ(secondary.height(), 28);
    EXPECT_EQ(secondary.width(), primary.width() + 2);
    EXPECT_GT(primary.width(), 24);
}

TEST(TolvaneActionButtonTest, OnlyTheRoundedRectangleTakesClicks) {
    TolvaneActionButton button(QStringLiteral("Copy"), true);
    button.resize(button.sizeHint());
    button.show();
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    // (1, 1) is inside the widget's bounding rectangle but in the corner cut off by the rounding,
    // so the button itself has to refuse the hit.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(clicked.count(), 0);
    QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
    EXPECT_EQ(clicked.count(), 1);
}

} // namespace
