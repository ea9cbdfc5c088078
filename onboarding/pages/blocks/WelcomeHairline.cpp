/*
 * Fills its whole rectangle with the border colour; the fixed height of 1 makes that a line, and
 * the expanding width policy lets a layout stretch it.
 */
#include "onboarding/pages/blocks/WelcomeHairline.h"

#include "onboarding/pages/blocks/WelcomeAccessibility.h"
#include "window/design/TolvanePalette.h"

#include <QPainter>

namespace tolvane {

WelcomeHairline::WelcomeHairline(QWidget* parent) : QWidget(parent) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    WelcomeAccessibility::markDecorative(*this);
}

void WelcomeHairline::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), TolvanePalette::color(TolvanePalette::Token::borderSubtle));
}

} // namespace tolvane
