/*
 * Switches a window between a shape mask and real transparency as compositing stops and starts.
 * apply() sets or clears the mask at construction, on a compositing change and on a resize, while
 * the event filter paints the backdrop. Both ask the plate function afresh, so the plate can
 * follow the window's size.
 */
#include "window/design/RoundedWindowShape.h"

#include "platform/gui/Compositing.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QWidget>

namespace tolvane {

RoundedWindowShape::RoundedWindowShape(QWidget* window, qreal radius, TolvanePalette::Token backdrop,
                                       Plate plate)
    : QObject(window), m_window(window), m_radius(radius), m_backdrop(backdrop), m_plate(std::move(plate)) {
    m_window->installEventFilter(this);
    connect(&Compositing::instance(), &Compositing::changed, this, &RoundedWindowShape::apply);
    apply();
}

RoundedWindowShape::RoundedWindowShape(QWidget* window, qreal radius, TolvanePalette::Token backdrop)
    : RoundedWindowShape(window, radius, backdrop, [window] { return QRectF(window->rect()); }) {}

void RoundedWindowShape::apply() {
    if (Compositing::instance().isActive()) {
        m_window->clearMask();
    } else {
        QPainterPath plate;
        plate.addRoundedRect(m_plate(), m_radius, m_radius);
        // A region is made of whole pixels, so the mask's curve is stepped and can't be
        // antialiased.
        m_window->setMask(QRegion(plate.toFillPolygon().toPolygon()));
    }
    m_window->update();
}

bool RoundedWindowShape::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window) return false;
    if (event->type() == QEvent::Resize) {
        apply();
    } else if (event->type() == QEvent::Paint && !Compositing::instance().isActive()) {
        // Under the window's own antialiased plate, so its rounded edge blends into the plate's
        // colour rather than into black.
        QPainter painter(m_window);
        painter.fillRect(m_plate(), TolvanePalette::color(m_backdrop));
    }
    // The event always goes on: after a backdrop the window still has to run its own paintEvent(),
    // and the painter above has ended by then, so the window can open its own.
    return false;
}

} // namespace tolvane
