/*
 * Holds the mark at the first moment of its settle until the window is exposed, then plays the
 * settle once against the given clock. A show while the settle is still due creates one probe,
 * which filters the window's events and reports once; that report fixes the start time, schedules
 * the end and starts a timer that only asks for repaints. Each paint reads its moment from the
 * clock, so a late or dropped frame does not slow the settle.
 */
#include "onboarding/welcome/WelcomeMark.h"

#include "window/design/TolvaneMark.h"
#include "window/design/TolvaneMotion.h"
#include "window/design/TolvanePalette.h"

#include <QEvent>
#include <QPainter>
#include <QWindow>

namespace tolvane {

// The target owns the probe, so m_target stays valid for the probe's whole life. The filters go in
// first; a window already on screen then reports at once and takes them off again.
WindowVisibilityProbe::WindowVisibilityProbe(QWidget* target, std::function<void()> visible)
    : QObject(target), m_target(target), m_visible(std::move(visible)) {
    watchWindow();
    reportIfVisible();
}

void WindowVisibilityProbe::watchWindow() {
    QWidget* window = m_target->window();
    // window() changes when the top-level widget is itself put inside another one, so the filter
    // moves along.
    if (m_watchedWidget != window) {
        if (m_watchedWidget) m_watchedWidget->removeEventFilter(this);
        window->installEventFilter(this);
        m_watchedWidget = window;
    }
    // The native window exists only once the widget was shown; its expose events say when the
    // window manager really put it on screen.
    QWindow* handle = window->windowHandle();
    if (handle && m_watchedWindow != handle) {
        if (m_watchedWindow) m_watchedWindow->removeEventFilter(this);
        handle->installEventFilter(this);
        m_watchedWindow = handle;
    }
}

bool WindowVisibilityProbe::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Expose:
    case QEvent::WindowActivate:
    case QEvent::ParentChange:
        watchWindow();
        reportIfVisible();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void WindowVisibilityProbe::reportIfVisible() {
    if (m_reported) return;
    const QWidget* window = m_target->window();
    if (!window->isVisible() || !window->windowHandle() || !window->windowHandle()->isExposed()) return;
    m_reported = true;
    if (m_watchedWidget) m_watchedWidget->removeEventFilter(this);
    if (m_watchedWindow) m_watchedWindow->removeEventFilter(this);
    // m_reported is already set, so further events cannot queue a second call, and `this` as
    // context drops the call if the probe dies first.
    QTimer::singleShot(0, this, [this] { m_visible(); });
}

WelcomeMark::WelcomeMark(bool settles, Clock& clock, QWidget* parent)
    : QWidget(parent), m_settles(settles), m_clock(clock) {
    setFixedSize(side, side);
    setFocusPolicy(Qt::NoFocus);
    m_frames.setInterval(16);
    connect(&m_frames, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    TolvaneMotion::followReduceMotion(this, [this](bool reduce) { setReduceMotion(reduce); });
}

WelcomeMark::~WelcomeMark() {
    if (m_disarmSettle) m_disarmSettle();
}

void WelcomeMark::setReduceMotion(bool reduce) {
    if (m_reduceMotion == reduce) return;
    m_reduceMotion = reduce;
    if (reduce) {
        m_frames.stop();
        if (m_disarmSettle) std::exchange(m_disarmSettle, nullptr)();
    }
    update();
}

void WelcomeMark::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (isAnimated() && !m_probe) m_probe = new WindowVisibilityProbe(this, [this] { beginSettle(); });
}

void WelcomeMark::beginSettle() {
    if (!isAnimated() || m_start) return;
    // The start lies 200 ms ahead, so settleElapsed runs from -0.2 at the report through 0 to 0.6,
    // when the callback fires 800 ms after it.
    m_start = m_clock.now() + delay;
    m_disarmSettle = m_clock.schedule(*m_start + settleLength, [this] {
        m_disarmSettle = nullptr;
        finishSettle();
    });
    m_frames.start();
}

void WelcomeMark::finishSettle() {
    m_settled = true;
    m_frames.stop();
    update();
}

std::optional<double> WelcomeMark::settleElapsed() const {
    if (!isAnimated()) return std::nullopt;
    // Zero asks for the waiting first frame; nullopt would ask for the mark at rest.
    if (!m_start) return 0.0;
    return std::chrono::duration<double>(m_clock.now() - *m_start).count();
}

void WelcomeMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    TolvaneMark::draw(painter, rect(), settleElapsed(), TolvanePalette::color(TolvanePalette::Token::accent));
}

} // namespace tolvane
