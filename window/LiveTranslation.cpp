#include "window/LiveTranslation.h"

#include "platform/ApertiumTranslationEngine.h"
#include "platform/gui/LiveAnnouncer.h"

namespace tolvane::LiveTranslation {

TranslationDependencies dependencies() {
    TranslationDependencies result;
    result.availability = [](TranslationDirection direction) {
        return TranslationEngine::shared().status(direction.source.rawValue, direction.target.rawValue);
    };
    result.now = [] { return QDateTime::currentDateTime(); };
    result.announce = [announcer = liveAnnouncer()](const QString& text) { announcer.announce(text, 50); };
    result.openSession = [](TranslationDirection direction) -> std::shared_ptr<TranslationSession> {
        return TranslationEngine::shared().makeSession(direction.source.rawValue, direction.target.rawValue);
    };
    return result;
}

} // namespace tolvane::LiveTranslation
