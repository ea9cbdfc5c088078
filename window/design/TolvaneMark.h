#pragma once

#include "window/design/TolvanePalette.h"

#include <QColor>
#include <QRectF>
#include <QWidget>

#include <array>
#include <optional>

class QPainter;

namespace tolvane {

// The application's mark: five rounded bars, drawn at any size in one colour, at rest or at a
// moment of its settle animation (the bars slide in from the left margin while the mark fades in).
class TolvaneMark : public QWidget {
    Q_OBJECT
public:
    // One bar in the 76 x 79 design grid (origin top left) with its slide at the settle's start.
    struct Bar {
        QRectF rect;
        double settleOffset;
    };
    static const std::array<Bar, 5> bars;

    struct Settle {
        std::array<double, 5> offsets;
        double opacity;
    };
    // Where the bars stand `elapsed` seconds into the settle; from 0.6 s on, the mark is at rest.
    static Settle settleOffsets(double elapsed);

    // Draws the grid scaled to fit `bounds` and centred in it.
    static void draw(QPainter& painter, const QRectF& bounds, std::optional<double> settleElapsed,
                     const QColor& color);

    explicit TolvaneMark(QWidget* parent = nullptr);

    // Nothing draws the mark at rest.
    void setSettleElapsed(std::optional<double> elapsed);
    void setColor(TolvanePalette::Token color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<double> m_settleElapsed;
    TolvanePalette::Token m_color = TolvanePalette::Token::primaryText;
};

} // namespace tolvane
