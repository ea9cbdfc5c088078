#pragma once

#include "platform/Announcer.h"

namespace tolvane {

// Speaks through the desktop's screen reader: each message appears as a notification of the
// application on the accessibility bus, which Orca reads out ("notification Saved.").
Announcer liveAnnouncer();

} // namespace tolvane
