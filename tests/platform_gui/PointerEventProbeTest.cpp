/*
 * Sends events to a widget and asks one probe after each of them, expecting true after a
 * left-button release and false after a key press or a right-button press.
 */
#include "platform/gui/PointerEventProbe.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

TEST(PointerEventProbeTest, FollowsTheLastInputEvent) {
    const auto isPointerEvent = livePointerEventProbe();
    QWidget widget;
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &click);
    EXPECT_TRUE(isPointerEvent());

    QKeyEvent key(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
    QApplication::sendEvent(&widget, &key);
    EXPECT_FALSE(isPointerEvent());

    QMouseEvent rightClick(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::RightButton,
                           Qt::RightButton, Qt::NoModifier);
    // This event differs from the first click in both button and type, so a mouse event as such is
    // not enough for true.
    QApplication::sendEvent(&widget, &rightClick);
    EXPECT_FALSE(isPointerEvent());
}

} // namespace
