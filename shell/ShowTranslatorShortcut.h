#pragma once

#include "platform/GlobalShortcuts.h"

namespace tolvane {

// The application's one global shortcut: it toggles the Quick Panel. Ctrl+Alt+C until the user
// records another.
inline ShortcutName showTranslatorShortcut() {
    return ShortcutName{QStringLiteral("showTranslator"),
                        KeyCombination{8, KeyCombination::control | KeyCombination::option}};
}

} // namespace tolvane
