#pragma once

#include "core/SavedTranslation.h"
#include "core/TranslationDirection.h"
#include "platform/LanguageRecognition.h"

#include <QString>

#include <functional>
#include <optional>

namespace tolvane {

// What a translation view shows after its languages are swapped.
struct TranslationSwap {
    using Recognizer = std::function<QList<LanguageHypothesis>(const QString& text, int maximum)>;

    QString source;                         // the editor's text
    TranslationDirection direction;         // the reversed pair
    std::optional<SavedTranslation> result; // shown at once; nothing when the view translates again

    // With a current result the translation moves into the editor; when the old source text is
    // clearly in the old source language it becomes the new translation and nothing is translated.
    static TranslationSwap make(const QString& sourceText, const TranslationDirection& direction,
                                const std::optional<SavedTranslation>& currentResult,
                                const Recognizer& recognize = recognizeLanguages);

    // Whether `text` is confidently written in `language`: the likeliest language at least 0.8 and
    // at least 0.2 ahead of the next, with the same language code (and script, where both name one).
    static bool textIsInLanguage(const QString& text, const TranslationLanguage& language,
                                 const Recognizer& recognize = recognizeLanguages);
};

} // namespace tolvane
