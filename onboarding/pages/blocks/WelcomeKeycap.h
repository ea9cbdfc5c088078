#pragma once

#include <QSizeF>
#include <QString>

class QPainter;
class QRectF;

namespace tolvane {

// One drawn key of a step: its name on a small rounded key. A single character sits on a square
// key; a key named by a word ("Ctrl", "Shift") gets a key wide enough for the word. The key "↩" is
// drawn as the return symbol.
struct WelcomeKeycap {
    static constexpr qreal side = 28;

    static QSizeF size(const QString& key);
    static void paint(QPainter& painter, const QRectF& bounds, const QString& key);
};

} // namespace tolvane
