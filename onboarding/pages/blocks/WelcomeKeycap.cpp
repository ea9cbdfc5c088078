/*
 * Measures and paints a single key, keeping nothing between calls. The caller asks for the size
 * first and passes in bounds of that size, since painting takes the bounds as given and does not
 * measure the name again.
 */
#include "onboarding/pages/blocks/WelcomeKeycap.h"

#include "window/design/SystemImage.h"
#include "window/design/TolvanePalette.h"
#include "window/design/TolvaneTextStyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

using Token = TolvanePalette::Token;

constexpr TolvaneTextStyle keyStyle(1);
constexpr qreal cornerRadius = 6;
// Room on each side of a key name, so that the word never touches the key's outline.
constexpr qreal namePadding = 4;
constexpr qreal symbolSide = 14;

const QString returnKey = QStringLiteral("↩");

} // namespace

QSizeF WelcomeKeycap::size(const QString& key) {
    // Drawn as a symbol of fixed size, so the font has no say in its width.
    if (key == returnKey) return {side, side};
    const qreal text = std::ceil(QFontMetricsF(keyStyle.font()).horizontalAdvance(key));
    // A name 15 wide needs 15 + 8 = 23 and stays on the 28 square; one 30 wide gets a key of 38.
    return {std::max(side, text + 2 * namePadding), side};
}

void WelcomeKeycap::paint(QPainter& painter, const QRectF& bounds, const QString& key) {
    // Paired with the restore at the end, so the caller's pen, brush, font and render hints come
    // back unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(bounds, cornerRadius, cornerRadius);
    painter.fillPath(shape, TolvanePalette::color(Token::window));
    painter.setPen(QPen(TolvanePalette::color(Token::borderSecondary), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5, cornerRadius - 0.5);

    const QColor ink = TolvanePalette::color(Token::primaryText);
    if (key == returnKey) {
        QRectF symbol(0, 0, symbolSide, symbolSide);
        symbol.moveCenter(bounds.center());
        SystemImage::paint(painter, QStringLiteral("return"), symbol, ink);
    } else {
        painter.setFont(keyStyle.font());
        painter.setPen(ink);
        painter.drawText(bounds, Qt::AlignCenter, key);
    }
    painter.restore();
}

} // namespace tolvane
