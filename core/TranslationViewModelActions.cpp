// What a translation view offers on its translation and its pair: copying, saving, swapping,
// translating again, choosing languages, and the short-lived success line.
#include "core/TranslationViewModel.h"

#include <QPointer>

namespace tolvane {

// Three endings are possible. A failed write leaves a status line and touches neither the panel
// nor a pending replacement. An ordinary success shows the short-lived feedback in this view. A
// copy that closes the Quick Panel ends the replacement and leaves the confirmation to the host,
// since this view is going away.
void TranslationViewModel::copyText(const QString& text, bool closesQuickPanel) {
    clearSuccessFeedback();
    // A host without a writeText hook is handled like a write that returned false.
    if (!m_host.clipboard.writeText || !m_host.clipboard.writeText(text)) {
        recordDiagnostic(DiagnosticOutcome::resultCopyFailed, m_direction);
        m_status = QStringLiteral("Couldn’t copy. Try again.");
        stateChanged();
        return;
    }
    m_status.clear();
    // The flag counts in the Quick Panel alone, so in the main window copyFullTranslation and
    // copyResult give the same feedback.
    if (!closesQuickPanel || !isQuickPanel()) {
        showSuccessFeedback(TranslationSuccessFeedback::Message::copied, isPointerEvent());
        return;
    }
    cancelReplaceSession(ReplaceSession::Reason::copied);
    const QuickPanelHooks& panel = m_host.quickPanel;
    // The confirmation shows where the panel was, so its frame is taken before it closes.
    const auto frame = panel.panelFrame ? panel.panelFrame() : std::nullopt;
    closeQuickPanel();
    const QString copied = QStringLiteral("Translation copied");
    if (frame && panel.showCopyConfirmation)
        panel.showCopyConfirmation(copied, successFeedbackDuration, *frame);
    // Spoken here because this route skips showSuccessFeedback, which makes the announcement on
    // the other one.
    announce(copied);
    stateChanged();
}

// Passing true makes a successful copy in the Quick Panel also end the pending replacement and
// close the panel; copyResult passes false and leaves both alone.
void TranslationViewModel::copyFullTranslation() {
    if (const auto result = currentResult()) copyText(result->result, true);
}

void TranslationViewModel::copyResult() {
    if (const auto result = currentResult()) copyText(result->result, false);
}

void TranslationViewModel::toggleSaved() {
    const auto result = currentResult();
    if (!result) return;
    clearSuccessFeedback();
    // Decided on what the window shows, so a press does what its button said; when the other
    // Tolvane got there first, the library answers that nothing was left to do, and the status
    // line says so.
    const bool saved = m_library.isSaved(*result);
    // The answer's kind picks the message, not the flag read before: if saved was false but the
    // library answers alreadySaved, the user reads "Already saved" and no success line appears.
    const TranslationLibrary::Change change = saved ? m_library.remove(*result) : m_library.save(*result);
    switch (change.kind) {
    case TranslationLibrary::Change::Kind::saved:
        m_status.clear();
        showSuccessFeedback(TranslationSuccessFeedback::Message::saved, isPointerEvent());
        break;
    case TranslationLibrary::Change::Kind::alreadySaved:
        m_status = QStringLiteral("Already saved");
        break;
    case TranslationLibrary::Change::Kind::removed:
        m_status = QStringLiteral("Removed from saved");
        break;
    case TranslationLibrary::Change::Kind::notSaved:
        m_status = QStringLiteral("Translation is no longer saved");
        break;
    case TranslationLibrary::Change::Kind::failure:
        m_status = change.message;
        break;
    }
    stateChanged();
}

// The direction is read after the swap, so the new pair is spoken. A refused swap stays silent.
void TranslationViewModel::swapAndAnnounce() {
    if (swapLanguages()) announce(m_direction.spokenName());
}

// The phase decides how far the retry may go. After preparationIncomplete the mode is checkAgain,
// which handOver remembers and markNotReady later receives as its repeated flag. After an ordinary
// failure the mode stays empty, and a pair that still needs preparation stops at that phase again.
void TranslationViewModel::retryTranslation() {
    std::optional<PreparationRequest> mode;
    switch (m_phase.kind()) {
    case TranslationPhase::Kind::needsPreparation:
    case TranslationPhase::Kind::preparationFailed:
        mode = PreparationRequest::prepare;
        break;
    case TranslationPhase::Kind::preparationIncomplete:
        mode = PreparationRequest::checkAgain;
        break;
    default:
        break;
    }
    QPointer<TranslationViewModel> self(this);
    startTask([self, mode](CancellationToken token) -> QCoro::Task<> {
        if (self) co_await self->startTranslation(false, mode, token);
    });
}

// Picking the present target as source exchanges the pair: with English to German, choosing German
// gives German to English, not German to German. applyDirection recognises the exchange and passes
// it to swapLanguages.
void TranslationViewModel::chooseSourceLanguage(const TranslationLanguage& language) {
    if (language.rawValue == m_direction.target.rawValue) {
        applyDirection({m_direction.target, m_direction.source});
    } else {
        applyDirection({language, m_direction.target});
    }
}

void TranslationViewModel::chooseTargetLanguage(const TranslationLanguage& language) {
    if (language.rawValue == m_direction.source.rawValue) {
        applyDirection({m_direction.target, m_direction.source});
    } else {
        applyDirection({m_direction.source, language});
    }
}

void TranslationViewModel::showLanguageGuidance() {
    if (m_host.guidance) m_host.guidance->show(GuidancePage::languages);
}

void TranslationViewModel::showSuccessFeedback(TranslationSuccessFeedback::Message message,
                                               bool pointerInitiated) {
    m_successFeedbackTask.cancel();
    m_successFeedback.message = message;
    // Neither way of clearing resets displayedMessage, so the last text can still be read once
    // message is empty.
    m_successFeedback.displayedMessage = message;
    m_successFeedback.revision += 1;
    m_successFeedback.animated = true;
    m_successFeedback.pointerInitiated = pointerInitiated;
    announce(TranslationSuccessFeedback::rawValue(message));
    // Read after the increment, so it names this message. If the revision goes from 4 to 5, the
    // task carries 5; once a later message or clearing has made it 6, the task no longer matches
    // and leaves the message alone.
    const int revision = m_successFeedback.revision;
    QPointer<TranslationViewModel> self(this);
    m_successFeedbackTask = startTask([self, revision](CancellationToken token) -> QCoro::Task<> {
        if (self) co_await self->clearSuccessFeedbackLater(revision, token);
    });
    stateChanged();
}

QCoro::Task<> TranslationViewModel::clearSuccessFeedbackLater(int revision, CancellationToken token) {
    // The view can be destroyed during the sleep, so members are touched again after this pointer
    // has been checked.
    QPointer<TranslationViewModel> self(this);
    const bool slept = co_await m_clock.sleep(successFeedbackDuration, token);
    if (!slept || !self || token.isCancelled()) co_return;
    // A newer message has its own clearing.
    if (m_successFeedback.revision == revision) {
        m_successFeedback.message.reset();
        m_successFeedback.revision += 1;
    }
    m_successFeedbackTask = {};
    stateChanged();
}

// Takes the line away at once and switches animated off, while the timed clearing leaves that flag
// as it was. Raising the revision also outdates a timer that has already woken.
void TranslationViewModel::clearSuccessFeedback() {
    m_successFeedbackTask.cancel();
    m_successFeedback.message.reset();
    m_successFeedback.revision += 1;
    m_successFeedback.animated = false;
    stateChanged();
}

} // namespace tolvane
