#pragma once

namespace tolvane {

// Hands the memory the program has freed back to the system, a moment after the last call. The C
// library keeps freed memory for later use; after a megabyte of text and its layout are dropped,
// that would leave the process tens of megabytes larger than it needs, for as long as it runs.
// Costs a walk over the heap: call it after dropping something large, not after every change. Call
// it on the main thread.
void returnFreedMemorySoon();

} // namespace tolvane
