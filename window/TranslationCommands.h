#pragma once

#include <functional>

namespace tolvane {

// The keyboard commands of a translation view: Shift+Ctrl+X, Ctrl+1, Ctrl+2 and Shift+Ctrl+C.
enum class PanelKeyCommand { swap, chooseSource, chooseTarget, copyTranslation };

// What the main window's view offers the Translation menu, recomputed whenever the view changes.
struct TranslationCommands {
    bool canSwap = false;
    bool canChooseLanguage = false;
    bool canCopy = false;
    std::function<void(PanelKeyCommand)> perform;
};

} // namespace tolvane
