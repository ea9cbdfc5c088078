// The request flow of a translation view: input bookkeeping, the debounce, the start of a request
// with its availability check, the session run and the application of its outcome.
#include "core/PreparationStatus.h"
#include "core/TranslationSwap.h"
#include "core/TranslationViewModel.h"
#include "core/UnicodeText.h"
#include "platform/Locale.h"

#include <QLocale>
#include <QPointer>
#include <QTimeZone>

namespace tolvane {

namespace {

const QString checkingSupport = QStringLiteral("Checking language support…");
const QString translatingOnDevice = QStringLiteral("Translating on-device…");
const QString availabilityFailure = QStringLiteral("Couldn’t check language availability.");

} // namespace

// Every change of text or pair comes through here before the new values are set. The raised
// revision marks a running request as outdated, and the time is what scheduleTranslation counts
// from. Callers that want translation suspended must set the flag afterwards, since it is cleared
// here.
void TranslationViewModel::noteInputChanged() {
    m_clipboardNeedsText = false;
    clearSuccessFeedback();
    m_automaticTranslationSuspended = false;
    m_lifecycle.revision += 1;
    m_lastInputChange = m_clock.now();
    m_debounceTask.cancel();
    // A translation under way is of no use any more: the engine drops it rather than make the
    // newer input wait for it (a long paste may take seconds). A preparation runs on.
    if (m_lifecycle.activeRevision && m_translatingRevision == m_lifecycle.activeRevision)
        m_translationRun.cancel();
    stateChanged();
}

// At most one wait exists, as the old one is cancelled even if no new one follows. The wait may
// end while another request is running: startTranslation then returns at once, and finishRequest
// schedules again for the newer input.
void TranslationViewModel::scheduleTranslation() {
    m_debounceTask.cancel();
    if (m_isComposing || m_automaticTranslationSuspended || isBlank(m_sourceText) ||
        currentResult())
        return;
    // Counted from the last input change, so a schedule made when a long request finishes fires at
    // once if the user stopped typing long enough ago.
    const Instant deadline =
        m_lastInputChange +
        (m_inputOrigin == TranslationInputOrigin::typing ? debounceDelay : Duration::zero());
    QPointer<TranslationViewModel> self(this);
    m_debounceTask = startTask([self, deadline](CancellationToken token) -> QCoro::Task<> {
        if (self) co_await self->debounceWait(deadline, token);
    });
}

QCoro::Task<> TranslationViewModel::debounceWait(Instant deadline, CancellationToken token) {
    QPointer<TranslationViewModel> self(this);
    const bool slept = co_await m_clock.sleepUntil(deadline, token);
    if (!slept || !self || token.isCancelled()) co_return;
    // Passes true because this coroutine runs inside m_debounceTask: cancelling that task here
    // would cancel the token the new request is about to use.
    co_await startTranslation(true, std::nullopt, token);
}

// First half of a request: it claims the single slot, asks whether the pair is available, then
// either ends the request or gives it to handOver. While the view lives, each path after the claim
// must lead to finishRequest, directly or through applyOutcome. A slot left taken would make later
// calls return at the guard.
QCoro::Task<> TranslationViewModel::startTranslation(bool keepDebounce,
                                                     std::optional<PreparationRequest> mode,
                                                     CancellationToken token) {
    QPointer<TranslationViewModel> self(this);
    if (!keepDebounce) {
        m_debounceTask.cancel();
    }
    // One request at a time: the running request's finish brings the newer input on.
    if (m_lifecycle.activeRevision || m_isComposing) co_return;

    // Copied because the user may choose another pair while the check is awaited.
    const TranslationDirection direction = m_direction;
    const auto request =
        TranslationRequest::make(m_sourceText, locale::minimalIdentifier(direction.source.rawValue),
                                 locale::minimalIdentifier(direction.target.rawValue));
    // No slot has been claimed yet, so this exit needs no finishRequest.
    if (!request) {
        m_phase = TranslationPhase::idle();
        stateChanged();
        co_return;
    }

    const qint64 revision = m_lifecycle.revision;
    // Claimed before the first co_await, so a second start that comes in during the check finds
    // the slot taken.
    m_lifecycle.activeRevision = revision;
    m_workingRevision = revision;
    m_status.clear();
    m_preparationStatus.clear();
    // applyOutcome uses this name in its advice on installing by hand, so one left from an earlier
    // request must not remain.
    m_preparingPackage.clear();
    m_phase = mode ? TranslationPhase::checkingPreparation() : TranslationPhase::working(checkingSupport);
    stateChanged();

    const AvailabilityStatus status = co_await checkAvailability(direction, token);
    if (!self) co_return;
    stateChanged();
    // Asked before the token, because newer input often does both: noteInputChanged raises the
    // revision and cancels the debounce task whose token this may be. With the tests the other way
    // round, the old request would put idle over the phase the newer input has set and record a
    // cancellation.
    if (!isCurrent(revision)) {
        // Newer input took over; it set the phase, and this answer leaves no trace.
        finishRequest(revision);
        co_return;
    }
    // Reached when the input is unchanged but the task was stopped, as when disappear cancels the
    // debounce during the check. The view returns to idle without a message.
    if (token.isCancelled()) {
        recordDiagnostic(DiagnosticOutcome::translationCancelled, direction);
        m_phase = TranslationPhase::idle();
        finishRequest(revision);
        co_return;
    }
    // The branches that call handOver leave the slot taken, since the request goes on; the others
    // end it here.
    switch (status) {
    case AvailabilityStatus::installed:
        handOver(*request, direction, revision, mode, status);
        break;
    case AvailabilityStatus::supported:
        // The pair can be had but is not ready. Only a retry with a mode goes on to prepare it; a
        // request started by typing stops and shows needsPreparation, which retryTranslation later
        // turns into the prepare mode.
        if (mode) {
            handOver(*request, direction, revision, mode, status);
        } else {
            recordDiagnostic(DiagnosticOutcome::needsPreparation, direction);
            m_phase = TranslationPhase::needsPreparation();
            finishRequest(revision);
        }
        break;
    case AvailabilityStatus::unsupported:
        recordDiagnostic(DiagnosticOutcome::unsupportedPair, direction);
        m_phase = TranslationPhase::unsupported();
        finishRequest(revision);
        break;
    case AvailabilityStatus::unknown:
        recordDiagnostic(DiagnosticOutcome::availabilityUnknown, direction);
        m_phase = TranslationPhase::failure(availabilityFailure);
        announce(availabilityFailure);
        finishRequest(revision);
        break;
    }
}

// Without an availability function the answer is unknown, which the caller shows as a failed check
// and not as an unsupported pair. Both parameters are taken by value, so they live in the
// coroutine's frame during the wait.
QCoro::Task<AvailabilityStatus> TranslationViewModel::checkAvailability(TranslationDirection direction,
                                                                        CancellationToken token) {
    if (!m_dependencies.availability) co_return AvailabilityStatus::unknown;
    const AvailabilityStatus status =
        co_await m_dependencies.availability(std::move(direction), std::move(token));
    co_return status;
}

void TranslationViewModel::showPreparationProgress(const PreparationProgress& progress) {
    // Kept beyond the display: if the preparation fails, applyOutcome names this package in its
    // advice.
    m_preparingPackage = progress.package;
    m_preparationStatus = PreparationStatus::progressText(progress);
    stateChanged();
}

// Frees the slot if this revision still holds it, so a second call does nothing. Say request 7 is
// running and an edit has made the revision 8: finishing 7 empties the slot, sees that 7 is not 8
// and schedules the newer text. The slot is emptied first because startTranslation refuses to run
// while it is taken.
void TranslationViewModel::finishRequest(qint64 revision) {
    if (m_lifecycle.activeRevision != revision) return;
    m_lifecycle.activeRevision.reset();
    if (m_lifecycle.revision != revision) scheduleTranslation();
    stateChanged();
}

// Second half of a request. It stores what the session run needs in the pending fields and starts
// that run as a task of its own; the slot stays taken until applyOutcome finishes the request.
void TranslationViewModel::handOver(const TranslationRequest& request, const TranslationDirection& direction,
                                    qint64 revision, std::optional<PreparationRequest> mode,
                                    AvailabilityStatus status) {
    m_pendingRequest = request;
    m_pendingDirection = direction;
    m_pendingRevision = revision;
    m_pendingCheckAgain = mode == PreparationRequest::checkAgain;
    // A pair that is merely supported shows the preparation until showTranslating changes the
    // phase; an installed pair shows the translation at once.
    m_phase = status == AvailabilityStatus::supported ? TranslationPhase::checkingPreparation()
                                                      : TranslationPhase::working(translatingOnDevice);
    stateChanged();

    QPointer<TranslationViewModel> self(this);
    // An injected session takes the place of the engine. It gets no token, so cancelling
    // m_translationRun does not reach it.
    if (m_dependencies.session) {
        startTask([self](CancellationToken) -> QCoro::Task<> {
            if (self) co_await self->runInjectedSession();
        });
        return;
    }
    // The generation makes a repeated run differ from the last one although the pair is the same:
    // the first run for a pair has 0, the next 1, and a change of pair starts at 0 again.
    if (m_configuration && m_configuration->direction == direction) {
        m_configuration->generation += 1;
    } else {
        m_configuration = Configuration{direction, 0};
    }
    // Every new or renewed configuration runs the pending request with a fresh session. The run's
    // token is not the task's own: a task cancelled before it starts never runs, and a request
    // whose run never ends would keep the view from translating again.
    m_translationRun.cancel();
    // The former run keeps the token just cancelled, so this run needs one of its own.
    m_translationRun = CancellationToken();
    // Progress may still arrive after newer input or after the view is gone; the revision and the
    // pointer keep it from being shown then.
    const PreparationReporter progress = [self, revision](const PreparationProgress& now) {
        if (self && self->isCurrent(revision)) self->showPreparationProgress(now);
    };
    auto session = m_dependencies.openSession ? m_dependencies.openSession(direction, progress) : nullptr;
    // Started even when no session could be opened, because runTranslationTask then ends the
    // request with a failure and frees the slot.
    startTask([self, session, token = m_translationRun](CancellationToken) -> QCoro::Task<> {
        if (self) co_await self->runTranslationTask(session, token);
    });
}

QCoro::Task<> TranslationViewModel::runTranslationTask(std::shared_ptr<TranslationSession> session,
                                                       CancellationToken token) {
    if (!m_pendingRequest) co_return;
    // Copied before the wait, since a later handOver overwrites the pending fields while this run
    // still needs its own values to report its outcome.
    const TranslationRequest request = *m_pendingRequest;
    const TranslationDirection direction = m_pendingDirection;
    const qint64 revision = m_pendingRevision;
    QPointer<TranslationViewModel> self(this);

    if (!session) {
        // Without an engine nothing can be translated; the request still ends, so the view goes on.
        applyOutcome(TranslationOperation::Outcome::failed(
                         TranslationFailureCode{DiagnosticsStore::sanitized(QStringLiteral("Tolvane")), 0}),
                     revision, direction, request);
        co_return;
    }
    // Named, not temporaries: GCC 12 destroys temporary arguments of a coroutine call twice.
    const std::function<bool()> stillCurrent = [self, revision] { return self && self->isCurrent(revision); };
    // Called when the translation itself begins. It ends the preparation display and, through
    // showTranslating, lets newer input cancel the run from then on.
    const std::function<void()> onStart = [self, revision] {
        if (self && self->isCurrent(revision)) self->showTranslating();
    };
    const std::function<QCoro::Task<AvailabilityStatus>()> availability = [this, direction, token] {
        return checkAvailability(direction, token);
    };
    // The session goes in by reference; this coroutine's own shared pointer keeps it alive until
    // the run has ended.
    const TranslationOperation::Outcome outcome = co_await TranslationOperation::run(
        stillCurrent, onStart, *session, availability, *session, request.sourceText, token);
    if (!self) co_return;
    applyOutcome(outcome, revision, direction, request);
}

// Like runTranslationTask, it copies the pending fields before waiting and ends in applyOutcome,
// so an injected outcome is treated the same way. The session receives just the direction.
QCoro::Task<> TranslationViewModel::runInjectedSession() {
    if (!m_pendingRequest) co_return;
    const TranslationRequest request = *m_pendingRequest;
    const TranslationDirection direction = m_pendingDirection;
    const qint64 revision = m_pendingRevision;
    QPointer<TranslationViewModel> self(this);
    const TranslationOperation::Outcome outcome = co_await m_dependencies.session(direction);
    if (!self) co_return;
    applyOutcome(outcome, revision, direction, request);
}

void TranslationViewModel::showTranslating() {
    // noteInputChanged compares this with the active revision. Until they match, the run counts as
    // a preparation and newer input lets it go on; once both are 7, say, the next edit cancels it.
    m_translatingRevision = m_lifecycle.activeRevision;
    m_phase = TranslationPhase::working(translatingOnDevice);
    stateChanged();
}

// Both kinds of session run end here. An outcome for older input changes no phase and records
// nothing, yet finishRequest still has to run, because it frees the slot and brings the newer
// input on.
void TranslationViewModel::applyOutcome(const TranslationOperation::Outcome& outcome, qint64 revision,
                                        const TranslationDirection& direction,
                                        const TranslationRequest& request) {
    using Kind = TranslationOperation::Outcome::Kind;
    if (isCurrent(revision)) {
        m_preparationStatus.clear();
        switch (outcome.kind()) {
        case Kind::translated: {
            // Built from the request's own text and pair, so source and translation belong
            // together whatever the view's fields hold.
            const SavedTranslation translation =
                SavedTranslation::make(direction, request.sourceText, outcome.text());
            m_retainedResult = translation;
            m_phase = TranslationPhase::success(translation);
            recordDiagnostic(DiagnosticOutcome::translationSucceeded, direction);
            break;
        }
        case Kind::preparationFailed: {
            recordDiagnostic(DiagnosticOutcome::translationFailed, direction, outcome.failureCode());
            // Where Tolvane could not even ask the package manager, trying again cannot help: the
            // user learns what to install by hand instead.
            const auto byHand =
                PreparationStatus::installByHandText(outcome.failureCode(), m_preparingPackage);
            // Without advice on installing by hand the phase carries an empty text, while the
            // announcement falls back to the general sentence.
            m_phase = TranslationPhase::preparationFailed(byHand.value_or(QString()));
            announce(byHand.value_or(QStringLiteral("Couldn’t prepare these languages. Try again or check "
                                                    "language downloads in your package manager.")));
            break;
        }
        case Kind::failed: {
            const QString message = QStringLiteral("Translation couldn’t be completed.");
            recordDiagnostic(DiagnosticOutcome::translationFailed, direction, outcome.failureCode());
            m_phase = TranslationPhase::failure(message);
            announce(message);
            break;
        }
        case Kind::needsPreparation:
            recordDiagnostic(DiagnosticOutcome::needsPreparation, direction);
            // The pair was still not ready when the session ran. The flag tells a first attempt
            // from a check the user asked to repeat.
            markNotReady(m_pendingCheckAgain);
            break;
        case Kind::unsupported:
            recordDiagnostic(DiagnosticOutcome::unsupportedPair, direction);
            m_phase = TranslationPhase::unsupported();
            break;
        // The input is still current, so the user is told, unlike a cancellation during the
        // availability check, which returns to idle silently.
        case Kind::cancelled: {
            const QString message = QStringLiteral("Translation cancelled. Your text is still here.");
            recordDiagnostic(DiagnosticOutcome::translationCancelled, direction);
            m_phase = TranslationPhase::failure(message);
            announce(message);
            break;
        }
        // The phase is left alone, and finishRequest below still ends the request.
        case Kind::obsolete:
            break;
        case Kind::availabilityUnknown:
            recordDiagnostic(DiagnosticOutcome::availabilityUnknown, direction);
            m_phase = TranslationPhase::failure(availabilityFailure);
            announce(availabilityFailure);
            break;
        }
    }
    finishRequest(revision);
    stateChanged();
}

// Notes when the check was made and whether it was a repeated one, for the announcement here and
// for openInMainWindow, which passes the note on with the phase. Without an injected clock the
// system time is used.
void TranslationViewModel::markNotReady(bool repeated) {
    const NotReadyCheck check{repeated,
                              m_dependencies.now ? m_dependencies.now() : QDateTime::currentDateTime()};
    m_notReadyCheck = check;
    m_phase = TranslationPhase::preparationIncomplete();
    announce(check.announcement(check.timeText(QLocale::system(), QTimeZone::systemTimeZone())));
}

// Records the surface, the two language identifiers, the outcome and an optional failure code; the
// text being translated is not passed on.
void TranslationViewModel::recordDiagnostic(DiagnosticOutcome outcome, const TranslationDirection& direction,
                                            std::optional<TranslationFailureCode> failure) {
    m_diagnostics.record(isQuickPanel() ? DiagnosticSurface::quick : DiagnosticSurface::main,
                         locale::minimalIdentifier(direction.source.rawValue),
                         locale::minimalIdentifier(direction.target.rawValue), outcome, std::move(failure));
}

bool TranslationViewModel::swapLanguages() {
    if (!canSwap()) return false;
    // Worked out before anything changes, because it needs the old text, the old pair and the
    // result that belongs to them.
    const TranslationSwap swap = TranslationSwap::make(m_sourceText, m_direction, currentResult());
    noteInputChanged();
    setDirection(swap.direction);
    m_sourceText = swap.source;
    // With English "Hello" and German "Hallo", the editor now holds "Hallo" and the result is
    // "Hello". The phase is a success straight away and no request is scheduled.
    if (swap.result) {
        // The old source text is the translation of the old translation: nothing to translate.
        m_retainedResult = swap.result;
        m_phase = TranslationPhase::success(*swap.result);
    } else {
        m_retainedResult.reset();
        m_phase = TranslationPhase::idle();
        // Any origin other than typing waits for no delay, so the new pair is translated at once.
        m_inputOrigin = TranslationInputOrigin::languageChange;
        scheduleTranslation();
    }
    m_status.clear();
    stateChanged();
    return true;
}

// Choosing the present pair again returns early and so keeps the result and any running request.
// An exact exchange goes to swapLanguages, which can reuse the translation as the new source. Any
// other pair keeps the text and translates it anew.
void TranslationViewModel::applyDirection(const TranslationDirection& direction) {
    if (m_isComposing) return;
    if (direction.source.rawValue == m_direction.source.rawValue &&
        direction.target.rawValue == m_direction.target.rawValue)
        return;
    if (direction.source == m_direction.target && direction.target == m_direction.source) {
        swapLanguages();
        return;
    }
    noteInputChanged();
    setDirection(direction);
    // Unlike a typed edit, a change of pair drops the old translation at once, since it is in the
    // wrong language pair.
    m_retainedResult.reset();
    m_inputOrigin = TranslationInputOrigin::languageChange;
    m_phase = TranslationPhase::idle();
    m_status.clear();
    scheduleTranslation();
    stateChanged();
}

} // namespace tolvane
