/*
 * Sets the selection colours for the active and the inactive group alike, so that selected text
 * looks the same when its window loses focus; the disabled group is left as it was.
 */
#include "window/design/SelectionColours.h"

#include "window/design/TolvanePalette.h"

#include <QPalette>

namespace tolvane {

void applySelectionColours(QPalette& palette) {
    using Token = TolvanePalette::Token;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, TolvanePalette::color(Token::selection));
        palette.setColor(group, QPalette::HighlightedText, TolvanePalette::color(Token::primaryText));
    }
}

} // namespace tolvane
