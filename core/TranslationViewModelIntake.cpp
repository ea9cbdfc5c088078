// How text reaches a translation view (editing, the clipboard, selected text), how the Quick
// Panel's view answers a pending replacement, and the hand-off of its work to the main window.
#include "core/TranslationViewModel.h"
#include "core/UnicodeText.h"

namespace tolvane {

namespace {

// The selection handlers recognise these messages by comparing m_status with them, so the text
// that is set and the text that is compared must stay the same constants.
const QString selectionCopiedStatus = QStringLiteral("Selection copied");
const QString selectionNotCopied = QStringLiteral("Could not copy selection");

} // namespace

// noteInputChanged comes first because it stamps the time and raises the revision for this edit.
// scheduleTranslation comes after the fields are set because it reads the text, the composing flag
// and the origin.
void TranslationViewModel::editSource(const QString& text, TranslationInputOrigin origin, bool composing) {
    noteInputChanged();
    m_sourceText = text;
    m_isComposing = composing;
    m_inputOrigin = origin;
    // A typed edit keeps the last translation on display until the new one arrives.
    if (origin == TranslationInputOrigin::paste || isBlank(text)) m_retainedResult.reset();
    m_status.clear();
    m_phase = TranslationPhase::idle();
    // The pair's programs load while the user types, not when the pause ends.
    if (!composing && !isBlank(text) && m_dependencies.warmUp) m_dependencies.warmUp(m_direction);
    // While text is being composed this schedules nothing; the edit that arrives with composing
    // false does. A paste gets no typing delay.
    scheduleTranslation();
    stateChanged();
}

// Unlike editSource this schedules no translation: translateClipboardOnShortcut and
// receiveSelectedText start the request themselves right afterwards. It serves selected text as
// well as the clipboard.
void TranslationViewModel::setSourceFromClipboard(const QString& text) {
    noteInputChanged();
    m_isComposing = false;
    m_inputOrigin = TranslationInputOrigin::paste;
    m_retainedResult.reset();
    m_sourceText = text;
    m_phase = TranslationPhase::idle();
    m_status.clear();
    stateChanged();
}

// Returns true when the text was taken over and a request may follow. A busy view returns false
// without a trace. A clipboard without usable text keeps the present source and raises a hint that
// lasts until noteInputChanged lowers it.
bool TranslationViewModel::useClipboardText() {
    if (isBusy()) return false;
    // A host without a readText hook counts as a clipboard without text.
    const auto text = m_host.clipboard.readText ? m_host.clipboard.readText() : std::nullopt;
    if (text && !isBlank(*text)) {
        setSourceFromClipboard(*text);
        return true;
    }
    recordDiagnostic(DiagnosticOutcome::clipboardNoText, m_direction);
    m_configuredShortcut = m_host.guidance ? m_host.guidance->shortcutDescription() : std::nullopt;
    m_clipboardNeedsText = true;
    m_status.clear();
    stateChanged();
    return false;
}

QCoro::Task<> TranslationViewModel::translateClipboardOnShortcut(std::optional<PanelNotice> notice,
                                                                 CancellationToken token) {
    if (isBusy() || m_isComposing) co_return;
    cancelReplaceSession(ReplaceSession::Reason::superseded);
    // Reset here as well as in noteInputChanged, because a clipboard without text does not get
    // that far.
    m_automaticTranslationSuspended = false;
    m_sourceFocused = false;
    m_shortcutNotice = notice;
    if (notice) announce(notice->text);
    stateChanged();
    if (useClipboardText()) co_await startTranslation(false, std::nullopt, token);
}

void TranslationViewModel::showNotice(const PanelNotice& notice) {
    // As with the shortcut: a busy view says nothing that its work would cover up.
    if (isBusy() || m_isComposing) return;
    m_shortcutNotice = notice;
    announce(notice.text);
    stateChanged();
}

QCoro::Task<> TranslationViewModel::receiveSelectedText(SelectedTextIntake intake, CancellationToken token) {
    // Busy is judged now, when the task runs, not when the notification was posted.
    if (isBusy() || m_isComposing) {
        // The session is told why it ends, since this view will not take it over.
        if (intake.session) intake.session->cancel(ReplaceSession::Reason::busy);
        // Only a service request that was meant to replace text explains itself here; other
        // requests that meet a busy view are dropped without a status line.
        if (intake.request.mode == SelectedTextRequest::Mode::replace &&
            intake.request.origin == SelectedTextRequest::Origin::service) {
            m_status = QStringLiteral("Still translating, so nothing was replaced.");
            announce(m_status);
            stateChanged();
        }
        co_return;
    }
    m_shortcutNotice.reset();
    // The same session may arrive again, and cancelling it would end the very one installed on the
    // next line. An intake without a session does end the one still held.
    if (m_replaceSession != intake.session) cancelReplaceSession(ReplaceSession::Reason::superseded);
    setReplaceSession(intake.session);
    m_automaticTranslationSuspended = false;
    m_sourceFocused = false;
    setSourceFromClipboard(intake.request.text);
    co_await startTranslation(false, std::nullopt, token);
}

void TranslationViewModel::cancelReplaceSession(ReplaceSession::Reason reason) {
    if (m_replaceSession) m_replaceSession->cancel(reason);
    setReplaceSession(nullptr);
}

// Moves the signal connection along with the session. Without the disconnect, an old session kept
// alive by another owner would go on refreshing this view. Setting the same session again returns
// early, so it is not connected twice.
void TranslationViewModel::setReplaceSession(std::shared_ptr<ReplaceSession> session) {
    if (m_replaceSession == session) return;
    if (m_replaceSession) disconnect(m_replaceSession.get(), nullptr, this, nullptr);
    m_replaceSession = std::move(session);
    // The router may end the session on its own (a time-out), which changes what the panel shows.
    if (m_replaceSession)
        connect(m_replaceSession.get(), &ReplaceSession::outcomeChanged, this,
                &TranslationViewModel::stateChanged);
    stateChanged();
}

void TranslationViewModel::closeQuickPanel() {
    if (m_host.quickPanel.close) m_host.quickPanel.close();
}

// Outside the Quick Panel nothing happens at all, and a replacement is not cancelled either.
void TranslationViewModel::cancelReplaceAndClose() {
    if (!isQuickPanel()) return;
    cancelReplaceSession(ReplaceSession::Reason::closed);
    clearSuccessFeedback();
    closeQuickPanel();
}

void TranslationViewModel::replaceWithResult() {
    const auto result = currentResult();
    if (!result || !m_replaceSession) return;
    // A refused replacement keeps both the session and the panel, so the result is still there to
    // use.
    if (!m_replaceSession->replace(result->result)) return;
    // Let go without cancelReplaceSession, because the session has done its work and must not be
    // cancelled as well.
    setReplaceSession(nullptr);
    closeQuickPanel();
}

// Stops the waiting debounce. A session run already under way goes on and ends through
// applyOutcome.
void TranslationViewModel::disappear() {
    clearSuccessFeedback();
    m_debounceTask.cancel();
}

void TranslationViewModel::setSourceFocused(bool focused) {
    if (m_sourceFocused == focused) return;
    m_sourceFocused = focused;
    stateChanged();
}

// The message about a copied selection goes once neither text has a selection. Other status lines
// stay, which is why the text is compared first.
void TranslationViewModel::sourceSelectionChanged(bool hasSelection) {
    m_sourceHasSelection = hasSelection;
    stateChanged();
    if (hasSelection || m_resultHasSelection) return;
    if (m_status == selectionCopiedStatus || m_status == selectionNotCopied) m_status.clear();
}

void TranslationViewModel::resultSelectionChanged(bool hasSelection) {
    m_resultHasSelection = hasSelection;
    stateChanged();
    if (hasSelection || m_sourceHasSelection) return;
    if (m_status == selectionCopiedStatus || m_status == selectionNotCopied) m_status.clear();
}

// showSuccessFeedback announces and refreshes, so neither is done here; selectionCopyFailed has to
// do both itself.
void TranslationViewModel::selectionCopied() {
    clearSuccessFeedback();
    m_status = selectionCopiedStatus;
    showSuccessFeedback(TranslationSuccessFeedback::Message::selectionCopied, false);
}

void TranslationViewModel::selectionCopyFailed() {
    clearSuccessFeedback();
    m_status = selectionNotCopied;
    announce(m_status);
    stateChanged();
}

void TranslationViewModel::openInMainWindow() {
    if (m_isComposing) {
        m_status = QStringLiteral("Finish composing text before opening Tolvane");
        stateChanged();
        return;
    }
    // Starts as idle, and the switch copies just the phases that still mean something elsewhere. A
    // request that is still working is therefore handed over as idle.
    TranslationHandoff handoff{m_sourceText, m_direction, TranslationPhase::idle(), std::nullopt};
    switch (m_phase.kind()) {
    case TranslationPhase::Kind::success: {
        const SavedTranslation& shown = *m_phase.translation();
        // A success counts only if it belongs to what the editor shows now. The editor's text is
        // trimmed first, so "  Hello " still matches a translation of "Hello"; after an edit to
        // "Hello you" the phase stays idle.
        if (shown.source == QStringView(m_sourceText).trimmed() &&
            shown.direction.source.rawValue == m_direction.source.rawValue &&
            shown.direction.target.rawValue == m_direction.target.rawValue)
            handoff.phase = m_phase;
        break;
    }
    case TranslationPhase::Kind::preparationIncomplete:
        handoff.notReadyCheck = m_notReadyCheck;
        handoff.phase = m_phase;
        break;
    case TranslationPhase::Kind::failure:
    case TranslationPhase::Kind::needsPreparation:
    case TranslationPhase::Kind::unsupported:
    case TranslationPhase::Kind::preparationFailed:
        handoff.phase = m_phase;
        break;
    default:
        break;
    }
    // Nothing in the panel has changed up to here, so a refusal, or a host without a router,
    // leaves the text, the replacement and the phase as they were.
    if (!m_host.handoffRouter || !m_host.handoffRouter->handOff(std::move(handoff))) {
        m_status = QStringLiteral("Could not open the Main Window");
        stateChanged();
        return;
    }
    cancelReplaceSession(ReplaceSession::Reason::handedOff);
    // Must come before the suspension is set, because it resets that flag. It also outdates a
    // running request, whose answer then no longer reaches the panel.
    noteInputChanged();
    // The text stays in the panel, but the main window translates it now.
    m_automaticTranslationSuspended = true;
    m_phase = TranslationPhase::idle();
    m_retainedResult.reset();
    if (m_host.quickPanel.closeForHandoff) m_host.quickPanel.closeForHandoff();
}

void TranslationViewModel::applyHandoff() {
    const auto handoff = m_host.handoffRouter ? m_host.handoffRouter->takePending() : std::nullopt;
    if (!handoff) return;
    noteInputChanged();
    m_sourceText = handoff->source;
    setDirection(handoff->direction);
    m_isComposing = false;
    m_sourceHasSelection = false;
    m_resultHasSelection = false;
    // Counts as a paste so that a translation still needed starts without the typing delay.
    m_inputOrigin = TranslationInputOrigin::paste;
    m_phase = handoff->phase;
    m_notReadyCheck = handoff->notReadyCheck;
    // Read after the text, the pair and the phase are in place, because it asks for the result of
    // the view's present state.
    m_retainedResult = currentResult();
    m_status.clear();
    m_sourceFocused = true;
    // Set after noteInputChanged, which clears the flag, and before scheduleTranslation, which
    // does nothing while it is true.
    m_automaticTranslationSuspended = !handoff->needsTranslation();
    if (handoff->needsTranslation()) scheduleTranslation();
    stateChanged();
}

} // namespace tolvane
