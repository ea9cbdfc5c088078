#include "core/TranslationHandoffRouter.h"

#include "core/NotificationCenter.h"

namespace tolvane {

TranslationHandoffRouter& TranslationHandoffRouter::shared() {
    static TranslationHandoffRouter router;
    return router;
}

bool TranslationHandoffRouter::handOff(TranslationHandoff handoff) {
    if (!openMainWindow) return false;
    // Stored before the window opens, so the view finds it whether it appears first or hears the
    // notification first; whichever comes first takes it.
    std::optional<TranslationHandoff> replaced = std::exchange(pending, std::move(handoff));
    if (!openMainWindow()) {
        // Nobody would take it: the Quick Panel keeps its work instead.
        pending = std::move(replaced);
        return false;
    }
    NotificationCenter::shared().post(notificationName::translationHandoff);
    return true;
}

std::optional<TranslationHandoff> TranslationHandoffRouter::takePending() {
    return std::exchange(pending, std::nullopt);
}

} // namespace tolvane
