#include "core/TranslationRequest.h"

namespace tolvane {

std::optional<TranslationRequest> TranslationRequest::make(const QString& sourceText, QString sourceLanguage,
                                                           QString targetLanguage) {
    // trimmed() strips Unicode white space, line and paragraph separators and NEL alike.
    QString text = sourceText.trimmed();
    if (text.isEmpty()) return std::nullopt;
    return TranslationRequest{std::move(text), std::move(sourceLanguage), std::move(targetLanguage)};
}

} // namespace tolvane
