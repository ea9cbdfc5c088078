/*
 * Paints a still picture of a panel strip with a menu below it, both ending at the same right
 * edge. It keeps no state: the geometry follows from the constants and the list of rows.
 * menuHeight serves both the size hint and the painting, so another row makes the widget and the
 * drawn menu taller together. The strip is filled from right to left, the menu from top to bottom.
 */
#include "onboarding/pages/blocks/WelcomeTrayIllustration.h"

#include "onboarding/pages/blocks/WelcomeAccessibility.h"
#include "window/design/TolvaneMark.h"
#include "window/design/TolvanePalette.h"
#include "window/design/TolvaneTextStyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tolvane {

namespace {

using Token = TolvanePalette::Token;

constexpr TolvaneTextStyle rowStyle(2);
constexpr qreal stripToMenu = 4;
constexpr qreal stripRadius = 8;
constexpr qreal stripTrailingInset = 12;
constexpr qreal stripSpacing = 14;
// The other icons of the panel: grey placeholders, 10 high.
constexpr qreal otherIconWidths[] = {14, 18, 14};
constexpr qreal otherIconHeight = 10;
constexpr qreal otherIconRadius = 3;
constexpr QSizeF iconHighlight(28, 22);
constexpr qreal iconHighlightRadius = 5;
constexpr qreal markSide = 16;
const QString clock = QStringLiteral("9:41");

constexpr qreal menuInset = 6;
constexpr qreal rowHeight = 24;
// Height set aside above the last row for the divider, whose line is only 1 high.
constexpr qreal dividerSlot = 11;
constexpr qreal menuRadius = 10;

// Five rows give 2 * 6 + 5 * 24 + 11 = 143, and the whole widget 26 + 4 + 143 = 173. The single
// dividerSlot matches the one divider in paintMenu; a second one there would need a second slot
// here.
qreal menuHeight() {
    return 2 * menuInset + static_cast<qreal>(WelcomeTrayIllustration::menuRows.size()) * rowHeight +
           dividerSlot;
}

void fillRounded(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, color);
}

} // namespace

// The order matters beyond the reading: paintMenu puts the divider before whichever row is last.
const QStringList WelcomeTrayIllustration::menuRows = {
    QStringLiteral("Open Tolvane"),       QStringLiteral("Copy Original Text"),
    QStringLiteral("Check for Updates…"), QStringLiteral("Settings…"),
    QStringLiteral("Quit Tolvane"),
};

WelcomeTrayIllustration::WelcomeTrayIllustration(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    WelcomeAccessibility::markDecorative(*this);
}

QSize WelcomeTrayIllustration::sizeHint() const {
    return QSize(drawingWidth, static_cast<int>(stripHeight + stripToMenu + menuHeight()));
}

void WelcomeTrayIllustration::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintStrip(painter, QRectF(0, 0, drawingWidth, stripHeight));
    // The menu's left edge is 300 - 192 = 108, which brings its right edge to the strip's.
    paintMenu(painter, QRectF(drawingWidth - menuWidth, stripHeight + stripToMenu, menuWidth, menuHeight()));
}

void WelcomeTrayIllustration::paintStrip(QPainter& painter, const QRectF& strip) const {
    fillRounded(painter, strip, stripRadius, TolvanePalette::color(Token::sketchFill));

    // Laid out from the right-hand end: the clock, Tolvane's icon, then the other icons.
    const qreal clockWidth = std::ceil(QFontMetricsF(rowStyle.font()).horizontalAdvance(clock));
    // Holds the right edge for the next piece: 300 - 12 = 288 for the clock, then each time the
    // left edge of the piece just placed less 14.
    qreal right = strip.right() - stripTrailingInset;
    const QRectF clockBox(right - clockWidth, strip.top(), clockWidth, strip.height());
    painter.setFont(rowStyle.font());
    painter.setPen(TolvanePalette::color(Token::primaryText));
    painter.drawText(clockBox, Qt::AlignCenter, clock);
    right = clockBox.left() - stripSpacing;

    QRectF highlight(QPointF(), iconHighlight);
    highlight.moveCenter(QPointF(right - iconHighlight.width() / 2, strip.center().y()));
    fillRounded(painter, highlight, iconHighlightRadius, TolvanePalette::color(Token::sketchFill));
    QRectF mark(0, 0, markSide, markSide);
    // Centred in the 28 by 22 highlight, the 16-pixel mark has 6 free at each side and 3 above and
    // below.
    mark.moveCenter(highlight.center());
    TolvaneMark::draw(painter, mark, std::nullopt, TolvanePalette::color(Token::primaryText));
    right = highlight.left() - stripSpacing;

    // Walked backwards because placing runs from right to left; the icons then stand in the strip
    // in the order of the array. The present widths read the same both ways, but a list with
    // unequal ends would come out mirrored.
    for (auto width = std::rbegin(otherIconWidths); width != std::rend(otherIconWidths); ++width) {
        const QRectF icon(right - *width, strip.center().y() - otherIconHeight / 2, *width, otherIconHeight);
        fillRounded(painter, icon, otherIconRadius, TolvanePalette::color(Token::sketchLine));
        right = icon.left() - stripSpacing;
    }
}

void WelcomeTrayIllustration::paintMenu(QPainter& painter, const QRectF& menu) const {
    fillRounded(painter, menu, menuRadius, TolvanePalette::color(Token::sketchSurface));
    painter.setPen(QPen(TolvanePalette::color(Token::borderSecondary), 1));
    painter.setBrush(Qt::NoBrush);
    // Drawn half a pixel in, so that the outline lies wholly inside the menu's rectangle and is
    // not cut at the widget's edge.
    painter.drawRoundedRect(menu.adjusted(0.5, 0.5, -0.5, -0.5), menuRadius - 0.5, menuRadius - 0.5);

    const QRectF content = menu.adjusted(menuInset, menuInset, -menuInset, -menuInset);
    qreal y = content.top();
    painter.setFont(rowStyle.font());
    for (qsizetype index = 0; index < menuRows.size(); ++index) {
        if (index == menuRows.size() - 1) {
            // The rows start at 30 + 6 = 36, so after four of them y is 132. The line lands at
            // floor(137.5) = 137 and the last row at 143, with 5 pixels free on both sides of the
            // line. Without the floor the line would be smeared over two pixel rows.
            const qreal line = std::floor(y + dividerSlot / 2);
            painter.fillRect(QRectF(content.left(), line, content.width(), 1),
                             TolvanePalette::color(Token::borderSecondary));
            y += dividerSlot;
        }
        painter.setPen(TolvanePalette::color(Token::primaryText));
        painter.drawText(QRectF(content.left(), y, content.width(), rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, menuRows.at(index));
        y += rowHeight;
    }
}

} // namespace tolvane
