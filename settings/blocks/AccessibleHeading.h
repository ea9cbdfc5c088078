#pragma once

class QLabel;

namespace tolvane {

// Tells screen readers that `label` is a heading, so they can move by headings through a pane.
// Qt gives labels no way to say so, so a small accessibility factory answers for marked labels.
void markAsHeading(QLabel& label);

} // namespace tolvane
