#pragma once

namespace tolvane::ReturnPressesButtons {

// Return and Enter press the focused button, as Space does: Linux desktops activate a focused
// button with either key. The focused button takes the key before any Return shortcut of its
// window (such as the Quick Panel's Replace). Installed once for the whole application.
void install();

} // namespace tolvane::ReturnPressesButtons
