#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace tolvane {

// The icons the design names by system image name ("gearshape", "bookmark.fill", …), drawn as
// paths so they take any colour and size. A name without a drawing shows a dashed square, so a
// missing icon is visible rather than blank.
namespace SystemImage {

bool isKnown(const QString& name);

// Draws the icon fitted into `box` (a square works best), stroked and filled in `color`.
void paint(QPainter& painter, const QString& name, const QRectF& box, const QColor& color);

} // namespace SystemImage

} // namespace tolvane
