#pragma once

#include "platform/Clock.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <optional>

namespace tolvane {

// Tells once, on the next turn of the event loop, that `target`'s window is on screen: shown and
// exposed. Reports at once for a window that already is; otherwise waits for it to be shown,
// exposed or activated.
class WindowVisibilityProbe final : public QObject {
    Q_OBJECT
public:
    WindowVisibilityProbe(QWidget* target, std::function<void()> visible);

    bool hasReported() const { return m_reported; }
    void reportIfVisible();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWindow();

    QWidget* m_target;
    std::function<void()> m_visible;
    QPointer<QObject> m_watchedWidget;
    QPointer<QObject> m_watchedWindow;
    bool m_reported = false;
};

// The 64 × 64 mark at the top of the welcome guide. Asked to settle (and with motion not reduced),
// it stays transparent until its window is really on screen, then plays the mark's settle once,
// 0.2 s later, and rests; otherwise it rests from the start.
class WelcomeMark final : public QWidget {
    Q_OBJECT
public:
    static constexpr int side = 64;
    static constexpr Duration delay = std::chrono::milliseconds(200);
    static constexpr Duration settleLength = std::chrono::milliseconds(600);

    WelcomeMark(bool settles, Clock& clock, QWidget* parent = nullptr);
    ~WelcomeMark() override;

    // The moment the settle is drawn at, in seconds from its start; none for the mark at rest.
    std::optional<double> settleElapsed() const;
    bool isSettled() const { return m_settled; }
    bool isWaitingForWindow() const { return isAnimated() && !m_start; }
    void setReduceMotion(bool reduce);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool isAnimated() const { return m_settles && !m_reduceMotion && !m_settled; }
    void beginSettle();
    void finishSettle();

    bool m_settles;
    Clock& m_clock;
    bool m_reduceMotion = false;
    std::optional<Instant> m_start;
    bool m_settled = false;
    WindowVisibilityProbe* m_probe = nullptr;
    Clock::Disarm m_disarmSettle;
    QTimer m_frames;
};

} // namespace tolvane
