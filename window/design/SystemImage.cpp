/*
 * Draws icons by name from vector paths. paint() maps the 16-unit grid onto the given box, looks
 * the name up in the table of drawings() and runs the function it finds with an Ink, which carries
 * the painter and the colour. The helpers build paths in grid units; the table's entries stroke
 * them, fill them or cut one out of another, so one colour is enough for each icon.
 */
#include "window/design/SystemImage.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <cmath>
#include <functional>
#include <numbers>

namespace tolvane::SystemImage {

namespace {

// Icons are drawn on a 16 x 16 grid with 1.5-unit lines, the weight of the design's medium symbols.
constexpr qreal grid = 16;
constexpr qreal line = 1.5;

// Holds the painter by reference, so it must not outlive the paint() call that makes it.
struct Ink {
    QPainter& painter;
    QColor color;

    // The line spreads 0.75 units to each side of the path, and the round caps reach as far beyond
    // its ends. A circle of radius 6.5 thus reaches 7.25, about the size of the filled ones with
    // radius 7.2.
    void stroke(const QPainterPath& path) const {
        QPen pen(color, line);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.strokePath(path, pen);
    }
    void fill(const QPainterPath& path) const { painter.fillPath(path, color); }
};

// The path stays open; a shape that needs its last side, such as bookmark(), closes it itself.
QPainterPath polyline(std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& point : points) {
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    return path;
}

QPainterPath circle(QPointF centre, qreal radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath roundedRect(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// Turns a line into the area it covers, so that it can be filled or subtracted from another shape,
// which an open line can't be.
QPainterPath outlineOf(const QPainterPath& path, qreal width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

QPainterPath star() {
    QPainterPath path;
    // The centre lies below the middle of the grid because a five-pointed star reaches less far
    // down than up: from 8.6 the top point is at 1.4 and the lowest ones at about 14.4.
    const QPointF centre(8, 8.6);
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 == 0 ? 7.2 : 3.2;
        // Starts straight up, as y grows downwards, and goes on by 36 degrees, with outer points
        // at even steps and inner ones at odd steps.
        const qreal angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

QPainterPath bookmark() {
    QPainterPath path = polyline({{4, 2}, {12, 2}, {12, 14}, {8, 10.8}, {4, 14}});
    path.closeSubpath();
    return path;
}

QPainterPath gear() {
    QPainterPath path;
    const QPointF centre(8, 8);
    bool first = true;
    for (int tooth = 0; tooth < 8; ++tooth) {
        const qreal base = tooth * 45.0;
        // Four corners make a tooth: root, tip, tip, root. Tooth 0 ends at 13 degrees and tooth 1
        // starts at 45 - 13 = 32, so the angles keep growing and the outline never crosses itself.
        for (auto [radius, offset] : {std::pair{5.4, -13.0}, {7.2, -7.5}, {7.2, 7.5}, {5.4, 13.0}}) {
            const qreal angle = (base + offset) * std::numbers::pi / 180;
            const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
            if (first)
                path.moveTo(point);
            else
                path.lineTo(point);
            first = false;
        }
    }
    path.closeSubpath();
    return path;
}

const QPainterPath checkInCircle = polyline({{4.8, 8.3}, {7, 10.5}, {11.2, 5.8}});

// The bar ends at 8.8 plus a cap of 0.85, or 9.65, and the dot starts at 10.4. They must stay
// apart: under the path's odd-even fill an overlap would become a hole.
QPainterPath exclamation() {
    QPainterPath path = outlineOf(polyline({{8, 4.4}, {8, 8.8}}), 1.7);
    path.addPath(circle({8, 11.4}, 1));
    return path;
}

QPainterPath keyboard() {
    // A keyboard seen from above: two rows of keys over a space bar. Linux's shortcuts are named
    // by their keys, so the shortcuts section shows the keyboard rather than one key's glyph.
    QPainterPath path = roundedRect(QRectF(1.5, 3.5, 13, 9), 1.8);
    for (const qreal y : {6.2, 8.2})
        for (const qreal x : {4.2, 6.6, 9.0, 11.4})
            path.addPath(polyline({{x, y}, {x + 0.4, y}}));
    path.addPath(polyline({{5.4, 10.2}, {10.6, 10.2}}));
    return path;
}

QPainterPath heart() {
    QPainterPath path;
    // The right half mirrors the left about x = 8, so matching x values add up to 16, such as 4.9
    // and 11.1. A change to one side needs the same on the other.
    path.moveTo(8, 14);
    path.cubicTo(0.8, 9.4, 1, 2.6, 4.9, 2.6);
    path.cubicTo(6.5, 2.6, 7.5, 3.6, 8, 4.8);
    path.cubicTo(8.5, 3.6, 9.5, 2.6, 11.1, 2.6);
    path.cubicTo(15, 2.6, 15.2, 9.4, 8, 14);
    path.closeSubpath();
    return path;
}

using Drawing = std::function<void(const Ink&)>;

// Built on the first call and shared from then on. An entry here is all a new icon needs, as
// isKnown() and paint() both look in this table; names match exactly, including case.
const QHash<QString, Drawing>& drawings() {
    static const QHash<QString, Drawing> table{
        {"checkmark",
         [](const Ink& ink) {
             ink.stroke(polyline({{3, 8.5}, {6.5, 12}, {13, 4.5}}));
         }},
        {"checkmark.circle.fill",
         [](const Ink& ink) {
             // The tick is cut out rather than painted, so whatever lies behind the icon shows
             // through it.
             ink.fill(circle({8, 8}, 7.2).subtracted(outlineOf(checkInCircle, 1.7)));
         }},
        {"star", [](const Ink& ink) { ink.stroke(star()); }},
        {"star.fill",
         [](const Ink& ink) {
             // The stroke on top of the fill gives the filled star the same outer size and round
             // corners as the outlined one, so swapping the two doesn't make the icon jump.
             ink.fill(star());
             ink.stroke(star());
         }},
        {"bookmark", [](const Ink& ink) { ink.stroke(bookmark()); }},
        {"bookmark.fill",
         [](const Ink& ink) {
             ink.fill(bookmark());
             ink.stroke(bookmark());
         }},
        {"gearshape",
         [](const Ink& ink) {
             ink.stroke(gear());
             ink.stroke(circle({8, 8}, 2.3));
         }},
        {"sidebar.left",
         [](const Ink& ink) {
             ink.stroke(roundedRect(QRectF(1.5, 3, 13, 10), 2));
             ink.stroke(polyline({{6, 3}, {6, 13}}));
             ink.stroke(polyline({{3.4, 5.6}, {4.2, 5.6}}));
             ink.stroke(polyline({{3.4, 7.8}, {4.2, 7.8}}));
         }},
        {"document.on.document",
         [](const Ink& ink) {
             const QRectF front(2.5, 4.5, 8.5, 10);
             const QPainterPath back = outlineOf(roundedRect(QRectF(5.5, 1.5, 8.5, 10), 1.8), line);
             ink.fill(back.subtracted(roundedRect(front.adjusted(-1.2, -1.2, 1.2, 1.2), 2.6)));
             ink.stroke(roundedRect(front, 1.8));
         }},
        {"arrow.up.arrow.down",
         [](const Ink& ink) {
             ink.stroke(polyline({{5, 13.5}, {5, 2.5}}));
             ink.stroke(polyline({{2, 5.5}, {5, 2.5}, {8, 5.5}}));
             ink.stroke(polyline({{11, 2.5}, {11, 13.5}}));
             ink.stroke(polyline({{8, 10.5}, {11, 13.5}, {14, 10.5}}));
         }},
        {"chevron.down",
         [](const Ink& ink) {
             ink.stroke(polyline({{3.5, 6}, {8, 10.5}, {12.5, 6}}));
         }},
        {"chevron.up",
         [](const Ink& ink) {
             ink.stroke(polyline({{3.5, 10}, {8, 5.5}, {12.5, 10}}));
         }},
        {"trash",
         [](const Ink& ink) {
             ink.stroke(polyline({{2.5, 4}, {13.5, 4}}));
             ink.stroke(polyline({{6, 4}, {6, 2.2}, {10, 2.2}, {10, 4}}));
             ink.stroke(polyline({{3.8, 4}, {4.6, 14}, {11.4, 14}, {12.2, 4}}));
             ink.stroke(polyline({{6.7, 6.5}, {6.7, 11.5}}));
             ink.stroke(polyline({{9.3, 6.5}, {9.3, 11.5}}));
         }},
        {"clock",
         [](const Ink& ink) {
             ink.stroke(circle({8, 8}, 6.5));
             ink.stroke(polyline({{8, 4.5}, {8, 8}, {10.5, 9.5}}));
         }},
        {"exclamationmark.circle",
         [](const Ink& ink) {
             ink.stroke(circle({8, 8}, 6.5));
             ink.fill(exclamation());
         }},
        {"exclamationmark.circle.fill",
         [](const Ink& ink) {
             ink.fill(circle({8, 8}, 7.2).subtracted(exclamation()));
         }},
        {"keyboard", [](const Ink& ink) { ink.stroke(keyboard()); }},
        {"text.cursor",
         [](const Ink& ink) {
             ink.stroke(polyline({{8, 3}, {8, 13}}));
             ink.stroke(polyline({{5.5, 2.5}, {6.8, 2.5}, {8, 3.3}, {9.2, 2.5}, {10.5, 2.5}}));
             ink.stroke(polyline({{5.5, 13.5}, {6.8, 13.5}, {8, 12.7}, {9.2, 13.5}, {10.5, 13.5}}));
         }},
        {"globe",
         [](const Ink& ink) {
             ink.stroke(circle({8, 8}, 6.5));
             QPainterPath meridian;
             meridian.addEllipse(QPointF(8, 8), 2.9, 6.5);
             ink.stroke(meridian);
             ink.stroke(polyline({{1.5, 8}, {14.5, 8}}));
             // The ends lie just inside the circle, whose edge at this height is at about 2.3 and
             // 13.7, so the round caps merge with its line without sticking out.
             ink.stroke(polyline({{2.6, 4.8}, {13.4, 4.8}}));
             ink.stroke(polyline({{2.6, 11.2}, {13.4, 11.2}}));
         }},
        {"info.circle",
         [](const Ink& ink) {
             ink.stroke(circle({8, 8}, 6.5));
             ink.fill(circle({8, 4.9}, 1));
             ink.fill(outlineOf(polyline({{8, 7.4}, {8, 11.4}}), 1.7));
         }},
        {"heart.fill", [](const Ink& ink) { ink.fill(heart()); }},
        {"return",
         [](const Ink& ink) {
             ink.stroke(polyline({{13, 3}, {13, 9}, {3.5, 9}}));
             ink.stroke(polyline({{6.5, 6}, {3.5, 9}, {6.5, 12}}));
         }},
    };
    return table;
}

void drawUnknown(const Ink& ink) {
    QPen pen(ink.color, 1.2);
    // Qt counts dashes in pen widths: 2 and 1.6 come to 2.4 and 1.92 grid units, before the caps.
    pen.setDashPattern({2, 1.6});
    ink.painter.strokePath(roundedRect(QRectF(2.5, 2.5, 11, 11), 2), pen);
}

} // namespace

bool isKnown(const QString& name) {
    return drawings().contains(name);
}

void paint(QPainter& painter, const QString& name, const QRectF& box, const QColor& color) {
    // The shorter side decides, so the icon keeps its proportions and is centred in a box that
    // isn't square.
    const qreal scale = std::min(box.width(), box.height()) / grid;
    // Written as a negation so that NaN is turned away along with empty and negative boxes.
    if (!(scale > 0)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The transform called last applies first: a point is moved by -8, scaled, then moved to the
    // box's centre. For a 14 px box at (5, 5) the scale is 0.875, so grid point (0, 0) goes to -7
    // and lands at 12 - 7 = 5, the box's corner.
    painter.translate(box.center());
    painter.scale(scale, scale);
    painter.translate(-grid / 2, -grid / 2);
    const Ink ink{painter, color};
    const auto drawing = drawings().constFind(name);
    if (drawing == drawings().constEnd())
        drawUnknown(ink);
    else
        (*drawing)(ink);
    painter.restore();
}

} // namespace tolvane::SystemImage
