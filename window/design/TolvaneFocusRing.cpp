/*
 * Decides whether a control shows its focus ring and draws it, with Qt's keyboard-focus attribute
 * on the window as the shared state. Qt or `noteKeyboardMove` sets that mark, an application-wide
 * event filter clears it on a mouse press, and `isShown` reads it together with the widget's own
 * focus. Controls ask while painting, so a changed mark shows only at their next repaint.
 */
#include "window/design/TolvaneFocusRing.h"

#include "window/design/TolvanePalette.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace tolvane::TolvaneFocusRing {

namespace {

// A click anywhere hides the ring of the window it lands in. Qt marks a keyboard focus change on
// the window but never clears the mark, so the application clears it on each press.
class PointerWatcher final : public QObject {
public:
    static void ensureInstalled() {
        // The static local makes this run once, however often it is called. It needs a living
        // `qApp`, which also owns the watcher.
        static PointerWatcher* watcher = [] {
            auto* installed = new PointerWatcher(qApp);
            qApp->installEventFilter(installed);
            return installed;
        }();
        Q_UNUSED(watcher);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // An application filter sees events for objects of every kind, so the type check must come
        // before the cast.
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
            QWidget* window = static_cast<QWidget*>(watched)->window();
            if (window->testAttribute(Qt::WA_KeyboardFocusChange)) {
                window->setAttribute(Qt::WA_KeyboardFocusChange, false);
                // Clearing the attribute repaints nothing by itself; without this the old ring
                // would stay on screen.
                if (QWidget* focused = window->focusWidget()) focused->update();
            }
        }
        // The press is only observed, so it still reaches the widget it was meant for.
        return false;
    }

private:
    using QObject::QObject;
};

QPen ringPen(Surface surface = Surface::window) {
    Appearance appearance = CurrentAppearance::instance().value();
    if (surface == Surface::ink)
        appearance = appearance == Appearance::dark ? Appearance::light : Appearance::dark;
    QPen pen(TolvanePalette::color(TolvanePalette::Token::focusRing, appearance), lineWidth);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

QRectF inset(const QRectF& bounds) {
    const qreal half = lineWidth / 2;
    return bounds.adjusted(half, half, -half, -half);
}

} // namespace

bool isShown(const QWidget& widget) {
    PointerWatcher::ensureInstalled();
    return widget.hasFocus() && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void noteKeyboardMove(QWidget& widget) {
    widget.window()->setAttribute(Qt::WA_KeyboardFocusChange);
}

void paintEllipse(QPainter& painter, const QRectF& bounds) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Full opacity even if the control has dimmed the painter, as a pressed link does before it
    // draws its ring.
    painter.setOpacity(1);
    painter.setPen(ringPen());
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(inset(bounds));
    painter.restore();
}

void paint(QPainter& painter, const QRectF& bounds, qreal radius, Surface surface) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(1);
    painter.setPen(ringPen(surface));
    painter.setBrush(Qt::NoBrush);
    const qreal half = lineWidth / 2;
    // The pen runs along the middle of the line, so the radius shrinks by half the line width: 8
    // becomes 7. The clamp keeps radii below 1 from turning negative.
    painter.drawRoundedRect(inset(bounds), std::max<qreal>(0, radius - half), std::max<qreal>(0, radius - half));
    painter.restore();
}

void paintIfShown(QPainter& painter, const QWidget& widget, qreal radius, Surface surface) {
    if (isShown(widget)) paint(painter, QRectF(widget.rect()), radius, surface);
}

} // namespace tolvane::TolvaneFocusRing
