/*
 * Draws a tooltip as a small floating window and decides when it appears. A control reports its
 * state to its anchor through update(), which starts a delay on the clock; when that ends, the
 * conditions are checked again and a new tooltip window is made and placed. Each route that takes
 * the tooltip away goes through hide(), which also drops a pending delay, except destruction,
 * which cleans up directly. The anchor filters events of the control and its window and listens
 * for menus opening.
 */
#include "window/design/TolvaneTooltip.h"

#include "platform/gui/MenuTracking.h"
#include "window/design/RoundedWindowShape.h"
#include "window/design/TolvanePalette.h"
#include "window/design/TolvaneTextStyle.h"

#include <QCursor>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QScreen>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace tolvane {

namespace {

using Token = TolvanePalette::Token;

constexpr TolvaneTextStyle labelStyle(9);
constexpr qreal keySpacing = 2;
constexpr qreal textToKeys = 10;
constexpr qreal horizontalPadding = 8;
constexpr qreal verticalPadding = 4;
constexpr qreal capPadding = 2;
constexpr QSizeF capMinimum(12, 13);
constexpr std::chrono::milliseconds hoverDelay(450);
constexpr int screenMargin = 4;
constexpr qreal radius = 8;

QFont capFont() {
    QFont font = labelStyle.font();
    font.setWeight(QFont::Normal);
    return font;
}

// The minimum applies before the padding, so a key up to 12 px wide gets a cap of 16 by 17, and a
// wider one grows sideways only.
QSizeF capSize(const QString& key) {
    const qreal width = std::ceil(QFontMetricsF(capFont()).horizontalAdvance(key));
    return QSizeF(std::max(capMinimum.width(), width) + 2 * capPadding, capMinimum.height() + 2 * capPadding);
}

qreal textWidth(const QString& text) {
    return std::ceil(QFontMetricsF(labelStyle.font()).horizontalAdvance(text));
}

} // namespace

TolvaneTooltip::TolvaneTooltip(const QString& text, const QStringList& keys, QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::WindowTransparentForInput),
      m_text(text), m_keys(keys) {
    setAttribute(Qt::WA_TranslucentBackground);
    // Activating the tooltip would deactivate the control's window, and the anchor answers that by
    // hiding the tooltip.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(sizeHint());
    new RoundedWindowShape(this, radius, Token::window);
}

// Must add up the same parts that paintEvent lays out. A text 60 wide with two 16 px caps takes 60
// + 10 + 32 + 2 + 16 = 120 by 17 + 8 = 25; without keys it is 76 by 21.
QSize TolvaneTooltip::sizeHint() const {
    qreal width = textWidth(m_text);
    qreal height = labelStyle.lineHeight();
    if (!m_keys.isEmpty()) {
        width += textToKeys;
        for (const QString& key : m_keys)
            width += capSize(key).width();
        width += keySpacing * static_cast<qreal>(m_keys.size() - 1);
        height = std::max(height, capSize(m_keys.first()).height());
    }
    return QSize(static_cast<int>(width + 2 * horizontalPadding),
                 static_cast<int>(height + 2 * verticalPadding));
}

void TolvaneTooltip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(QPointF(0, 0), QSizeF(sizeHint()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(TolvanePalette::color(Token::window));
    painter.drawRoundedRect(bounds, radius, radius);
    painter.setPen(QPen(TolvanePalette::color(Token::tooltipBorder), 1));
    painter.setBrush(Qt::NoBrush);
    // A 1 px pen is centred on its path, so the half-pixel inset keeps the whole line inside the
    // plate.
    painter.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);

    const QColor ink = TolvanePalette::color(Token::secondaryText);
    const qreal middle = bounds.height() / 2;
    qreal x = horizontalPadding;
    painter.setFont(labelStyle.font());
    painter.setPen(ink);
    const qreal labelWidth = textWidth(m_text);
    painter.drawText(QRectF(x, middle - labelStyle.lineHeight() / 2, labelWidth, labelStyle.lineHeight()),
                     Qt::AlignCenter, m_text);
    // The gap is added even without keys, which is harmless because nothing is drawn after the
    // label then.
    x += labelWidth + textToKeys;

    painter.setFont(capFont());
    for (const QString& key : m_keys) {
        const QSizeF size = capSize(key);
        const QRectF cap(QPointF(x, middle - size.height() / 2), size);
        painter.setPen(Qt::NoPen);
        painter.setBrush(TolvanePalette::color(Token::panel));
        painter.drawRoundedRect(cap, 4, 4);
        painter.setPen(ink);
        painter.drawText(cap, Qt::AlignCenter, key);
        x += size.width() + keySpacing;
    }
}

TolvaneTooltipAnchor::TolvaneTooltipAnchor(QWidget* control, Clock& clock)
    : QObject(control), m_control(control), m_clock(clock) {
    isWindowKey = [](const QWidget* window) { return window->isActiveWindow(); };
    isPointerInside = [this] {
        return m_control->isVisible() && m_control->rect().contains(m_control->mapFromGlobal(QCursor::pos()));
    };
    m_control->installEventFilter(this);
    connect(&MenuTracking::instance(), &MenuTracking::menuDidBeginTracking, this, [this] {
        // The flag outlives the menu: it is cleared by a later update() that finds the pointer
        // outside the control.
        suppressedUntilPointerExit = true;
        hide();
    });
    observeWindow();
}

TolvaneTooltipAnchor::~TolvaneTooltipAnchor() {
    // A pending showing would otherwise fire into a destroyed anchor.
    if (m_pending) m_pending();
    // The panel belongs to the window and may be gone already; the QPointer is null then and the
    // delete does nothing.
    delete m_panel;
    if (m_window) m_window->removeEventFilter(this);
}

void TolvaneTooltipAnchor::update(const QString& text, const QStringList& keys, bool isPresented) {
    if (suppressedUntilPointerExit) {
        if (isPointerInside()) {
            hide();
            return;
        }
        // No return here: once the pointer has left, this same call may go on to request a
        // tooltip.
        suppressedUntilPointerExit = false;
    }
    if (isPresented && m_control->isVisible() && isWindowKey(m_control->window())) {
        // Repeating an unchanged request keeps the running delay or the shown tooltip. A changed
        // text or key list falls through and waits the full delay again.
        if (m_requested && m_currentText == text && m_currentKeys == keys) return;
        hide();
        m_requested = true;
        m_currentText = text;
        m_currentKeys = keys;
        m_pending = m_clock.schedule(m_clock.now() + hoverDelay, [this] {
            // The delay has run out, so its disarm function is dropped before showPanel, which may
            // call hide() and would otherwise invoke it.
            m_pending = nullptr;
            showPanel();
        });
        return;
    }
    hide();
}

void TolvaneTooltipAnchor::hide() {
    if (m_pending) std::exchange(m_pending, nullptr)();
    m_requested = false;
    if (m_panel) {
        m_panel->hide();
        // Deletion waits for the event loop, as hide() can run inside an event filter; clearing
        // the pointer makes panel() report no tooltip at once.
        m_panel->deleteLater();
        m_panel = nullptr;
    }
}

void TolvaneTooltipAnchor::showPanel() {
    QWidget* window = m_control->window();
    // Any of this may have changed during the delay. Giving up through hide() also clears the
    // request, so the next update() can start afresh.
    if (!m_requested || !m_control->isVisible() || !window->isVisible() || !isWindowKey(window)) {
        hide();
        return;
    }
    // Owned by the control's window, so it is a transient of that window and goes with it.
    m_panel = new TolvaneTooltip(m_currentText, m_currentKeys, window);
    const QRect anchor(m_control->mapToGlobal(QPoint(0, 0)), m_control->size());
    const QScreen* screen = m_control->screen();
    const QRect visible = screen ? screen->availableGeometry() : anchor;
    m_panel->move(panelOrigin(anchor, m_panel->size(), visible));
    m_panel->show();
}

// Centres the tooltip over the control. For a control of 40 by 20 at (100, 50), a tooltip of 120
// by 25 and a free area starting at (0, 0), x is 100 - 40 = 60 and y is 50 - 4 - 25 = 21. With the
// control at y 20, above would be -9, so the tooltip goes below at 44.
QPoint TolvaneTooltipAnchor::panelOrigin(const QRect& anchor, const QSize& size, const QRect& visible) {
    const int visibleRight = visible.x() + visible.width();
    int x = anchor.x() + (anchor.width() - size.width()) / 2;
    if (x <= visible.x() + screenMargin) x = visible.x() + screenMargin;
    // The right limit is applied last and so wins over the left one when the tooltip is too wide
    // for both.
    x = std::min(visibleRight - size.width() - screenMargin, x);
    const int above = anchor.y() - screenMargin - size.height();
    const int y = above >= visible.y() ? above : anchor.y() + anchor.height() + screenMargin;
    return QPoint(x, y);
}

bool TolvaneTooltipAnchor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_control && event->type() == QEvent::ParentChange) {
        observeWindow();
    } else if (watched == m_window) {
        switch (event->type()) {
        case QEvent::WindowDeactivate:
        case QEvent::Close:
        case QEvent::Hide:
            hide();
            break;
        case QEvent::WindowStateChange:
            // This event also reports maximising and restoring, which leave the tooltip alone.
            if (m_window->isMinimized()) hide();
            break;
        default:
            break;
        }
    }
    // The filter only watches; returning false lets the events reach their receivers.
    return false;
}

void TolvaneTooltipAnchor::observeWindow() {
    removeObservers();
    m_window = m_control->window();
    m_window->installEventFilter(this);
}

void TolvaneTooltipAnchor::removeObservers() {
    // A shown tooltip is a child of the window being left, so it goes before the watch moves on.
    hide();
    if (m_window) m_window->removeEventFilter(this);
    m_window = nullptr;
}

} // namespace tolvane
