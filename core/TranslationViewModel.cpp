/*
 * Derives what a translation view may show and do from its state, and pushes changes of it
 * outward. Notifications from the shared centre start intake tasks or act at once, depending on
 * the surface. A change reported through stateChanged() arms a zero-interval timer; update() then
 * takes a snapshot of derived values, compares it with the previous one, runs the handlers for
 * what differs and emits changed() last.
 */
#include "core/TranslationViewModel.h"

#include "core/NotificationCenter.h"
#include "core/UnicodeText.h"

#include <QPointer>

namespace tolvane {

namespace {

TranslationPairMemory::Editor editorOf(TranslationViewModel::Surface surface) {
    return surface == TranslationViewModel::Surface::quickPanel ? TranslationPairMemory::Editor::quickPanel
                                                                : TranslationPairMemory::Editor::main;
}

bool sameSession(const std::weak_ptr<ReplaceSession>& a, const std::weak_ptr<ReplaceSession>& b) {
    // Compares ownership, not the objects, so it still tells sessions apart after they have
    // expired. Two empty pointers count as the same session.
    return !a.owner_before(b) && !b.owner_before(a);
}

} // namespace

// The initialiser of m_direction reads m_pairMemory, so that member must stay declared before
// m_direction.
TranslationViewModel::TranslationViewModel(Surface surface, TranslationLibrary& library,
                                           TranslationPairMemory pairMemory,
                                           TranslationDependencies dependencies, TranslationViewHost host,
                                           DiagnosticsStore& diagnostics, Clock& clock, QObject* parent)
    : QObject(parent), m_surface(surface), m_library(library), m_pairMemory(pairMemory),
      m_dependencies(std::move(dependencies)), m_host(std::move(host)), m_diagnostics(diagnostics),
      m_clock(clock), m_direction(m_pairMemory.pair(editorOf(surface))), m_phase(TranslationPhase::idle()),
      m_pendingDirection(TranslationDirection::englishToIndonesian()), m_lastInputChange(clock.now()) {
    connect(&NotificationCenter::shared(), &NotificationCenter::notified, this,
            &TranslationViewModel::handleNotification);
    m_update.setSingleShot(true);
    m_update.setInterval(0);
    connect(&m_update, &QTimer::timeout, this, &TranslationViewModel::update);
    // Only arms the timer, so a view that connects right after construction still receives the
    // first changed().
    stateChanged();
}

TranslationViewModel::~TranslationViewModel() {
    m_debounceTask.cancel();
    m_successFeedbackTask.cancel();
    m_translationRun.cancel();
}

std::optional<SavedTranslation> TranslationViewModel::currentResult() const {
    if (m_clipboardNeedsText || m_isComposing || !m_phase.translation()) return std::nullopt;
    const SavedTranslation& shown = *m_phase.translation();
    // White space at the ends does not outdate a result: "hello " in the editor still matches a
    // record of "hello".
    if (!isCanonicallyEqual(shown.source, QStringView(m_sourceText).trimmed())) return std::nullopt;
    if (shown.direction.source.rawValue != m_direction.source.rawValue ||
        shown.direction.target.rawValue != m_direction.target.rawValue)
        return std::nullopt;
    return shown;
}

bool TranslationViewModel::isBusy() const {
    return m_phase.kind() == TranslationPhase::Kind::working ||
           m_phase.kind() == TranslationPhase::Kind::checkingPreparation;
}

bool TranslationViewModel::canSwap() const {
    if (m_isComposing) return false;
    return !m_replaceSession || !m_replaceSession->isPending();
}

std::optional<ReplacePresentation> TranslationViewModel::replacePresentation() const {
    if (!isQuickPanel()) return std::nullopt;
    return ReplacePresentation::make(m_replaceSession.get(), currentResult().has_value(), m_sourceFocused);
}

std::optional<PanelNotice> TranslationViewModel::panelNotice() const {
    // Guidance and failures suppress every notice. Otherwise a notice about replacing wins over
    // the shortcut's; the main window has neither, as replacePresentation() is empty there.
    if (m_phase.isPreparing() || m_phase.kind() == TranslationPhase::Kind::failure) return std::nullopt;
    if (const auto presentation = replacePresentation(); presentation && presentation->notice)
        return presentation->notice;
    if (isQuickPanel()) return m_shortcutNotice;
    return std::nullopt;
}

void TranslationViewModel::setDirection(const TranslationDirection& direction) {
    // Choosing the same pair again writes nothing, so an earlier save failure stays listed.
    if (direction == m_direction) return;
    m_direction = direction;
    // Each window starts next time with the pair it had last; a pair that cannot be stored says so.
    rememberPair();
}

void TranslationViewModel::rememberPair() {
    // Emptied before the write, so success leaves no message and repeated failures do not pile up.
    m_pairSaveFailure.clear();
    if (m_pairMemory.remember(editorOf(m_surface), m_direction)) return;
    m_pairSaveFailure << QStringLiteral("The language pair could not be saved.");
    if (const auto why = m_pairMemory.writeFailure()) m_pairSaveFailure << *why;
}

void TranslationViewModel::toggleSidebar() {
    m_isSidebarVisible = !m_isSidebarVisible;
    stateChanged();
}

void TranslationViewModel::announce(const QString& text) {
    if (m_dependencies.announce) m_dependencies.announce(text);
}

bool TranslationViewModel::isPointerEvent() const {
    return m_host.isPointerEvent && m_host.isPointerEvent();
}

void TranslationViewModel::handleNotification(const QString& name, const QVariant& object) {
    // Tasks hold the view through a QPointer, which becomes null when the view is destroyed; a
    // task body that begins after that does nothing.
    QPointer<TranslationViewModel> self(this);
    if (isQuickPanel() && name == QLatin1String(notificationName::showTranslatorShortcut)) {
        // A payload of another type still translates the clipboard, just without a notice; the
        // selected-text branch below drops such a payload, having no text to work on.
        std::optional<PanelNotice> notice;
        if (object.canConvert<PanelNotice>()) notice = object.value<PanelNotice>();
        startTask([self, notice](CancellationToken token) -> QCoro::Task<> {
            if (self) co_await self->translateClipboardOnShortcut(notice, token);
        });
    } else if (isQuickPanel() && name == QLatin1String(notificationName::translateSelectedText)) {
        if (!object.canConvert<SelectedTextIntake>()) return;
        startTask(
            [self, intake = object.value<SelectedTextIntake>()](CancellationToken token) -> QCoro::Task<> {
                if (self) co_await self->receiveSelectedText(intake, token);
            });
    } else if (isQuickPanel() && name == QLatin1String(notificationName::showPanelNotice)) {
        if (object.canConvert<PanelNotice>()) showNotice(object.value<PanelNotice>());
    } else if (isQuickPanel() && name == QLatin1String(notificationName::closeQuickPanel)) {
        cancelReplaceAndClose();
    } else if (!isQuickPanel() && name == QLatin1String(notificationName::translationHandoff)) {
        applyHandoff();
    }
}

void TranslationViewModel::stateChanged() {
    // A timer rather than a posted call: a call posted during a key runs in the same pass of the
    // event loop as the key, and the window would wait for the key and the whole window's update
    // at once. The changes of one pass still come together.
    if (!m_update.isActive()) m_update.start();
}

void TranslationViewModel::update() {
    const auto presentation = replacePresentation();
    const auto notice = panelNotice();
    // The timeout flag needs both one of the two notices and a matching result: if the notice
    // appears while the translation still runs, the flag rises only once the result arrives. The
    // session is held weakly, so the snapshot does not prolong its life.
    const Observed now{
        isBusy(), m_isComposing, presentation ? std::optional(presentation->primary) : std::nullopt,
        (notice == ReplacePresentation::timedOutNotice() || notice == ReplacePresentation::callerGoneNotice()) &&
            currentResult().has_value(),
        m_replaceSession};
    const bool first = !m_observed;
    // On the first pass the snapshot is compared with itself, so nothing counts as changed.
    const Observed before = m_observed.value_or(now);
    m_observed = now;

    // The busy and composing flags reach the controller also with their first values; the other
    // handlers answer changes only.
    if (first || before.busy != now.busy) mirrorToQuickPanel(now.busy, true);
    if (first || before.composing != now.composing) mirrorToQuickPanel(now.composing, false);
    if (!first && before.primary != now.primary) announceReadyToReplace(now.primary);
    if (!first && before.timeoutNotice != now.timeoutNotice) announceReplaceTimeout(now.timeoutNotice);
    // Reset after the timeout handler has run, so that a timeout of the new session can be
    // announced in a later pass.
    if (!first && !sameSession(before.session, now.session)) m_timeoutAnnounced = false;
    emit changed();
}

void TranslationViewModel::mirrorToQuickPanel(bool value, bool translatingFlag) {
    if (!isQuickPanel()) return;
    const auto& mirror = translatingFlag ? m_host.quickPanel.setTranslating : m_host.quickPanel.setComposing;
    if (mirror) mirror(value);
}

void TranslationViewModel::announceReadyToReplace(
    const std::optional<ReplacePresentation::Primary>& primary) {
    // Other primary actions, replace(false) and none included, stay silent.
    if (primary == ReplacePresentation::Primary::replace(true)) announce(QStringLiteral("Ready to replace"));
}

void TranslationViewModel::announceReplaceTimeout(bool timedOut) {
    // Editing the text and restoring it can drop and raise the flag within one session; the
    // timeout is still announced once.
    if (!timedOut || m_timeoutAnnounced) return;
    m_timeoutAnnounced = true;
    if (const auto notice = panelNotice()) announce(notice->text);
}

} // namespace tolvane
