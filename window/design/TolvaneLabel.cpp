/*
 * Keeps a label's palette in step with a stored colour token: the constructor, `setColour` and
 * each appearance change all go through `applyColour`, which looks the token up afresh.
 */
#include "window/design/TolvaneLabel.h"
#include "window/design/SelectionColours.h"

#include "window/design/TolvaneTextStyle.h"

namespace tolvane {

TolvaneLabel::TolvaneLabel(int style, TolvanePalette::Token colour, QWidget* parent)
    : QLabel(parent), m_colour(colour) {
    setFont(TolvaneTextStyle(style).font());
    applyColour();
    connect(&CurrentAppearance::instance(), &CurrentAppearance::changed, this, &TolvaneLabel::applyColour);
}

void TolvaneLabel::setColour(TolvanePalette::Token colour) {
    m_colour = colour;
    applyColour();
}

void TolvaneLabel::applyColour() {
    // Starts from the current palette so that roles not set here keep their colours.
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, TolvanePalette::color(m_colour));
    applySelectionColours(palette);
    setPalette(palette);
}

} // namespace tolvane
