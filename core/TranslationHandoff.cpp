/*
 * Asks for a translation only when the phase is idle and the source is not blank.
 */
#include "core/TranslationHandoff.h"

#include "core/UnicodeText.h"

namespace tolvane {

bool TranslationHandoff::needsTranslation() const {
    return phase == TranslationPhase::idle() && !isBlank(source);
}

} // namespace tolvane
