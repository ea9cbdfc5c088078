#pragma once

#include "platform/Clipboard.h"

namespace tolvane {

// The system clipboard (QClipboard). Every write is read back, since the X11 clipboard can lose
// ownership to another client at once or never take it (no display connection).
Clipboard liveClipboard();

} // namespace tolvane
