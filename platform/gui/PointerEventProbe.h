#pragma once

#include <functional>

namespace tolvane {

// Tells whether the action being handled came from the pointer (a left button press or release)
// rather than the keyboard. Qt has no "current event", so the probe watches the application's input
// events from the moment it is made: make it before the first click.
std::function<bool()> livePointerEventProbe();

} // namespace tolvane
