#pragma once

class QWidget;

namespace tolvane::AccessibleWindow {

// Screen readers announce a window by its role and name: a plain top-level widget would be a nameless
// "filler". A frame is an application window (the main window, the settings); a dialog is a window
// that serves one task and goes away (the Quick Panel, the guide). The name spoken is the window's
// title unless an accessible name is set.
void declareFrame(QWidget& window);
void declareDialog(QWidget& window);

} // namespace tolvane::AccessibleWindow
