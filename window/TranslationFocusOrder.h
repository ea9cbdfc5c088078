#pragma once

#include <QList>

class QWidget;

namespace tolvane {

class ContentView;

// The order in which Tab, Ctrl+Tab and their Shift forms walk a translation view: its reading
// order, top to bottom and left to right, column by column. The window buttons and the sidebar
// toggle come first, then the sidebar while it shows, the header, the source picker and editor, the
// swap button, the target picker, whatever the result area offers, and the bar's buttons.
namespace TranslationFocusOrder {

// The controls that take focus now, in that order.
QList<QWidget*> stops(const ContentView& view);
// The first control inside `container` that takes focus, in reading order; nothing when none does.
QWidget* firstStopIn(QWidget* container);
// Moves the focus to the next (or previous) stop, wrapping around; false when there is none. Qt
// also moves on when the focused control is hidden: that shows no focus ring by itself.
bool move(ContentView& view, bool next);

} // namespace TranslationFocusOrder

} // namespace tolvane
