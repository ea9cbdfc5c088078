/*
 * Shows a brief message in a small floating window that goes away by itself. Both ways of showing
 * one lead to present(), which closes the previous toast, places the new one and starts expire(),
 * a task that waits, fades the window and closes it. The revision number ties these together:
 * dismiss() raises it, so a task begun for an earlier toast stops instead of touching the current
 * one. The placement functions work on plain rectangles and need no window.
 */
#include "window/design/CopyConfirmation.h"

#include "window/design/RoundedWindowShape.h"
#include "window/design/SystemImage.h"
#include "window/design/TolvaneMotion.h"
#include "window/design/TolvanePalette.h"
#include "window/design/TolvaneTextStyle.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace tolvane {

namespace {

using Token = TolvanePalette::Token;
using namespace std::chrono_literals;

constexpr TolvaneTextStyle messageStyle(1);
constexpr qreal margin = 6; // transparent room for the shadow
constexpr qreal plateHeight = 30;
constexpr qreal horizontalPadding = 13;
constexpr qreal iconSide = 20;
constexpr qreal iconToText = 8;
constexpr qreal radius = 12;
constexpr UnitCurve fadeCurve({0.25, 1}, {0.5, 1});
constexpr Duration fadeDuration = 120ms;
// Integer division gives 16,666 µs, about 60 steps a second.
constexpr Duration fadeFrame = std::chrono::microseconds(1'000'000 / 60);
constexpr Duration statusItemDuration = 1500ms;

// Rounded up so that a fractional width does not clip the last letter. The size hint and the
// painting both use it and must agree.
qreal messageWidth(const QString& message) {
    return std::ceil(QFontMetricsF(messageStyle.font()).horizontalAdvance(message));
}

} // namespace

CopyConfirmationToast::CopyConfirmationToast(const QString& message)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::WindowTransparentForInput | Qt::WindowStaysOnTopHint),
      m_message(message) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // close() ends the toast's life, so the presenter drops its pointer right after calling it.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(sizeHint());
    new RoundedWindowShape(this, radius, Token::panel,
                           [this] { return QRectF(rect()).adjusted(margin, margin, -margin, -margin); });
}

QSize CopyConfirmationToast::sizeHint() const {
    // A 100 px message gives a plate of 13 + 20 + 8 + 100 + 13 = 154 px and, with the margins, a
    // window of 166 × 42 px.
    const qreal plate =
        horizontalPadding + iconSide + iconToText + messageWidth(m_message) + horizontalPadding;
    return QSize(static_cast<int>(plate + 2 * margin), static_cast<int>(plateHeight + 2 * margin));
}

void CopyConfirmationToast::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plate = QRectF(rect()).adjusted(margin, margin, -margin, -margin);

    // A soft shadow 2 px down: layers that grow outwards, each fainter, stand in for a blur.
    const QColor shadow = TolvanePalette::color(Token::toastShadow);
    painter.setPen(Qt::NoPen);
    // Each layer has the same alpha; the softness comes from overlap, with the outermost ring
    // covered once and the area by the plate four times. The largest layer grows 4 px and is
    // shifted down 2, which uses up the 6 px margin exactly. A wider shadow needs a larger margin
    // or the window edge cuts it.
    for (int layer = 4; layer >= 1; --layer) {
        QColor tint = shadow;
        tint.setAlphaF(static_cast<float>(shadow.alphaF() / 2.5));
        painter.setBrush(tint);
        const qreal grow = layer;
        painter.drawRoundedRect(plate.translated(0, 2).adjusted(-grow, -grow, grow, grow), radius + grow,
                                radius + grow);
    }

    painter.setBrush(TolvanePalette::color(Token::panel));
    painter.drawRoundedRect(plate, radius, radius);
    painter.setPen(QPen(TolvanePalette::color(Token::borderSubtle), 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset keeps the 1 px border inside the plate's edge.
    painter.drawRoundedRect(plate.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);

    const QColor ink = TolvanePalette::color(Token::primaryText);
    const QRectF icon(plate.left() + horizontalPadding, plate.center().y() - iconSide / 2, iconSide,
                      iconSide);
    SystemImage::paint(painter, QStringLiteral("checkmark"), icon.adjusted(3, 3, -3, -3), ink);
    painter.setFont(messageStyle.font());
    painter.setPen(ink);
    const QRectF text(icon.right() + iconToText, plate.top(), messageWidth(m_message), plate.height());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, m_message);
}

QList<ScreenArea> CopyConfirmationPresenter::liveScreens() {
    QList<ScreenArea> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append({QRectF(screen->geometry()), QRectF(screen->availableGeometry())});
    return areas;
}

CopyConfirmationPresenter::CopyConfirmationPresenter(Clock& clock, Screens screens)
    : m_clock(clock), m_screens(std::move(screens)) {}

CopyConfirmationPresenter::~CopyConfirmationPresenter() {
    // Without the application object no window may be deleted; the process is ending then.
    if (QCoreApplication::instance()) discard();
}

void CopyConfirmationPresenter::discard() {
    // The task is cancelled before the window goes, because expire() works on m_panel.
    m_expiry.cancel();
    delete m_panel;
}

void CopyConfirmationPresenter::show(const QString& message, Duration duration, const QRectF& near) {
    const QList<ScreenArea> screens = m_screens();
    // The lambda refers to locals and parameters of this call; present() uses it before returning
    // and does not keep it.
    present(message, duration, [&](const QSizeF& size) { return frameNear(size, near, screens); });
}

void CopyConfirmationPresenter::showBelowStatusItem(const QString& message,
                                                    std::optional<QRectF> statusItemFrame,
                                                    const ScreenArea& screen, qreal statusBarThickness) {
    const qreal top = menuBarBottom(screen, statusBarThickness);
    present(message, statusItemDuration,
            [&](const QSizeF& size) { return frameBelowStatusItem(statusItemFrame, screen, size, top); });
}

void CopyConfirmationPresenter::dismiss(std::optional<int> revision) {
    // A caller with a revision closes its own toast and no later one; a caller without one closes
    // whatever is showing.
    if (revision && *revision != m_revision) return;
    // Raised even when no toast is up, so a task still waiting finds its number out of date.
    ++m_revision;
    m_expiry.cancel();
    m_expiry = TaskHandle();
    if (m_panel) {
        m_panel->close();
        m_panel = nullptr;
    }
}

void CopyConfirmationPresenter::present(const QString& message, Duration duration,
                                        const std::function<QRectF(const QSizeF&)>& place) {
    // Comes first so that two toasts never stand together and the revision read below belongs to
    // the new one.
    dismiss();
    auto* toast = new CopyConfirmationToast(message);
    toast->setGeometry(place(QSizeF(toast->sizeHint())).toAlignedRect());
    m_panel = toast;
    toast->show();
    const int revision = m_revision;
    m_expiry = startTask(
        [this, duration, revision](CancellationToken token) { return expire(duration, revision, token); });
}

QCoro::Task<> CopyConfirmationPresenter::expire(Duration duration, int revision, CancellationToken token) {
    // A false result from the sleep ends the task. The revision and the panel are checked again
    // after each wait, since another message may have replaced the toast meanwhile.
    if (!co_await m_clock.sleep(duration, token)) co_return;
    if (m_revision != revision || !m_panel) co_return;
    const Instant fadeStart = m_clock.now();
    for (;;) {
        if (!co_await m_clock.sleep(fadeFrame, token)) co_return;
        if (m_revision != revision || !m_panel) co_return;
        // Progress comes from elapsed time, not from counted frames, so late frames make the steps
        // larger but not the fade longer. After 60 ms it is 0.5; at the regular pace the eighth
        // step is the first beyond 120 ms and ends the loop.
        const double progress = std::chrono::duration<double>(m_clock.now() - fadeStart) /
                                std::chrono::duration<double>(fadeDuration);
        m_panel->setWindowOpacity(1 - fadeCurve.value(progress));
        if (progress >= 1) break;
    }
    dismiss(revision);
}

QRectF CopyConfirmationPresenter::frameNear(const QSizeF& size, const QRectF& rect,
                                            const QList<ScreenArea>& screens) {
    // If no screen touches the rectangle, the rectangle itself serves as the bounds. If several
    // do, the first in the list decides.
    QRectF visible = rect;
    for (const ScreenArea& screen : screens) {
        if (screen.frame.intersects(rect)) {
            visible = screen.visibleFrame;
            break;
        }
    }
    qreal x = rect.center().x() - size.width() / 2;
    if (visible.left() >= x) x = visible.left();
    // The right edge is applied after the left, so a toast wider than the area lines up on the
    // right. Vertically the top edge wins.
    x = std::min(visible.right() - size.width(), x);
    // The toast's bottom edge goes 32 px above that of the rectangle. For one spanning x 100 to
    // 500 with its bottom at 400, a 166 × 42 toast lands at x 217, y 326, if the screen leaves
    // room.
    qreal bottom = rect.bottom() - 32;
    if (bottom >= visible.bottom()) bottom = visible.bottom();
    const qreal y = std::max(visible.top(), bottom - size.height());
    return QRectF(QPointF(x, y), size);
}

QRectF CopyConfirmationPresenter::frameBelowStatusItem(std::optional<QRectF> statusItemFrame,
                                                       const ScreenArea& screen, const QSizeF& size,
                                                       qreal top) {
    // Alignment goes by the visible plate, not the window with its transparent margin. A 166 px
    // window has a 154 px plate; under an item centred at x 1000 the plate starts at 923 and the
    // window at 917.
    const qreal toastWidth = size.width() - 2 * margin;
    const QRectF& frame = screen.frame;
    qreal x =
        statusItemFrame ? statusItemFrame->center().x() - toastWidth / 2 : frame.right() - 8 - toastWidth;
    if (x <= frame.left() + 8) x = frame.left() + 8;
    x = std::min(frame.right() - 8 - toastWidth, x);
    // The toast's plate stands 8 px below the panel; the window around it starts 2 px below.
    return QRectF(QPointF(x - margin, top + 8 - margin), size);
}

qreal CopyConfirmationPresenter::menuBarBottom(const ScreenArea& screen, qreal statusBarThickness) {
    // A visible area that starts below the screen's top shows how much height is reserved there,
    // and that measure wins. With both tops at 0 and a thickness of 24, the result is 24.
    if (screen.visibleFrame.top() > screen.frame.top()) return screen.visibleFrame.top();
    return screen.frame.top() + statusBarThickness;
}

} // namespace tolvane
