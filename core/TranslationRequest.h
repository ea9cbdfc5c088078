#pragma once

#include <QString>

#include <optional>

namespace tolvane {

// One request to translate: the text, trimmed at both ends, and the pair's identifiers.
struct TranslationRequest {
    QString sourceText;
    QString sourceLanguage;
    QString targetLanguage;

    // Nothing when the text is only white space and line breaks; inner ones stay.
    static std::optional<TranslationRequest> make(const QString& sourceText, QString sourceLanguage,
                                                  QString targetLanguage);

    bool operator==(const TranslationRequest&) const = default;
};

// The request counter of one translation view.
struct TranslationRequestLifecycle {
    qint64 revision = 0;                  // the newest request the view asked for
    std::optional<qint64> activeRevision; // the request now running, if any

    bool isCurrent(qint64 requestRevision) const {
        return activeRevision == requestRevision && revision == requestRevision;
    }

    bool operator==(const TranslationRequestLifecycle&) const = default;
};

} // namespace tolvane
