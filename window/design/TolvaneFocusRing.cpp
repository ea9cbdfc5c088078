#include "window/design/TolvaneFocusRing.h"

#include "window/design/TolvanePalette.h"

#include <QPainter>

namespace tolvane::TolvaneFocusRing {

void paint(QPainter& painter, const QRectF& bounds, qreal cornerRadius) {
    constexpr qreal width = 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(1);
    painter.setPen(QPen(TolvanePalette::color(TolvanePalette::Token::controlAccent), width));
    painter.setBrush(Qt::NoBrush);
    const QRectF ring = bounds.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    painter.drawRoundedRect(ring, std::max<qreal>(0, cornerRadius - width / 2),
                            std::max<qreal>(0, cornerRadius - width / 2));
    painter.restore();
}

} // namespace tolvane::TolvaneFocusRing
