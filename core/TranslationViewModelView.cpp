// The translation view's own actions on its state: appearing, the favourite star, the sidebar's
// choices and the library's messages.

#include "core/TranslationViewModel.h"

#include "core/BetaGuidance.h"
#include "core/TranslationHandoffRouter.h"

namespace tolvane {

void TranslationViewModel::appear(const std::function<bool()>& openMainWindow) {
    if (m_dependencies.warmUp) m_dependencies.warmUp(m_direction);
    if (const auto message = m_library.errorMessage()) {
        m_status = *message;
        stateChanged();
    }
    refreshConfiguredShortcut();
    if (isQuickPanel()) return;
    if (m_host.handoffRouter) m_host.handoffRouter->openMainWindow = openMainWindow;
    if (m_host.guidance) m_host.guidance->openMainWindow = openMainWindow;
    applyHandoff();
    // After this turn, so that the guide opens over a main window that has been drawn.
    if (BetaGuidance* guidance = m_host.guidance)
        QMetaObject::invokeMethod(
            this, [guidance] { guidance->presentAutomaticallyIfNeeded(); }, Qt::QueuedConnection);
}

void TranslationViewModel::refreshConfiguredShortcut() {
    const auto shortcut = m_host.guidance ? m_host.guidance->shortcutDescription() : std::nullopt;
    if (shortcut == m_configuredShortcut) return;
    m_configuredShortcut = shortcut;
    stateChanged();
}

void TranslationViewModel::libraryMessageChanged(const std::optional<QString>& old,
                                                 const std::optional<QString>& now) {
    // The store may have been mended: the pair that could not be stored is tried again.
    if (!now && !m_pairSaveFailure.isEmpty()) rememberPair();
    if (now) {
        clearSuccessFeedback();
        m_status = *now;
    } else if (old && m_status == *old) {
        m_status = QStringLiteral("Library reloaded");
    } else {
        return;
    }
    stateChanged();
}

void TranslationViewModel::toggleFavorite() {
    if (m_library.toggleFavorite(m_direction)) return; // the star redraws from the library
    m_status = m_library.errorMessage().value_or(QStringLiteral("Could not update favorite pairs"));
    stateChanged();
}

void TranslationViewModel::selectDirection(const TranslationDirection& direction) {
    if (isBusy() || m_isComposing) return;
    noteInputChanged();
    setDirection(direction);
    m_sourceText.clear();
    m_retainedResult.reset();
    m_phase = TranslationPhase::idle();
    m_status.clear();
    m_sourceFocused = true;
    stateChanged();
}

void TranslationViewModel::selectSavedTranslation(const SavedTranslation& saved) {
    if (isBusy() || m_isComposing) return;
    noteInputChanged();
    setDirection(saved.direction);
    m_sourceText = saved.source;
    // Shown as a success that matches the editor, so no request starts for it.
    m_phase = TranslationPhase::success(saved);
    m_retainedResult = saved;
    m_status = QStringLiteral("Saved translation");
    stateChanged();
}

} // namespace tolvane
