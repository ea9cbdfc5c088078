#pragma once

class QAbstractButton;

namespace tolvane {

// Gives a custom button the state a screen reader announces with it: a disclosure button is
// expanded or collapsed, a toggle is checked or not, a row is selected or not. The state reaches
// the accessibility bridge as a state of the button itself (not as a description), with the same
// word as its value.
namespace AccessibleState {

enum class Kind { disclosure, toggle, selection };

// Once, before the button is first shown.
void declare(QAbstractButton& button, Kind kind);
// Sets the state and tells the bridge when it changed.
void set(QAbstractButton& button, bool on);
bool isOn(const QAbstractButton& button);

} // namespace AccessibleState

} // namespace tolvane
