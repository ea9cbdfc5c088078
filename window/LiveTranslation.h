#pragma once

#include "core/TranslationDependencies.h"

// What a translation view's request flow reaches of the machine when the application runs: the
// Apertium engine, the screen reader and the clock. Tests build their own instead.
namespace tolvane::LiveTranslation {

TranslationDependencies dependencies();

} // namespace tolvane::LiveTranslation
