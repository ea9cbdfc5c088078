#pragma once

namespace tolvane {

// Xlib ends the process on any protocol error (BadWindow when a window vanished between two
// requests, BadAccess when another client holds a key grab) unless a handler says otherwise. This
// one reports the error and lets the program go on; each request's caller already copes with an
// empty answer.
void installX11ErrorHandler();

} // namespace tolvane
