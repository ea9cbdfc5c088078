/*
 * Draws a one-pixel line just inside a window's bounds from an event filter that the window owns
 * as its child.
 */
#include "window/design/WindowEdge.h"

#include "window/design/TolvanePalette.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QWidget>

namespace tolvane {

void WindowEdge::attach(QWidget* window) {
    new WindowEdge(window);
}

WindowEdge::WindowEdge(QWidget* window) : QObject(window), m_window(window) {
    m_window->installEventFilter(this);
    if (QLayout* layout = m_window->layout()) layout->setContentsMargins(width, width, width, width);
}

bool WindowEdge::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::Paint) {
        QPainter painter(m_window);
        painter.setPen(QPen(TolvanePalette::color(TolvanePalette::Token::borderSecondary), width));
        painter.setBrush(Qt::NoBrush);
        // The pen is centred on the path, so half a pixel inwards fills the outermost pixels: 0.5
        // to 99.5 in a 100 px width.
        painter.drawRect(QRectF(m_window->rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    return false;
}

} // namespace tolvane
