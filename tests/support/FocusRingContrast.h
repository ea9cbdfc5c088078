#pragma once

#include <QApplication>
#include <QImage>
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

// How strongly the keyboard focus ring of `stop` stands out in its window: the window is drawn with
// the ring and without it, and the strongest contrast between a changed pixel and what lay there
// before is the ring's (WCAG asks at least 3:1). 1 when nothing changes.
inline double focusRingContrast(QWidget& stop) {
    QWidget* window = stop.window();
    stop.setFocus(Qt::TabFocusReason);
    window->setAttribute(Qt::WA_KeyboardFocusChange, true);
    stop.update();
    const QImage ringed = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    window->setAttribute(Qt::WA_KeyboardFocusChange, false);
    stop.update();
    const QImage plain = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    double strongest = 1;
    for (int y = 0; y < std::min(ringed.height(), plain.height()); ++y) {
        const auto* withRing = reinterpret_cast<const QRgb*>(ringed.constScanLine(y));
        const auto* without = reinterpret_cast<const QRgb*>(plain.constScanLine(y));
        for (int x = 0; x < std::min(ringed.width(), plain.width()); ++x)
            if (withRing[x] != without[x]) strongest = std::max(strongest, contrast(withRing[x], without[x]));
    }
    return strongest;
}

} // namespace tolvane::test
