#pragma once

#include "platform/CancellationToken.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>

// What the translation core relies on of the on-device translation engine. The live forms run
// Apertium language pairs; tests hand in fakes.
namespace tolvane {

// Whether a pair can be translated here: `installed` now, `supported` once its package is
// installed, `unsupported` never. `unknown` when the answer could not be had.
enum class AvailabilityStatus { installed, supported, unsupported, unknown };

struct TranslationError {
    enum class Kind {
        cancelled,
        unsupportedSourceLanguage,
        unsupportedTargetLanguage,
        unsupportedLanguagePairing,
        failure, // any other error: only `domain` and `code` are meant for callers
    };

    Kind kind = Kind::failure;
    QString domain;
    qint64 code = 0;
    QString message; // for developers; never shown in diagnostics

    bool isCancellation() const { return kind == Kind::cancelled; }
};

// The translation of a text, or the error that prevented it.
using TranslationResponse = std::variant<QString, TranslationError>;

// How far the preparation of a pair has come, for the view to show while it runs.
struct PreparationProgress {
    QString package;            // the distribution package that brings the pair
    std::optional<int> percent; // of the whole installation, when known
    QString fetching;           // the package being downloaded now, when any
    bool operator==(const PreparationProgress&) const = default;
};
using PreparationReporter = std::function<void(const PreparationProgress&)>;

// Translates between one source and one target language.
class TranslationSession {
public:
    virtual ~TranslationSession() = default;

    // Makes the pair ready, installing its language data when needed; nothing on success.
    virtual QCoro::Task<std::optional<TranslationError>> prepareTranslation(CancellationToken token) = 0;
    // A cancelled request ends at once with a `cancelled` error.
    virtual QCoro::Task<TranslationResponse> translate(QString text, CancellationToken token) = 0;
};

// Which languages and pairs the engine offers. Identifiers are BCP 47 language tags.
class LanguageAvailability {
public:
    virtual ~LanguageAvailability() = default;

    // Every language of a pair that is installed or that the distribution offers.
    virtual QCoro::Task<QStringList> supportedLanguages() = 0;
    // Without a target: whether the source language takes part in any pair.
    virtual QCoro::Task<AvailabilityStatus> status(QString source, std::optional<QString> target) = 0;
};

} // namespace tolvane
