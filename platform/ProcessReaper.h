#pragma once

class QProcess;

namespace tolvane {

// Ends a child without waiting for it: it is killed, and `process` is deleted from the event loop
// once the child is reaped (the call may come from inside one of the process's own signals). What
// is still waiting when the application object goes is reaped and deleted then, so no QProcess
// outlives it. `process` must have no parent; its connections are cut.
void endProcess(QProcess* process);

} // namespace tolvane
