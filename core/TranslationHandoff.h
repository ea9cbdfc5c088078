#pragma once

#include "core/NotReadyCheck.h"
#include "core/TranslationDirection.h"
#include "core/TranslationPhase.h"

#include <QString>

#include <optional>

namespace tolvane {

// The Quick Panel's work carried over to the main window.
struct TranslationHandoff {
    QString source; // the editor's text, untrimmed
    TranslationDirection direction;
    TranslationPhase phase; // carried only while it still describes `source`; otherwise idle
    std::optional<NotReadyCheck> notReadyCheck;

    // The main window has to translate: nothing finished came along, and there is text.
    bool needsTranslation() const;
};

} // namespace tolvane
