/*
 * Tests the mark's motion as pure functions of time, and its drawing by reading back pixels. The
 * curve is checked first, on its own and against Qt's easing, because the expected settle offsets
 * are computed from that same curve. The settle tests then compare five bar offsets and one
 * opacity for ordinary, negative, infinite and NaN times. The last test paints into an image and
 * measures the margins around what was drawn.
 */
#include "window/design/TolvaneMark.h"
#include "window/design/TolvaneMotion.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tolvane;

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

TEST(UnitCurveTest, EasesFromZeroToOneAndClampsOutsideThem) {
    const UnitCurve& curve = TolvaneMotion::markSettle;
    EXPECT_EQ(curve.value(0), 0);
    EXPECT_EQ(curve.value(1), 1);
    EXPECT_EQ(curve.value(-3), 0);
    EXPECT_EQ(curve.value(7), 1);
    // NaN compares false with everything, so an ordinary clamp could let it through; the curve has
    // to map it to its start.
    EXPECT_EQ(curve.value(nan), 0);
    double previous = 0;
    for (int step = 1; step <= 100; ++step) {
        const double value = curve.value(step / 100.0);
        EXPECT_GE(value, previous);
        previous = value;
    }
}

// The two solvers need not agree to the last bit, so 0.002 is allowed between them.
TEST(UnitCurveTest, AgreesWithQtsBezierEasing) {
    for (const UnitCurve& curve : {TolvaneMotion::iconConfirm.curve, TolvaneMotion::iconSwap.curve,
                                   TolvaneMotion::markFade, TolvaneMotion::markSettle}) {
        const QEasingCurve easing = curve.easing();
        for (double progress : {0.1, 0.25, 0.5, 0.75, 0.9})
            EXPECT_NEAR(curve.value(progress), easing.valueForProgress(progress), 2e-3) << progress;
    }
}

TEST(TolvaneMarkTest, SettleOffsetsFollowEachBarsDelayAndSlide) {
    // What is left of a bar's starting offset: at progress 0 the whole of it, at progress 1
    // nothing.
    const auto slid = [](double offset, double progress) {
        return offset * (1 - TolvaneMotion::markSettle.value(progress));
    };
    struct Case {
        double elapsed;
        std::array<double, 5> offsets;
        double opacity;
    };
    // Times at or before the start, and NaN, give the starting pose with opacity 0; times past the
    // end give the resting pose. At 0.3 the sliding bars 0, 2 and 3 are at progress 0.625, 0.5 and
    // 0.375, while the opacity has already reached 1.
    const Case cases[] = {
        {0, {-12, 0, -8, -28, 0}, 0},
        {-1, {-12, 0, -8, -28, 0}, 0},
        {-infinity, {-12, 0, -8, -28, 0}, 0},
        {nan, {-12, 0, -8, -28, 0}, 0},
        {0.3, {slid(-12, 0.625), 0, slid(-8, 0.5), slid(-28, 0.375), 0}, 1},
        {0.6, {0, 0, 0, 0, 0}, 1},
        {infinity, {0, 0, 0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        const TolvaneMark::Settle settle = TolvaneMark::settleOffsets(c.elapsed);
        for (size_t bar = 0; bar < 5; ++bar) {
            EXPECT_FALSE(std::isnan(settle.offsets[bar]));
            EXPECT_NEAR(settle.offsets[bar], c.offsets[bar], 1e-9) << "t=" << c.elapsed << " bar " << bar;
        }
        EXPECT_NEAR(settle.opacity, c.opacity, 1e-9) << "t=" << c.elapsed;
    }
}

TEST(TolvaneMarkTest, EveryBarStartsTheSettleAtTheLeftMargin) {
    const TolvaneMark::Settle start = TolvaneMark::settleOffsets(0);
    // The starting offset cancels each bar's resting position: bar 3 starts at -28, so it must
    // rest at about x = 36 to begin at 8.
    for (size_t bar = 0; bar < 5; ++bar)
        EXPECT_NEAR(TolvaneMark::bars[bar].rect.x() + start.offsets[bar], 8, 0.0021) << bar;
}

QRect paintedArea(const QSize& size) {
    // A `QImage` of size zero is null and cannot be painted on, so an empty size gets a 1×1 image;
    // `draw` still receives the empty size.
    QImage image(size.isEmpty() ? QSize(1, 1) : size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    TolvaneMark::draw(painter, QRectF(QPointF(0, 0), QSizeF(size)), std::nullopt, Qt::black);
    painter.end();
    // Starts as a null rectangle, which a union ignores, so it stays empty when no pixel was
    // painted.
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) area |= QRect(x, y, 1, 1);
    return area;
}

TEST(TolvaneMarkTest, ASizeOutOfProportionLeavesEqualMarginsOnTheLongerSides) {
    const QRect wide = paintedArea(QSize(300, 79));
    // `QRect::right()` is the last column inside the rectangle, hence the extra 1: a mark reaching
    // column 299 of 300 has a right margin of 0.
    EXPECT_NEAR(wide.left(), 300 - 1 - wide.right(), 1);
    const QRect tall = paintedArea(QSize(76, 300));
    EXPECT_NEAR(tall.top(), 300 - 1 - tall.bottom(), 1);
    EXPECT_TRUE(paintedArea(QSize(0, 0)).isEmpty());
}

} // namespace
