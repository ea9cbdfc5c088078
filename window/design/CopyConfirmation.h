#pragma once

#include "platform/Clock.h"
#include "platform/MainThreadTask.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>

namespace tolvane {

// The toast that confirms a copy: a checkmark and a short message on a rounded plate with a soft
// shadow, in a floating window that never takes focus or clicks. The window is 6 px larger than
// the plate on every side, to hold the shadow.
class CopyConfirmationToast : public QWidget {
    Q_OBJECT
public:
    explicit CopyConfirmationToast(const QString& message);

    QString message() const { return m_message; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_message;
};

// A screen's whole area and the part of it that panels and docks leave free, in global
// coordinates (y growing downwards).
struct ScreenArea {
    QRectF frame;
    QRectF visibleFrame;
};

// Shows at most one copy confirmation at a time, near a window or below the tray's panel, and
// takes it away after its time with a short fade. Every dismissal raises `revision`; an expiry acts
// only while the revision it started with is current, so an old toast's timer never touches a
// newer toast.
class CopyConfirmationPresenter : public QObject {
    Q_OBJECT
public:
    using Screens = std::function<QList<ScreenArea>()>;
    static QList<ScreenArea> liveScreens();

    explicit CopyConfirmationPresenter(Clock& clock = Clock::live(), Screens screens = &liveScreens);
    ~CopyConfirmationPresenter() override;

    // Centred on `near` with its bottom 32 px above the rectangle's bottom, kept on the screen.
    void show(const QString& message, Duration duration, const QRectF& near);
    // Just below the top panel of `screen`, under the status item when its frame is known; for
    // 1.5 s. Without a panel reserved at the top of the screen, `statusBarThickness` stands for it.
    void showBelowStatusItem(const QString& message, std::optional<QRectF> statusItemFrame,
                             const ScreenArea& screen, qreal statusBarThickness);
    // Without a revision the toast goes at once; with one, only while that revision is current.
    void dismiss(std::optional<int> revision = std::nullopt);
    // Takes the toast away and deletes it at once, for an owner that is going.
    void discard();

    CopyConfirmationToast* panel() const { return m_panel; }
    int revision() const { return m_revision; }

    static QRectF frameNear(const QSizeF& size, const QRectF& rect, const QList<ScreenArea>& screens);
    static QRectF frameBelowStatusItem(std::optional<QRectF> statusItemFrame, const ScreenArea& screen,
                                       const QSizeF& size, qreal top);
    // The bottom edge of the panel at the top of `screen`.
    static qreal menuBarBottom(const ScreenArea& screen, qreal statusBarThickness);

private:
    void present(const QString& message, Duration duration,
                 const std::function<QRectF(const QSizeF&)>& place);
    QCoro::Task<> expire(Duration duration, int revision, CancellationToken token);

    Clock& m_clock;
    Screens m_screens;
    QPointer<CopyConfirmationToast> m_panel;
    TaskHandle m_expiry;
    int m_revision = 0;
};

} // namespace tolvane
