#pragma once

#include "core/LanguageMenuModel.h"

#include <QMenu>

#include <functional>

namespace tolvane {

// Fills `menu` with the lines of `model`: a checkable action per language (ticked for the side's
// own), the "Other Languages" submenu, the loading line and "Manage Translation Languages…".
void fillLanguageMenu(QMenu& menu, const LanguageMenuModel& model,
                      const std::function<void(const TranslationLanguage&)>& select,
                      const std::function<void()>& manageLanguages);

} // namespace tolvane
