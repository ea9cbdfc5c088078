#pragma once

#include "window/design/TolvanePalette.h"

#include <QObject>
#include <QRectF>

#include <functional>

class QWidget;

namespace tolvane {

// Keeps a translucent floating window (toast, tooltip, card) drawn right with or without a
// compositing manager. With one, the window's transparent corners and shadow show what lies
// behind. Without one the X server would show them black, so the window is cut to its rounded
// plate with a shape mask and the plate gets an opaque backdrop under its own painting; a
// compositor that starts or stops later switches the window over at once.
class RoundedWindowShape final : public QObject {
    Q_OBJECT
public:
    using Plate = std::function<QRectF()>;
    // `plate` is the rounded area inside the window, in the window's coordinates.
    RoundedWindowShape(QWidget* window, qreal radius, TolvanePalette::Token backdrop, Plate plate);
    // The plate is the whole window.
    RoundedWindowShape(QWidget* window, qreal radius, TolvanePalette::Token backdrop);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();

    QWidget* m_window;
    qreal m_radius;
    TolvanePalette::Token m_backdrop;
    Plate m_plate;
};

} // namespace tolvane
