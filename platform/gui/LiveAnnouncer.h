#pragma once

#include "platform/Announcer.h"

namespace tolvane {

// Qt 6.4 has no announcement event on AT-SPI and its bridge ignores Alert events, so the live
// announcer renames an invisible status object; screen readers that follow name changes of
// live-region-like objects (Orca does for status bars) speak the new text.
Announcer liveAnnouncer();

} // namespace tolvane
