#pragma once

class QAbstractButton;

namespace tolvane::ReturnPressesButtons {

// Return and Enter press the focused button, as Space does: Linux desktops activate a focused
// button with either key. Installed once for the whole application.
void install();

// While `button` shows and is enabled, Return is its own in its window (the Quick Panel's Replace
// or Copy, which Return presses wherever the focus is): a focused button leaves the key to it.
void markDefault(QAbstractButton& button);

} // namespace tolvane::ReturnPressesButtons
