#include "settings/blocks/SheetSurface.h"

#include "platform/gui/Appearance.h"
#include "window/design/TolvanePalette.h"

#include <QList>
#include <QPainter>

namespace tolvane::SheetSurface {

namespace {

// Black laid over the content: the dark appearance needs more of it to read as dimmed.
constexpr qreal dimLight = 0.25;
constexpr qreal dimDark = 0.45;
constexpr int shadowLayers = 8;
constexpr qreal shadowOffset = 4;

} // namespace

void paintPlate(QPainter& painter, const QRectF& bounds) {
    using Token = TolvanePalette::Token;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(TolvanePalette::color(Token::window));
    painter.drawRoundedRect(bounds, radius, radius);
    painter.setPen(QPen(TolvanePalette::color(Token::borderSecondary), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    painter.restore();
}

void paintDimming(QPainter& painter, const QRectF& area, const QList<QRectF>& plates) {
    const bool dark = CurrentAppearance::instance().value() == Appearance::dark;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, QColor::fromRgbF(0, 0, 0, static_cast<float>(dark ? dimDark : dimLight)));
    // Layers that grow outwards, each adding a little, stand in for a blurred shadow below the plate.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(0, 0, 0, dark ? 0.06f : 0.035f));
    for (const QRectF& plate : plates) {
        for (int layer = shadowLayers; layer >= 1; --layer) {
            const qreal grow = layer * 1.5;
            painter.drawRoundedRect(plate.translated(0, shadowOffset).adjusted(-grow, -grow, grow, grow),
                                    radius + grow, radius + grow);
        }
    }
    painter.restore();
}

} // namespace tolvane::SheetSurface
