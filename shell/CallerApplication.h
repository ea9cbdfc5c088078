#pragma once

#include "platform/X11Desktop.h"

#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

// The name of the application behind a process that called Tolvane: the window class of the
// nearest process, from the caller up through its parents, that owns a window (a command run
// from an editor or a terminal names that editor or terminal); otherwise the caller's own
// executable name, unless the caller is Tolvane's own command-line client. The walk stays within
// the user's own processes. Never the window that happens to be in front.
std::optional<QString> callerApplicationName(qint64 pid, const QList<DesktopWindow>& windows);

} // namespace tolvane
