/*
 * Tests when the desktop's animation setting counts as a wish for less motion. Only a boolean
 * false does, bare or wrapped in D-Bus variants; anything else, or no bus, leaves motion on.
 */
#include "platform/DesktopAnimations.h"

#include <QDBusArgument>

#include <gtest/gtest.h>

using namespace tolvane;

TEST(DesktopAnimationsTest, OnlyAnExplicitFalseReducesMotion) {
    // Two layers of QDBusVariant around the value, so unwrapping just one would leave a variant
    // and miss the false.
    const QVariant wrappedFalse = QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(false))));
    const struct {
        const char* name;
        QVariant value;
        bool reduces;
    } cases[] = {
        {"animations off", QVariant(false), true},
        {"animations on", QVariant(true), false},
        {"off, as Read wraps it", wrappedFalse, true},
        {"a text is no answer", QVariant(QStringLiteral("false")), false},
        {"a number is no answer", QVariant(0), false},
        {"nothing", QVariant(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DesktopAnimations::reducesMotion(c.value), c.reduces);
    }
}

TEST(DesktopAnimationsTest, WithoutABusMotionStaysOn) {
    DesktopAnimations animations;
    animations.followPortal(QDBusConnection(QStringLiteral("not connected")));
    EXPECT_FALSE(animations.reduceMotion());
}
