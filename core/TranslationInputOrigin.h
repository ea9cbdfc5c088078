#pragma once

namespace tolvane {

// Why the source text last changed. Typing waits for a pause before translating; a paste (or text
// the application puts in) and a language change translate at once.
enum class TranslationInputOrigin { typing, paste, languageChange };

} // namespace tolvane
