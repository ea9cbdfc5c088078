#pragma once

class QAbstractButton;
class QString;
class QWidget;

namespace tolvane {

// Gives a custom button the role and state a screen reader announces with it: a disclosure button
// is expanded or collapsed, a toggle is on or off (told by its name, which says what a press does,
// with the state as its value), a row is selected or not, a segment is a radio button that is
// checked or not, a link is a link, and a menu button says that it opens a menu. The state reaches
// the accessibility bridge as a state of the button itself (not as a description), with the same
// word as its value.
namespace AccessibleState {

enum class Kind { disclosure, toggle, selection, radio, link, menu };

// Once, before the button is first shown.
void declare(QAbstractButton& button, Kind kind);
// Sets the state and tells the bridge when it changed. A radio button's state is its checked state.
void set(QAbstractButton& button, bool on);
bool isOn(const QAbstractButton& button);

// Set a name or description only when it differs: Qt tells the accessibility bus of every call,
// and a view that sets its texts on each update would flood screen readers with repeats.
void setName(QWidget& widget, const QString& name);
void setDescription(QWidget& widget, const QString& description);

} // namespace AccessibleState

} // namespace tolvane
