#pragma once

#include "platform/KeyCombination.h"

#include <functional>

namespace tolvane {

// The system side of the global shortcut: grabs a combination for the whole desktop and says when
// it is released. `X11HotKeys` is the live one; tests hand in their own.
class HotKeyGrabber {
public:
    virtual ~HotKeyGrabber() = default;

    // False when the system refuses, for example because another client holds the combination.
    virtual bool grab(const KeyCombination& combination) = 0;
    virtual void ungrab(const KeyCombination& combination) = 0;
    // Whether the combination is held right now; a keymap change can take a grab away.
    virtual bool isGrabbed(const KeyCombination& combination) const = 0;

    // Runs on the main thread when a grabbed combination is released.
    std::function<void(const KeyCombination&)> onRelease;
    // Runs on the main thread when a grabbed combination is pressed, ahead of its release.
    std::function<void(const KeyCombination&)> onPress;
    // Runs when grabs were taken again after a keymap change, some of them perhaps refused.
    std::function<void()> onGrabsChanged;
};

} // namespace tolvane
