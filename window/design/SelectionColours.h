#pragma once

class QPalette;

namespace tolvane {

// Selected text in the design's colours (the palette's `selection` under the main ink) rather than
// the style's stock blue, which clashes with the design's accent.
void applySelectionColours(QPalette& palette);

} // namespace tolvane
