#pragma once

#include "core/LanguageMenuModel.h"

#include <QWidget>

#include <functional>

namespace tolvane {

// Pops up a language menu at a picker for Ctrl+1 and Ctrl+2. Tests record the presentation instead.
struct LanguageMenuPresenter {
    using Select = std::function<void(const TranslationLanguage&)>;
    using Completion = std::function<void()>;

    std::function<void(LanguageMenuModel::Side, const LanguageMenuModel&, QWidget* anchor, Select,
                       Completion)>
        present;

    // Opens the menu just below the anchor's label, and runs
    // the completion once the menu has closed; the manage line runs `manageLanguages`.
    static LanguageMenuPresenter live(std::function<void()> manageLanguages);
};

} // namespace tolvane
