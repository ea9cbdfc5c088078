#include "core/TranslationHandoff.h"

namespace tolvane {

bool TranslationHandoff::needsTranslation() const {
    return phase == TranslationPhase::idle() && !source.trimmed().isEmpty();
}

} // namespace tolvane
