/*
 * Combines the shared translation engine and the live announcer into the dependencies a
 * translation view runs on.
 */
#include "window/LiveTranslation.h"

#include "platform/ApertiumTranslationEngine.h"
#include "platform/gui/LiveAnnouncer.h"

namespace tolvane::LiveTranslation {

TranslationDependencies dependencies() {
    return TranslationDependencies::live(TranslationEngine::shared(), liveAnnouncer());
}

} // namespace tolvane::LiveTranslation
