/*
 * Draws the mark by scaling a fixed grid of bars into any rectangle, optionally at one moment of
 * its opening animation. `settleOffsets` turns elapsed seconds into a shift per bar and one
 * opacity, and `draw` applies them. The widget runs no timer: whoever animates it passes new times
 * to `setSettleElapsed`, and each call asks for a repaint.
 */
#include "window/design/TolvaneMark.h"

#include "window/design/TolvaneMotion.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

constexpr double gridWidth = 76;
constexpr double gridHeight = 79;
constexpr double slideDuration = 0.48;
constexpr double fadeDuration = 0.16;
// The delays of the bars that slide, in bar order.
constexpr std::array<double, 3> slideDelays{0, 0.06, 0.12};

double clampedProgress(double value) {
    // `std::clamp` would hand a NaN straight through.
    if (std::isnan(value)) return 0;
    return std::clamp(value, 0.0, 1.0);
}

} // namespace

const std::array<TolvaneMark::Bar, 5> TolvaneMark::bars{{
    {QRectF(19.998, 8, 47.1934, 11.1992), -12},
    {QRectF(8, 20.7979, 31.2021, 11.1992), 0},
    {QRectF(15.998, 33.5957, 43.1944, 11.1992), -8},
    {QRectF(36.002, 46.3936, 31.1894, 11.1992), -28},
    {QRectF(8, 59.1904, 47.1934, 11.2002), 0},
}};

TolvaneMark::Settle TolvaneMark::settleOffsets(double elapsed) {
    Settle settle{};
    size_t moving = 0;
    for (size_t i = 0; i < bars.size(); ++i) {
        // Bars at rest use up no delay, so the three that slide (first, third and fourth) take 0,
        // 0.06 and 0.12 in turn. The number of nonzero offsets must not exceed the number of
        // delays.
        if (bars[i].settleOffset == 0) continue;
        const double progress = clampedProgress((elapsed - slideDelays[moving++]) / slideDuration);
        // At progress 0 the whole offset applies: the fourth bar starts at 36.002 - 28 = 8.002,
        // about the left margin. At 0.3 s its progress is (0.3 - 0.12) / 0.48 = 0.375, and it
        // arrives at 0.6 s.
        settle.offsets[i] = bars[i].settleOffset * (1 - TolvaneMotion::markSettle.value(progress));
    }
    settle.opacity = TolvaneMotion::markFade.value(clampedProgress(elapsed / fadeDuration));
    return settle;
}

void TolvaneMark::draw(QPainter& painter, const QRectF& bounds, std::optional<double> settleElapsed,
                       const QColor& color) {
    const double scale = std::min(bounds.width() / gridWidth, bounds.height() / gridHeight);
    // Written as a negation so that a NaN scale is turned away along with zero and negative ones.
    if (!(scale > 0)) return;
    const QPointF origin(bounds.x() + (bounds.width() - gridWidth * scale) / 2,
                         bounds.y() + (bounds.height() - gridHeight * scale) / 2);
    Settle settle{};
    // The empty `Settle` has opacity 0, which would hide a mark at rest.
    settle.opacity = 1;
    if (settleElapsed) settle = settleOffsets(*settleElapsed);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(painter.opacity() * settle.opacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    for (size_t i = 0; i < bars.size(); ++i) {
        const QRectF& bar = bars[i].rect;
        // Offsets are in grid units, so they are added before scaling. In bounds of 152 x 79 the
        // scale is 1 and the origin moves 38 to the right.
        const QRectF rect((bar.x() + settle.offsets[i]) * scale + origin.x(), bar.y() * scale + origin.y(),
                          bar.width() * scale, bar.height() * scale);
        painter.drawRoundedRect(rect, rect.height() / 2, rect.height() / 2);
    }
    painter.restore();
}

TolvaneMark::TolvaneMark(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void TolvaneMark::setSettleElapsed(std::optional<double> elapsed) {
    m_settleElapsed = elapsed;
    update();
}

void TolvaneMark::setColor(TolvanePalette::Token color) {
    m_color = color;
    update();
}

void TolvaneMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    draw(painter, rect(), m_settleElapsed, TolvanePalette::color(m_color));
}

} // namespace tolvane
