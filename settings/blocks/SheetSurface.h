#pragma once

#include <QRectF>

class QPainter;

namespace tolvane::SheetSurface {

// The look of a sheet over the settings: a rounded plate of the window colour with a fine edge,
// on a soft shadow, over content dimmed in either appearance.
inline constexpr qreal radius = 12;
// The room a sheet keeps from the edges of the area it covers.
inline constexpr int margin = 16;

// The plate and its edge, filling `bounds`.
void paintPlate(QPainter& painter, const QRectF& bounds);
// The dimming over the whole `area` and a shadow under each sheet's `plate`.
void paintDimming(QPainter& painter, const QRectF& area, const QList<QRectF>& plates);

} // namespace tolvane::SheetSurface
