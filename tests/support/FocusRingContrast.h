#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QList>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tolvane::test {

inline double relativeLuminance(QRgb colour) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
}

inline double contrast(QRgb a, QRgb b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How strongly the keyboard focus ring of `stop` stands out in its window, measured as the
// end-to-end walk measures it on the screen: the window is drawn with the ring and without it, and
// the pixels in and just around the stop that changed are compared with what lay there before
// (WCAG's contrast ratio; it asks at least 3:1). The ring must surround most of the stop, and it is
// as strong as the weakest of its four sides: a few antialiased corner pixels on a lighter
// neighbour never speak for a side drawn on a darker one. A list shows its focus on its current
// row, which is then what the ring must surround, as a screen reader's focus is on that row too;
// a text on a plate of its own may ring the plate, given as `outline`. 1 when nothing like a ring
// changes.
inline double focusRingContrast(QWidget& stop, const QWidget* outline = nullptr) {
    constexpr int outside = 2; // how far past the stop's rectangle a ring may reach
    constexpr int side = 4;    // how thick a side of the ring is looked for
    QWidget* window = stop.window();
    stop.setFocus(Qt::TabFocusReason);
    window->setAttribute(Qt::WA_KeyboardFocusChange, true);
    stop.update();
    const QImage ringed = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    window->setAttribute(Qt::WA_KeyboardFocusChange, false);
    stop.update();
    const QImage plain = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QRect focused(stop.mapTo(window, QPoint()), stop.size());
    if (outline) focused = QRect(outline->mapTo(window, QPoint()), outline->size());
    if (auto* list = qobject_cast<QAbstractItemView*>(&stop); list && list->currentIndex().isValid()) {
        const QRect row = list->visualRect(list->currentIndex());
        focused = QRect(list->viewport()->mapTo(window, row.topLeft()), row.size());
    }
    const QRect area = focused.adjusted(-outside, -outside, outside, outside)
                           .intersected(ringed.rect())
                           .intersected(plain.rect());
    struct Change {
        QPoint at;
        double contrast;
    };
    QList<Change> changes;
    QRect changed;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* withRing = reinterpret_cast<const QRgb*>(ringed.constScanLine(y));
        const auto* without = reinterpret_cast<const QRgb*>(plain.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (withRing[x] == without[x]) continue;
            changes.append({QPoint(x, y), contrast(withRing[x], without[x])});
            changed |= QRect(x, y, 1, 1);
        }
    }
    if (changed.width() * 2 < focused.width() || changed.height() * 2 < focused.height()) return 1;
    // Top, bottom, left and right: the changed pixels within `side` of that edge of the changes.
    const auto onSide = [&](int which, QPoint p) {
        switch (which) {
        case 0: return p.y() < changed.top() + side;
        case 1: return p.y() > changed.bottom() - side;
        case 2: return p.x() < changed.left() + side;
        default: return p.x() > changed.right() - side;
        }
    };
    double weakest = 21;
    for (int which = 0; which < 4; ++which) {
        double strongest = 1;
        for (const Change& change : changes)
            if (onSide(which, change.at)) strongest = std::max(strongest, change.contrast);
        weakest = std::min(weakest, strongest);
    }
    return weakest;
}

} // namespace tolvane::test
