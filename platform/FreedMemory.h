#pragma once

namespace tolvane {

// Keeps the memory the program frees for its own next use. By itself the C library hands a freed
// block of more than a few hundred kilobytes back to the system at once, and the free top of its
// heap too; the next large block then arrives as fresh pages, each one a page fault. On a virtual
// machine a page fault can take 30 to 50 microseconds, some 10 ms a megabyte: a launch followed by
// a save of a large library (some 30 MB of buffers) took several times the cost of each alone,
// every buffer of the save faulted in anew. What is kept goes back once the program is quiet
// (`returnFreedMemorySoon`). Call it first thing in `main`.
void keepFreedMemoryForReuse();

// Hands the memory the program has freed back to the system, a moment after the last call. The C
// library keeps freed memory for later use; after a megabyte of text and its layout are dropped,
// that would leave the process tens of megabytes larger than it needs, for as long as it runs.
// Costs a walk over the heap: call it after dropping something large, not after every change. Call
// it on the main thread.
void returnFreedMemorySoon();

} // namespace tolvane
