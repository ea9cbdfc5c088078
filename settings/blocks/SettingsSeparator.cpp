/*
 * Paints a single inset line in a strip of fixed height that stretches with its card.
 */
#include "settings/blocks/SettingsSeparator.h"

#include "window/design/TolvanePalette.h"

#include <QPainter>

namespace tolvane {

namespace {
constexpr int inset = 16;
} // namespace

SettingsSeparator::SettingsSeparator(QWidget* parent) : QWidget(parent) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SettingsSeparator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Held at zero for widgets under 32 px wide; at 100 px the line is 68 px long.
    painter.fillRect(QRect(inset, 0, std::max(0, width() - 2 * inset), 1),
                     TolvanePalette::color(TolvanePalette::Token::borderSubtle));
}

} // namespace tolvane
