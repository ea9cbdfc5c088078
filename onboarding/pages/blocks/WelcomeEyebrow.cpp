/*
 * Draws a capsule holding a dot and one line of text, at a size computed from that text. The size
 * hint and the painting add up the same lengths from left to right, so a change to one of the
 * constants moves both alike.
 */
#include "onboarding/pages/blocks/WelcomeEyebrow.h"

#include "onboarding/pages/blocks/WelcomeAccessibility.h"
#include "window/design/TolvanePalette.h"
#include "window/design/TolvaneTextStyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tolvane {

namespace {

using Token = TolvanePalette::Token;

constexpr TolvaneTextStyle textStyle(10);
constexpr qreal dot = 6;
constexpr qreal dotToText = 6;
constexpr qreal top = 4;
constexpr qreal leading = 9;
constexpr qreal bottom = 4;
constexpr qreal trailing = 11;

// Rounded up to whole pixels, so the cast to int in the size hint takes nothing off the text's
// width.
qreal textWidth(const QString& text) {
    return std::ceil(QFontMetricsF(textStyle.font()).horizontalAdvance(text));
}

} // namespace

WelcomeEyebrow::WelcomeEyebrow(const QString& text, QWidget* parent) : QWidget(parent), m_text(text) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    WelcomeAccessibility::markDecorative(*this);
}

QSize WelcomeEyebrow::sizeHint() const {
    // A text 50 wide gives 9 + 6 + 6 + 50 + 11 = 82.
    return QSize(static_cast<int>(leading + dot + dotToText + textWidth(m_text) + trailing),
                 static_cast<int>(top + textStyle.lineHeight() + bottom));
}

void WelcomeEyebrow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    // Half the height as the radius turns both ends into semicircles.
    const qreal radius = bounds.height() / 2;
    QPainterPath capsule;
    capsule.addRoundedRect(bounds, radius, radius);
    painter.fillPath(capsule, TolvanePalette::color(Token::panel));
    painter.setPen(QPen(TolvanePalette::color(Token::borderSubtle), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);

    painter.setPen(Qt::NoPen);
    painter.setBrush(TolvanePalette::color(Token::supporting));
    painter.drawEllipse(QRectF(leading, (bounds.height() - dot) / 2, dot, dot));

    painter.setFont(textStyle.font());
    painter.setPen(TolvanePalette::color(Token::sectionText));
    // The text starts at 9 + 6 + 6 = 21 and gets the very width that the size hint reserved for
    // it.
    const QRectF textBox(leading + dot + dotToText, top, textWidth(m_text), textStyle.lineHeight());
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

} // namespace tolvane
