#pragma once

#include <QEasingCurve>
#include <QPointF>

#include <chrono>
#include <functional>

class QObject;

namespace tolvane {

// A cubic Bézier from (0, 0) to (1, 1) through two control points, read as an easing: `value`
// maps a progress to an eased value. Progress outside 0…1, and NaN, is taken as the nearest end.
class UnitCurve {
public:
    constexpr UnitCurve(QPointF first, QPointF second) : m_first(first), m_second(second) {}

    double value(double progress) const;
    QEasingCurve easing() const;

private:
    QPointF m_first;
    QPointF m_second;
};

// A unit curve run over a duration.
struct TimingCurve {
    UnitCurve curve;
    std::chrono::milliseconds duration;
};

// A spring animation: how long one oscillation takes (`response`), how much it is damped
// (1 = critically, no overshoot) and how long a retarget blends.
struct SpringMotion {
    double response;
    double dampingFraction;
    double blendDuration;

    // The position (0 at rest before, 1 at the target) `seconds` after the spring was released.
    double value(double seconds) const;
};

// The animations that several views share.
namespace TolvaneMotion {

inline constexpr TimingCurve iconConfirm{UnitCurve({0.645, 0.045}, {0.355, 1}),
                                         std::chrono::milliseconds(160)};
inline constexpr TimingCurve iconSwap{UnitCurve({0.25, 1}, {0.5, 1}), std::chrono::milliseconds(160)};
inline constexpr TimingCurve noteChange{UnitCurve({0.25, 1}, {0.5, 1}), std::chrono::milliseconds(200)};
inline constexpr TimingCurve noteInstant{UnitCurve({0, 0}, {1, 1}), std::chrono::milliseconds(0)};
inline constexpr SpringMotion pageSpring{0.5, 1, 0};
inline constexpr UnitCurve markFade({0.25, 1}, {0.5, 1});
inline constexpr UnitCurve markSettle({0.19, 1}, {0.22, 1});

// Calls `apply` with whether the desktop asks for reduced motion, now and after every change, for
// as long as `owner` lives: every animation with a reduced form follows it.
void followReduceMotion(QObject* owner, std::function<void(bool reduceMotion)> apply);

} // namespace TolvaneMotion

} // namespace tolvane
