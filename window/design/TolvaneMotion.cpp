/*
 * Evaluates the easing curves and springs that views animate with, and passes on the desktop's
 * reduced-motion setting. A curve gives y for a parameter t, not for a progress, so
 * `UnitCurve::value` first solves x(t) = progress and then reads y at that t. The spring is a
 * closed formula of time, so it can be sampled at any moment and in any order.
 */
#include "window/design/TolvaneMotion.h"

#include "platform/DesktopAnimations.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tolvane {

namespace {

// One coordinate of the Bézier at parameter t, with the end points fixed at 0 and 1.
double bezier(double t, double first, double second) {
    const double u = 1 - t;
    return 3 * u * u * t * first + 3 * u * t * t * second + t * t * t;
}

// The derivative of `bezier` by t, which the Newton steps divide by.
double bezierSlope(double t, double first, double second) {
    const double u = 1 - t;
    return 3 * u * u * first + 6 * u * t * (second - first) + 3 * t * t * (1 - second);
}

} // namespace

double UnitCurve::value(double progress) const {
    if (std::isnan(progress) || progress <= 0) return 0;
    if (progress >= 1) return 1;
    const double x1 = m_first.x(), x2 = m_second.x();
    // Newton steps find the parameter whose x is the progress; bisection takes over where the
    // slope is too flat for them to converge.
    double t = progress;
    for (int step = 0; step < 8; ++step) {
        const double error = bezier(t, x1, x2) - progress;
        if (std::abs(error) < 1e-7) return bezier(t, m_first.y(), m_second.y());
        const double slope = bezierSlope(t, x1, x2);
        if (std::abs(slope) < 1e-6) break;
        t -= error / slope;
    }
    // Halving relies on x rising with t, which holds while both control points have x within 0…1.
    // It starts over from the progress because the Newton steps may have left that range.
    double low = 0, high = 1;
    t = progress;
    for (int step = 0; step < 60; ++step) {
        const double x = bezier(t, x1, x2);
        if (std::abs(x - progress) < 1e-7) break;
        (x < progress ? low : high) = t;
        t = (low + high) / 2;
    }
    return bezier(t, m_first.y(), m_second.y());
}

QEasingCurve UnitCurve::easing() const {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(m_first, m_second, QPointF(1, 1));
    return curve;
}

double SpringMotion::value(double seconds) const {
    if (std::isnan(seconds) || seconds <= 0) return 0;
    const double omega = 2 * std::numbers::pi / response;
    const double zeta = std::clamp(dampingFraction, 0.0, 1.0);
    // Critical damping needs its own formula: `damped` would be 0 here and the general one divides
    // by it. With a response of 0.5, the position after 0.5 s is about 0.986.
    if (zeta >= 1) return 1 - (1 + omega * seconds) * std::exp(-omega * seconds);
    const double damped = omega * std::sqrt(1 - zeta * zeta);
    const double envelope = std::exp(-zeta * omega * seconds);
    return 1 - envelope * (std::cos(damped * seconds) + zeta * omega / damped * std::sin(damped * seconds));
}

void TolvaneMotion::followReduceMotion(QObject* owner, std::function<void(bool reduceMotion)> apply) {
    DesktopAnimations& desktop = DesktopAnimations::live();
    // Runs before this function returns, so whatever `apply` touches must already exist.
    apply(desktop.reduceMotion());
    // With `owner` as the context object, Qt drops the connection when it is destroyed, so `apply`
    // may safely capture it.
    QObject::connect(&desktop, &DesktopAnimations::changed, owner,
                     [&desktop, apply = std::move(apply)] { apply(desktop.reduceMotion()); });
}

} // namespace tolvane
