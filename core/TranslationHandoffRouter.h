#pragma once

#include "core/TranslationHandoff.h"

#include <functional>
#include <optional>

namespace tolvane {

// Carries a hand-off from the Quick Panel to the main window's view, which may not exist yet: the
// hand-off waits in `pending` until that view comes on screen or hears the notification.
class TranslationHandoffRouter {
public:
    static TranslationHandoffRouter& shared();

    // Opens and activates the main window, false when it could not (its view is gone); installed by
    // the main window's view when it first comes on screen, and empty until then.
    std::function<bool()> openMainWindow;
    std::optional<TranslationHandoff> pending;

    // False, doing nothing, while no opener is installed or the main window cannot be opened.
    // Otherwise stores the hand-off (replacing one not yet taken), opens the main window and posts
    // "tolvane.translationHandoff".
    bool handOff(TranslationHandoff handoff);
    // The pending hand-off, leaving none.
    std::optional<TranslationHandoff> takePending();
};

} // namespace tolvane
