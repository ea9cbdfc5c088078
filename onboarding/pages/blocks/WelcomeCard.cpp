/*
 * Stacks widgets in one vertical layout over a rounded background that it paints itself.
 */
#include "onboarding/pages/blocks/WelcomeCard.h"

#include "window/design/TolvanePalette.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr qreal cornerRadius = 12;
} // namespace

WelcomeCard::WelcomeCard(int spacing, QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this)) {
    // 20 around the content and one more for the outline drawn inside the edge.
    m_layout->setContentsMargins(inset, inset, inset, inset);
    m_layout->setSpacing(spacing);
}

void WelcomeCard::addContent(QWidget* content) {
    // Aligned left, a widget of fixed width keeps its size; with no alignment a widget fills the
    // inner width. The policy is read only here, so it must be set before the widget is added.
    const bool fixedWidth = content->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed;
    m_layout->addWidget(content, 0, fixedWidth ? Qt::AlignLeft : Qt::Alignment());
}

void WelcomeCard::paintEvent(QPaintEvent*) {
    using Token = TolvanePalette::Token;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    QPainterPath panel;
    panel.addRoundedRect(bounds, cornerRadius, cornerRadius);
    painter.fillPath(panel, TolvanePalette::color(Token::panel));
    painter.setPen(QPen(TolvanePalette::color(Token::borderSubtle), 1));
    painter.setBrush(Qt::NoBrush);
    // Half a pixel in, the 1-pixel pen covers the outermost pixels whole instead of straddling the
    // edge; the radius shrinks by the same half to 11.5.
    painter.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5, cornerRadius - 0.5);
}

} // namespace tolvane
