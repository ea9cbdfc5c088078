#pragma once

#include <QRectF>

class QPainter;

namespace tolvane {

// The ring that shows which control has keyboard focus: 2 px of the control accent colour just
// inside `bounds`, following the control's own corner radius.
namespace TolvaneFocusRing {

void paint(QPainter& painter, const QRectF& bounds, qreal cornerRadius);

} // namespace TolvaneFocusRing

} // namespace tolvane
