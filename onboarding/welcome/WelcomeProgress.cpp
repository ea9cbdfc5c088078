/*
 * Draws the guide's position as a row of bars and keeps the spoken label in step with it. Both
 * come from m_page: setPage stores it, renames the element and asks for a repaint, and painting
 * works out each bar's width and colour from its index.
 */
#include "onboarding/welcome/WelcomeProgress.h"

#include "window/design/TolvanePalette.h"

#include <QAccessible>
#include <QPainter>
#include <QPainterPath>

namespace tolvane {

namespace {

// Pages count from 0, so languages, with value 2, gives "Page 3 of 6".
QString positionLabel(WelcomePage page) {
    return QStringLiteral("Page %1 of %2").arg(static_cast<int>(page) + 1).arg(welcomePageCount);
}

} // namespace

WelcomeProgress::WelcomeProgress(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(positionLabel(m_page));
}

void WelcomeProgress::setPage(WelcomePage page) {
    if (m_page == page) return;
    m_page = page;
    setAccessibleName(positionLabel(page));
    update();
}

QSize WelcomeProgress::sizeHint() const {
    // One bar is wide whatever the page, so the size stays 20 + 5 × (12 + 6) = 110 by 4.
    return {currentWidth + (welcomePageCount - 1) * (otherWidth + spacing), dotHeight};
}

void WelcomeProgress::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal top = (height() - dotHeight) / 2.0;
    qreal x = 0;
    for (int index = 0; index < welcomePageCount; ++index) {
        const int current = static_cast<int>(m_page);
        const int width = index == current ? currentWidth : otherWidth;
        const auto token = index == current ? TolvanePalette::Token::primaryText
                           : index < current ? TolvanePalette::Token::placeholderText
                                             : TolvanePalette::Token::borderSecondary;
        painter.setBrush(TolvanePalette::color(token));
        painter.drawRoundedRect(QRectF(x, top, width, dotHeight), 2, 2);
        // With the second page current, the first three bars start at 0, 18 and 44.
        x += width + spacing;
    }
}

} // namespace tolvane
