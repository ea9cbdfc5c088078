#pragma once

#include <QtGlobal>

class QWindow;

namespace tolvane::DesktopWindows {

// The window manager's view of top-level windows (EWMH). Every call does nothing, or answers 0,
// away from an X11 display or under a window manager that does not keep the property.

// The active window (`_NET_ACTIVE_WINDOW`), 0 when none is known.
quint32 activeWindow();
// Asks the window manager to activate `window`, as a pager would, so that focus-stealing
// prevention lets it through.
void activate(quint32 window);
// Keeps `window` on every virtual desktop; works before and after it is mapped.
void showOnAllDesktops(QWindow* window);

} // namespace tolvane::DesktopWindows
