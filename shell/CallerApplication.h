#pragma once

#include "platform/DesktopEntries.h"
#include "platform/X11Desktop.h"

#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

// How the desktop names the application of a window: the name of its desktop entry where one
// matches the window's class, else the class itself. Nothing for Tolvane's own windows: the panel
// never says it was called from Tolvane.
std::optional<QString> applicationName(const DesktopWindow& window, DesktopEntries& entries = DesktopEntries::shared());

// The name of the application behind a process that called Tolvane: the application (as above) of
// the nearest process, from the caller up through its parents, that owns a window (a command run
// from an editor or a terminal names that editor or terminal); otherwise the caller's own
// executable name, unless the caller is Tolvane itself or its command-line client. The walk stays
// within the user's own processes. Never the window that happens to be in front.
std::optional<QString> callerApplicationName(qint64 pid, const QList<DesktopWindow>& windows,
                                             DesktopEntries& entries = DesktopEntries::shared());

} // namespace tolvane
