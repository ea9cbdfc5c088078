/*
 * Sizes and paints a one-line link on top of Qt's abstract button, which supplies the click
 * handling. The title is both the drawn text and the accessible name, and `setTitle` keeps the two
 * together. Underline and dimming are worked out from the live widget state on every paint, so
 * nothing about them is stored.
 */
#include "window/design/TolvaneLinkButton.h"

#include "window/design/AccessibleState.h"
#include "window/design/TolvaneFocusRing.h"
#include "window/design/TolvaneTextStyle.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace tolvane {

namespace {
constexpr TolvaneTextStyle linkStyle(3);
constexpr int ringRoom = 2;
} // namespace

TolvaneLinkButton::TolvaneLinkButton(const QString& title, TolvanePalette::Token colour, Underline underline,
                                     QWidget* parent)
    : QAbstractButton(parent), m_colour(colour), m_underline(underline) {
    setTitle(title);
    AccessibleState::declare(*this, AccessibleState::Kind::link);
    setCursor(Qt::PointingHandCursor);
    // Has Qt repaint when the pointer enters or leaves; `paintEvent` reads `underMouse`, so the
    // underline would otherwise lag behind.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TolvaneLinkButton::setTitle(const QString& title) {
    if (title == text()) return;
    setText(title);
    setAccessibleName(title);
    updateGeometry();
}

QSize TolvaneLinkButton::sizeHint() const {
    const qreal width = QFontMetricsF(linkStyle.font()).horizontalAdvance(text());
    // Leaves 2 px on each side for the ring, so it does not touch the text: a title 40.3 wide
    // gives 41 + 4 = 45.
    return QSize(static_cast<int>(std::ceil(width)) + 2 * ringRoom,
                 static_cast<int>(linkStyle.lineHeight()) + 2 * ringRoom);
}

void TolvaneLinkButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QFont font = linkStyle.font();
    font.setUnderline(m_underline == Underline::always || underMouse());
    painter.setFont(font);
    if (isDown()) painter.setOpacity(0.85);
    painter.setPen(TolvanePalette::color(m_colour));
    painter.drawText(QRectF(rect()), Qt::AlignCenter, text());
    if (TolvaneFocusRing::isShown(*this)) TolvaneFocusRing::paint(painter, QRectF(rect()), 3);
}

} // namespace tolvane
