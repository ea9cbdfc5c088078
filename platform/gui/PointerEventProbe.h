#pragma once

#include "platform/Clock.h"

#include <functional>
#include <optional>

class QWidget;

namespace tolvane {

// Tells whether the action being handled came from the pointer (a left button press or release)
// rather than the keyboard. Qt has no "current event", so the probe watches the application's input
// events from the moment it is made: make it before the first click.
std::function<bool()> livePointerEventProbe();

// The last left-button press or release, while no key has come since: the window it went to and
// how long ago it came.
struct PointerClick {
    const QWidget* window = nullptr;
    Duration age{};
};
std::function<std::optional<PointerClick>()> livePointerClickProbe();

} // namespace tolvane
