/*
 * Runs one translation request as a coroutine: it prepares the pair, checks availability, then
 * translates, and turns whatever happens into a single Outcome. After each wait it asks the token
 * and isCurrent again, because either may have changed while it was suspended. Errors from both
 * sessions go through outcomeOfError, where the phase decides which kind of failure is reported.
 */
#include "core/TranslationOperation.h"

#include "core/UnicodeText.h"

namespace tolvane::TranslationOperation {

namespace {

enum class Phase { prepare, translate };

// What a cancellation of the running task means for this request.
Outcome cancelledOrObsolete(const std::function<bool()>& isCurrent) {
    // Being outdated wins over being cancelled, so a request that is both ends as obsolete.
    return isCurrent() ? Outcome::cancelled() : Outcome::obsolete();
}

Outcome outcomeOfError(const TranslationError& error, Phase phase, const std::function<bool()>& isCurrent,
                       const CancellationToken& token) {
    if (error.isCancellation()) return cancelledOrObsolete(isCurrent);
    // These two checks come before the error's own kind, so an outdated or cancelled request does
    // not report a failure nobody is waiting for.
    if (!isCurrent()) return Outcome::obsolete();
    if (token.isCancelled()) return Outcome::cancelled();
    switch (error.kind) {
    case TranslationError::Kind::unsupportedSourceLanguage:
    case TranslationError::Kind::unsupportedTargetLanguage:
    case TranslationError::Kind::unsupportedLanguagePairing:
        return Outcome::unsupported();
    case TranslationError::Kind::cancelled:
    case TranslationError::Kind::failure:
        break;
    }
    // Only the domain and the code are kept: the message may quote the user's text.
    TranslationFailureCode code{DiagnosticsStore::sanitized(error.domain), error.code};
    return phase == Phase::prepare ? Outcome::preparationFailed(std::move(code))
                                   : Outcome::failed(std::move(code));
}

} // namespace

// Only the payload that belongs to the kind is compared. Translated texts match by canonical
// equivalence, so "é" as U+00E9 equals "e" followed by U+0301.
bool operator==(const Outcome& a, const Outcome& b) {
    if (a.m_kind != b.m_kind) return false;
    switch (a.m_kind) {
    case Outcome::Kind::translated:
        return isCanonicallyEqual(a.m_text, b.m_text);
    case Outcome::Kind::preparationFailed:
    case Outcome::Kind::failed:
        return a.m_failureCode == b.m_failureCode;
    default:
        return true;
    }
}

// The callbacks, text and token are taken by value and live in the coroutine frame across every
// suspension. Both sessions are references, so the caller must keep them alive until the task has
// finished.
QCoro::Task<Outcome> run(std::function<bool()> isCurrent, std::function<void()> onStart,
                         TranslationSession& preparingSession,
                         std::function<QCoro::Task<AvailabilityStatus>()> checkAvailability,
                         TranslationSession& translatingSession, QString text, CancellationToken token) {
    if (token.isCancelled()) co_return cancelledOrObsolete(isCurrent);
    if (!isCurrent()) co_return Outcome::obsolete();

    const auto error = co_await preparingSession.prepareTranslation(token);
    if (error) {
        // A cancellation the task did not ask for (the user dismissed the install) is no failure:
        // the availability check below tells whether the pair is ready.
        if (!error->isCancellation() || token.isCancelled())
            co_return outcomeOfError(*error, Phase::prepare, isCurrent, token);
    }
    if (token.isCancelled()) co_return cancelledOrObsolete(isCurrent);
    if (!isCurrent()) co_return Outcome::obsolete();

    const AvailabilityStatus status = co_await checkAvailability();
    if (token.isCancelled()) co_return cancelledOrObsolete(isCurrent);
    if (!isCurrent()) co_return Outcome::obsolete();

    // Only an installed pair goes on to translation; the other states end here, before onStart has
    // run.
    switch (status) {
    case AvailabilityStatus::installed:
        break;
    case AvailabilityStatus::supported:
        co_return Outcome::needsPreparation();
    case AvailabilityStatus::unsupported:
        co_return Outcome::unsupported();
    case AvailabilityStatus::unknown:
        co_return Outcome::availabilityUnknown();
    }

    onStart();
    const TranslationResponse response = co_await translatingSession.translate(text, token);
    if (const auto* error = std::get_if<TranslationError>(&response))
        co_return outcomeOfError(*error, Phase::translate, isCurrent, token);
    // A translation that arrived after a cancellation or a newer request is dropped, even though
    // it succeeded.
    if (token.isCancelled()) co_return cancelledOrObsolete(isCurrent);
    co_return isCurrent() ? Outcome::translated(std::get<QString>(response)) : Outcome::obsolete();
}

} // namespace tolvane::TranslationOperation
