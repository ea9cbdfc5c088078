/*
 * Works out what a view shows once its languages are reversed, without touching the view. make()
 * moves the current translation into the editor and asks textIsInLanguage() whether the old source
 * text can serve as the new result; that check weighs confidence, then language code, then script.
 */
#include "core/TranslationSwap.h"

#include "platform/Locale.h"

#include <algorithm>

namespace tolvane {

namespace {

constexpr double kMinimumConfidence = 0.8;
constexpr double kMinimumMargin = 0.2;
// Confidences are whole percentages; 1.0 - 0.8 comes out just below 0.2 in binary, and a margin of
// exactly 0.2 must pass.
constexpr double kTolerance = 1e-9;

// Norwegian text is recognised as "no" or "nb" depending on the recogniser; both mean Bokmål here.
std::optional<QString> comparableLanguageCode(const QString& identifier) {
    auto code = locale::languageCode(identifier);
    if (code == QLatin1String("no")) return QStringLiteral("nb");
    return code;
}

} // namespace

TranslationSwap TranslationSwap::make(const QString& sourceText, const TranslationDirection& direction,
                                      const std::optional<SavedTranslation>& currentResult,
                                      const Recognizer& recognize) {
    const TranslationDirection reversed{direction.target, direction.source};
    if (!currentResult) return {sourceText, reversed, std::nullopt};

    std::optional<SavedTranslation> kept;
    if (textIsInLanguage(sourceText, direction.source, recognize)) {
        // The old translation is trimmed as the record's source, while the editor receives it
        // unaltered; the view model's currentResult() trims the editor's text before comparing.
        kept = SavedTranslation::make(reversed, currentResult->result.trimmed(), sourceText);
    }
    return {currentResult->result, reversed, kept};
}

bool TranslationSwap::textIsInLanguage(const QString& text, const TranslationLanguage& language,
                                       const Recognizer& recognize) {
    QList<LanguageHypothesis> hypotheses = recognize(text, 2);
    // The order of the recogniser's answer is not relied on.
    std::stable_sort(hypotheses.begin(), hypotheses.end(),
                     [](const auto& a, const auto& b) { return a.confidence > b.confidence; });
    if (hypotheses.isEmpty()) return false;

    const double top = hypotheses[0].confidence;
    if (top < kMinimumConfidence - kTolerance) return false;
    // A single guess has its whole confidence as margin. With two, 0.9 against 0.75 leaves 0.15
    // and fails.
    const double margin = hypotheses.size() > 1 ? top - hypotheses[1].confidence : top;
    if (margin < kMinimumMargin - kTolerance) return false;

    const QString& detected = hypotheses[0].language;
    const auto detectedCode = comparableLanguageCode(detected);
    const auto expectedCode = comparableLanguageCode(language.rawValue);
    if (!detectedCode || !expectedCode || *detectedCode != *expectedCode) return false;

    const auto detectedScript = locale::scriptCode(detected);
    const auto expectedScript = locale::scriptCode(language.rawValue);
    // A script missing on either side does not count as a mismatch.
    if (detectedScript && expectedScript) return *detectedScript == *expectedScript;
    return true;
}

} // namespace tolvane
