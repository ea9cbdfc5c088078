#pragma once

#include "core/Diagnostics.h"
#include "platform/CancellationToken.h"
#include "platform/TranslationService.h"

#include <QCoroTask>
#include <QString>

#include <functional>

// Carries one request through a translation session: prepare the pair, check that it is available,
// translate. Every result, cancellation and error ends as exactly one outcome; nothing is thrown.
namespace tolvane::TranslationOperation {

class Outcome {
public:
    enum class Kind {
        translated,          // text()
        preparationFailed,   // failureCode(): preparing or checking availability failed
        failed,              // failureCode(): translating failed
        needsPreparation,    // supported, but the language data is not installed
        unsupported,         // the pair cannot be translated here
        cancelled,           // the running task was cancelled while the request was current
        obsolete,            // a newer request took over; drop the result
        availabilityUnknown, // the engine could not say whether the pair is available
    };

    static Outcome translated(QString text) { return {Kind::translated, std::move(text), {}}; }
    static Outcome preparationFailed(TranslationFailureCode code) {
        return {Kind::preparationFailed, {}, std::move(code)};
    }
    static Outcome failed(TranslationFailureCode code) { return {Kind::failed, {}, std::move(code)}; }
    static Outcome needsPreparation() { return {Kind::needsPreparation, {}, {}}; }
    static Outcome unsupported() { return {Kind::unsupported, {}, {}}; }
    static Outcome cancelled() { return {Kind::cancelled, {}, {}}; }
    static Outcome obsolete() { return {Kind::obsolete, {}, {}}; }
    static Outcome availabilityUnknown() { return {Kind::availabilityUnknown, {}, {}}; }

    Kind kind() const { return m_kind; }
    const QString& text() const { return m_text; }
    const TranslationFailureCode& failureCode() const { return m_failureCode; }

    friend bool operator==(const Outcome& a, const Outcome& b);

private:
    Outcome(Kind kind, QString text, TranslationFailureCode failureCode)
        : m_kind(kind), m_text(std::move(text)), m_failureCode(std::move(failureCode)) {}

    Kind m_kind;
    QString m_text;
    TranslationFailureCode m_failureCode;
};

// `isCurrent` is asked afresh after every wait, since the view may start a newer request meanwhile;
// `onStart` runs at most once, just before translating. `token` belongs to the task running the
// operation.
QCoro::Task<Outcome> run(std::function<bool()> isCurrent, std::function<void()> onStart,
                         TranslationSession& preparingSession,
                         std::function<QCoro::Task<AvailabilityStatus>()> checkAvailability,
                         TranslationSession& translatingSession, QString text, CancellationToken token);

} // namespace tolvane::TranslationOperation
