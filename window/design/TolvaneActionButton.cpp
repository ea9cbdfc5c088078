/*
 * Measures and paints a text button from one set of constants, so the size hint, the drawing and
 * the clickable shape agree. The style functions hold no state: on each paint the widget hands
 * them its text, its primary flag and Qt's enabled and down states. The focus ring is painted
 * last, once the style has restored the painter, so it lies over the fill.
 */
#include "window/design/TolvaneActionButton.h"

#include "window/design/TolvaneFocusRing.h"
#include "window/design/TolvanePalette.h"
#include "window/design/TolvaneTextStyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tolvane {

namespace {

constexpr TolvaneTextStyle labelStyle(4);
constexpr qreal horizontalPadding = 12;
constexpr qreal verticalPadding = 5;
constexpr qreal cornerRadius = 8;

// Width of the outline on one side; `size` counts it twice in each direction, while `paint` draws
// it inside the bounds it is given.
qreal outline(bool isPrimary) {
    return isPrimary ? 0 : 1;
}

QPainterPath shape(const QRectF& bounds) {
    QPainterPath path;
    path.addRoundedRect(bounds, cornerRadius, cornerRadius);
    return path;
}

} // namespace

qreal TolvaneActionButtonStyle::opacity(bool isEnabled, bool isPressed) {
    // Disabled wins over pressed: a button that is both is drawn at 0.5, not at a product of the
    // two.
    if (!isEnabled) return 0.5;
    return isPressed ? 0.85 : 1;
}

QSize TolvaneActionButtonStyle::size(const QString& label, bool isPrimary) {
    // Rounded up because the cast to int below cuts fractions off. A label 30.2 wide counts as 31,
    // giving 31 + 24 = 55 for a primary button and 57 for a secondary one.
    const qreal text = std::ceil(QFontMetricsF(labelStyle.font()).horizontalAdvance(label));
    const qreal extra = 2 * outline(isPrimary);
    return QSize(static_cast<int>(text + 2 * horizontalPadding + extra),
                 static_cast<int>(labelStyle.lineHeight() + 2 * verticalPadding + extra));
}

void TolvaneActionButtonStyle::paint(QPainter& painter, const QRectF& bounds, const QString& label,
                                     bool isPrimary, bool isEnabled, bool isPressed) {
    using Token = TolvanePalette::Token;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Multiplied into the painter's present opacity, so a caller that is already fading keeps its
    // fade.
    painter.setOpacity(painter.opacity() * opacity(isEnabled, isPressed));
    painter.fillPath(shape(bounds), TolvanePalette::color(isPrimary ? Token::primaryText : Token::window));
    if (!isPrimary) {
        // Stroked inside the edge: half a pixel in, so the whole line lies within the shape.
        QPen pen(TolvanePalette::color(Token::borderSecondary), 1);
        pen.setJoinStyle(Qt::MiterJoin);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5,
                                cornerRadius - 0.5);
    }
    painter.setFont(labelStyle.font());
    painter.setPen(TolvanePalette::color(isPrimary ? Token::window : Token::primaryText));
    painter.drawText(bounds, Qt::AlignCenter, label);
    painter.restore();
}

TolvaneActionButton::TolvaneActionButton(const QString& label, bool isPrimary, QWidget* parent)
    : QAbstractButton(parent), m_isPrimary(isPrimary) {
    setText(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TolvaneActionButton::setPrimary(bool isPrimary) {
    if (m_isPrimary == isPrimary) return;
    m_isPrimary = isPrimary;
    // The two kinds differ by 2 px in both directions, so the layout has to ask for the size
    // again, not just repaint.
    updateGeometry();
    update();
}

QSize TolvaneActionButton::sizeHint() const {
    return TolvaneActionButtonStyle::size(text(), m_isPrimary);
}

void TolvaneActionButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    TolvaneActionButtonStyle::paint(painter, QRectF(rect()), text(), m_isPrimary, isEnabled(), isDown());
    TolvaneFocusRing::paintIfShown(painter, *this, cornerRadius,
                                   m_isPrimary ? TolvaneFocusRing::Surface::ink : TolvaneFocusRing::Surface::window);
}

bool TolvaneActionButton::hitButton(const QPoint& position) const {
    return shape(QRectF(rect())).contains(QPointF(position));
}

} // namespace tolvane
