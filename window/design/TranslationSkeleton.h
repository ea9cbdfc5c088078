#pragma once

#include "platform/Clock.h"
#include "platform/MainThreadTask.h"

#include <QTimer>
#include <QWidget>

#include <optional>

namespace tolvane {

// The loading placeholder of the result area: one bar for a short source text, two for a long one,
// their widths following the available width. After 0.18 s the bars start to pulse gently, unless
// Reduce Motion is on; the pulse redraws only while the skeleton is on screen.
class TranslationSkeleton : public QWidget {
    Q_OBJECT
public:
    explicit TranslationSkeleton(const QString& sourceText, QWidget* parent = nullptr,
                                 Clock& clock = Clock::live());
    ~TranslationSkeleton() override;

    void setReduceMotion(bool reduceMotion);

    bool isLong() const { return m_isLong; }
    bool isPulsing() const { return m_startedAt.has_value(); }
    // The bars' opacity now: 0.1, swinging between 0.08 and 0.12 every 1.6 s while pulsing.
    qreal opacity() const;
    // The pulse is being redrawn.
    bool isAnimating() const { return m_timeline.isActive(); }

    QSize sizeHint() const override { return QSize(244, 26); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateTimeline();

    bool m_isLong;
    bool m_reduceMotion = false;
    Clock& m_clock;
    std::optional<Instant> m_startedAt;
    TaskHandle m_start;
    // Repaints at most 30 times a second, only while the bars pulse in sight.
    QTimer m_timeline;
};

} // namespace tolvane
