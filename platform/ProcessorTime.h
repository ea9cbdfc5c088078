#pragma once

#include "platform/Clock.h"

#include <QtGlobal>

namespace tolvane {

// The processor time the process `pid` has used so far, as the kernel accounts it; zero for a
// process that is gone or not ours to read.
Duration processorTimeOf(qint64 pid);

} // namespace tolvane
