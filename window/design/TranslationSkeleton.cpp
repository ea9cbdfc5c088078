/*
 * Paints placeholder bars whose opacity follows a sine wave computed from the clock. A cancellable
 * task waits out the delay and then records the start time, which marks the pulse as begun. The
 * repaint timer carries no state of its own: it only triggers painting, so late ticks don't slow
 * the wave.
 */
#include "window/design/TranslationSkeleton.h"

#include "window/design/TolvaneMotion.h"
#include "window/design/TolvanePalette.h"
#include "window/TranslationSplit.h"

#include <QPainter>

#include <chrono>
#include <cmath>
#include <numbers>

namespace tolvane {

namespace {

constexpr std::chrono::milliseconds pulseDelay(180);
constexpr double pulsePeriod = 1.6;
constexpr qreal barHeight = 26;
constexpr qreal barSpacing = 12;

} // namespace

TranslationSkeleton::TranslationSkeleton(const QString& sourceText, QWidget* parent, Clock& clock)
    : QWidget(parent), m_isLong(isTallText(sourceText)), m_clock(clock) {
    TolvaneMotion::followReduceMotion(this, [this](bool reduce) { setReduceMotion(reduce); });
    setFixedHeight(static_cast<int>(barHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Translating"));
    m_timeline.setInterval(1000 / 30);
    connect(&m_timeline, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    m_start = startTask([this](CancellationToken token) -> QCoro::Task<> {
        // A cancelled sleep returns false, and the task ends without touching the widget's
        // members.
        if (!co_await m_clock.sleep(pulseDelay, token)) co_return;
        m_startedAt = m_clock.now();
        updateTimeline();
    });
}

TranslationSkeleton::~TranslationSkeleton() {
    // The task captures this, so it must not resume once the widget is gone.
    m_start.cancel();
}

void TranslationSkeleton::setReduceMotion(bool reduceMotion) {
    m_reduceMotion = reduceMotion;
    updateTimeline();
    // With the timer stopped nothing else would repaint, and the bars would stay at the opacity
    // last drawn.
    update();
}

qreal TranslationSkeleton::opacity() const {
    if (!m_startedAt || m_reduceMotion) return 0.1;
    const double seconds = std::chrono::duration<double>(m_clock.now() - *m_startedAt).count();
    // The wave starts at 0.1, so the pulse begins without a jump; it reaches 0.12 after 0.4 s and
    // 0.08 after 1.2 s.
    return 0.1 + 0.02 * std::sin(2 * std::numbers::pi * seconds / pulsePeriod);
}

void TranslationSkeleton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor fill = TolvanePalette::color(TolvanePalette::Token::primaryText);
    fill.setAlphaF(static_cast<float>(fill.alphaF() * opacity()));
    painter.setBrush(fill);
    const qreal available = width();
    // The gap never exceeds the width at hand: 5 px of room gives a gap of 5, not 12.
    const qreal spacing = std::min(std::max<qreal>(available, 0), barSpacing);
    qreal x = 0;
    for (qreal barWidth : skeletonBarWidths(m_isLong, available)) {
        painter.drawRoundedRect(QRectF(x, 0, barWidth, barHeight), 8, 8);
        x += barWidth + spacing;
    }
}

void TranslationSkeleton::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateTimeline();
}

void TranslationSkeleton::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    updateTimeline();
}

// Called after a change to any of the three conditions, so the timer runs only while all of them
// hold.
void TranslationSkeleton::updateTimeline() {
    if (isPulsing() && !m_reduceMotion && isVisible())
        m_timeline.start();
    else
        m_timeline.stop();
}

} // namespace tolvane
