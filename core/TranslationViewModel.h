#pragma once

#include "core/BetaGuidance.h"
#include "core/Diagnostics.h"
#include "core/NotReadyCheck.h"
#include "core/PanelNotice.h"
#include "core/PreparationRequest.h"
#include "core/QuickPanelHooks.h"
#include "core/ReplacePresentation.h"
#include "core/ReplaceSession.h"
#include "core/SavedTranslation.h"
#include "core/SelectedTextIntake.h"
#include "core/TranslationDependencies.h"
#include "core/TranslationHandoffRouter.h"
#include "core/TranslationInputOrigin.h"
#include "core/TranslationLibrary.h"
#include "core/TranslationPairMemory.h"
#include "core/TranslationPhase.h"
#include "core/TranslationRequest.h"
#include "core/TranslationSuccessFeedback.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/MainThreadTask.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <memory>
#include <optional>

namespace tolvane {

// What the window hosting a translation view gives it besides the request flow's dependencies.
struct TranslationViewHost {
    Clipboard clipboard;
    // Whether the action being handled came from the pointer (the success line shows differently).
    std::function<bool()> isPointerEvent;
    QuickPanelHooks quickPanel; // the Quick Panel's view only
    BetaGuidance* guidance = &BetaGuidance::shared();
    TranslationHandoffRouter* handoffRouter = &TranslationHandoffRouter::shared();
};

// The request flow, text intake and result actions of one translation view, free of widgets. The
// main window and the Quick Panel each own one; the view draws its state and calls its operations.
//
// A view runs one request at a time. Every input change raises the lifecycle's revision, and an
// answer is applied only while its request is still the current one; the finish of a request
// starts the newest input, so a view never stays on an old answer nor stops translating.
class TranslationViewModel : public QObject {
    Q_OBJECT
public:
    enum class Surface { main, quickPanel };

    // The first direction is the pair memory's for the surface.
    TranslationViewModel(Surface surface, TranslationLibrary& library, TranslationPairMemory pairMemory,
                         TranslationDependencies dependencies, TranslationViewHost host,
                         DiagnosticsStore& diagnostics, Clock& clock, QObject* parent = nullptr);
    ~TranslationViewModel() override;

    static constexpr Duration debounceDelay = std::chrono::milliseconds(400);
    static constexpr Duration successFeedbackDuration = std::chrono::milliseconds(1500);

    bool isQuickPanel() const { return m_surface == Surface::quickPanel; }

    // The view's state.
    const QString& sourceText() const { return m_sourceText; }
    const TranslationDirection& direction() const { return m_direction; }
    const TranslationPhase& phase() const { return m_phase; }
    const std::optional<NotReadyCheck>& notReadyCheck() const { return m_notReadyCheck; }
    const QString& status() const { return m_status; }
    // Set while the view's pair could not be stored, it stays until a later write succeeds: what
    // failed, then why where the store can tell.
    const QStringList& pairSaveFailure() const { return m_pairSaveFailure; }
    // Where the view's pair is stored.
    QString pairLocation() const { return m_pairMemory.location(); }
    // What the status line says while a preparation runs: the installation's progress.
    const QString& preparationStatus() const { return m_preparationStatus; }
    const TranslationSuccessFeedback& successFeedback() const { return m_successFeedback; }
    const TranslationRequestLifecycle& lifecycle() const { return m_lifecycle; }
    qint64 workingRevision() const { return m_workingRevision; }
    bool sourceFocused() const { return m_sourceFocused; }
    bool isComposing() const { return m_isComposing; }
    TranslationInputOrigin inputOrigin() const { return m_inputOrigin; }
    const std::optional<SavedTranslation>& retainedResult() const { return m_retainedResult; }
    bool sourceHasSelection() const { return m_sourceHasSelection; }
    bool resultHasSelection() const { return m_resultHasSelection; }
    bool automaticTranslationSuspended() const { return m_automaticTranslationSuspended; }
    bool clipboardNeedsText() const { return m_clipboardNeedsText; }
    const std::optional<QString>& configuredShortcut() const { return m_configuredShortcut; }
    const std::shared_ptr<ReplaceSession>& replaceSession() const { return m_replaceSession; }
    const std::optional<PanelNotice>& shortcutNotice() const { return m_shortcutNotice; }
    bool isSidebarVisible() const { return m_isSidebarVisible; }

    // The engine's session of the last hand-over runs for this pair; `generation` counts how often
    // the same pair was run again.
    struct Configuration {
        TranslationDirection direction;
        int generation = 0;
        bool operator==(const Configuration&) const = default;
    };
    const std::optional<Configuration>& configuration() const { return m_configuration; }

    // Derived on every read.
    // The successful translation that still matches the editor.
    std::optional<SavedTranslation> currentResult() const;
    // A request is checking or translating.
    bool isBusy() const;
    bool canSwap() const;
    std::optional<ReplacePresentation> replacePresentation() const;
    std::optional<PanelNotice> panelNotice() const;

    // Request flow.
    void noteInputChanged();
    void scheduleTranslation();
    // Runs in its caller's task; `token` is that task's.
    QCoro::Task<> startTranslation(bool keepDebounce, std::optional<PreparationRequest> mode,
                                   CancellationToken token);
    bool isCurrent(qint64 revision) const { return m_lifecycle.isCurrent(revision); }
    void finishRequest(qint64 revision);
    bool swapLanguages();
    // The pair chosen in a picker: the exact reverse swaps, any other pair translates at once.
    void applyDirection(const TranslationDirection& direction);

    // Text intake.
    void editSource(const QString& text, TranslationInputOrigin origin, bool composing);
    void setSourceFromClipboard(const QString& text);
    bool useClipboardText();
    void setSourceFocused(bool focused);
    void sourceSelectionChanged(bool hasSelection);
    void resultSelectionChanged(bool hasSelection);
    // Reports of the window's copy shortcut on a text view's selection.
    void selectionCopied();
    void selectionCopyFailed();
    void cancelReplaceAndClose();
    void replaceWithResult();
    void disappear();

    // Result actions.
    void copyText(const QString& text, bool closesQuickPanel);
    void copyFullTranslation();
    void copyResult();
    void toggleSaved();
    void swapAndAnnounce();
    void retryTranslation();
    void chooseSourceLanguage(const TranslationLanguage& language);
    void chooseTargetLanguage(const TranslationLanguage& language);
    void showLanguageGuidance();
    // Whether the action being handled came from the pointer rather than the keyboard.
    bool isPointerEvent() const;
    void toggleSidebar();
    void showSuccessFeedback(TranslationSuccessFeedback::Message message, bool pointerInitiated);
    void clearSuccessFeedback();

    // The Quick Panel's work handed to the main window, and taken over there.
    void openInMainWindow();
    void applyHandoff();

    // The view coming on screen: the pair's engine gets ready to translate (the first request
    // after launch would otherwise wait for it to load); the library's message shows; the main
    // window's view installs `openMainWindow` for hand-offs and the guidance, takes a pending
    // hand-off and lets the guide open by itself once per launch.
    void appear(const std::function<bool()>& openMainWindow);
    // Reads the global shortcut's description again (it may have changed in the settings).
    void refreshConfiguredShortcut();
    // The library's message changed from `old` to `now`.
    void libraryMessageChanged(const std::optional<QString>& old, const std::optional<QString>& now);
    TranslationLibrary& library() const { return m_library; }
    // Where the view's copy shortcut writes a selection.
    const Clipboard& clipboard() const { return m_host.clipboard; }
    bool isFavorite() const { return m_library.favorites().contains(m_direction); }
    void toggleFavorite();
    // The sidebar's choices: a favourite pair empties the editor, a saved translation is shown as it
    // was saved; neither while a request runs or text is being composed.
    void selectDirection(const TranslationDirection& direction);
    void selectSavedTranslation(const SavedTranslation& saved);

signals:
    // Some state changed; emitted once per turn of the event loop, after the change handlers.
    void changed();

private:
    struct Observed {
        bool busy = false;
        bool composing = false;
        std::optional<ReplacePresentation::Primary> primary;
        bool timeoutNotice = false;
        std::weak_ptr<ReplaceSession> session;
    };

    QCoro::Task<> debounceWait(Instant deadline, CancellationToken token);
    QCoro::Task<AvailabilityStatus> checkAvailability(TranslationDirection direction, CancellationToken token);
    void showPreparationProgress(const PreparationProgress& progress);
    void handOver(const TranslationRequest& request, const TranslationDirection& direction, qint64 revision,
                  std::optional<PreparationRequest> mode, AvailabilityStatus status);
    QCoro::Task<> runTranslationTask(std::shared_ptr<TranslationSession> session, CancellationToken token);
    QCoro::Task<> runInjectedSession();
    void applyOutcome(const TranslationOperation::Outcome& outcome, qint64 revision,
                      const TranslationDirection& direction, const TranslationRequest& request);
    void markNotReady(bool repeated);
    void recordDiagnostic(DiagnosticOutcome outcome, const TranslationDirection& direction,
                          std::optional<TranslationFailureCode> failure = std::nullopt);
    QCoro::Task<> clearSuccessFeedbackLater(int revision, CancellationToken token);

    void handleNotification(const QString& name, const QVariant& object);
    QCoro::Task<> translateClipboardOnShortcut(std::optional<PanelNotice> notice, CancellationToken token);
    QCoro::Task<> receiveSelectedText(SelectedTextIntake intake, CancellationToken token);
    void showNotice(const PanelNotice& notice);
    void cancelReplaceSession(ReplaceSession::Reason reason);
    void setReplaceSession(std::shared_ptr<ReplaceSession> session);
    void showTranslating();
    void closeQuickPanel();
    void chooseDirection(const TranslationDirection& direction);
    void setDirection(const TranslationDirection& direction);
    void rememberPair();
    void announce(const QString& text);

    // State changes reach the window, and the change handlers run, on the next turn of the event
    // loop: a key's own text is drawn first, and the window's answer to it after.
    void stateChanged();
    void update();
    void announceReadyToReplace(const std::optional<ReplacePresentation::Primary>& primary);
    void announceReplaceTimeout(bool timedOut);
    void mirrorToQuickPanel(bool value, bool translatingFlag);

    Surface m_surface;
    TranslationLibrary& m_library;
    TranslationPairMemory m_pairMemory;
    TranslationDependencies m_dependencies;
    TranslationViewHost m_host;
    DiagnosticsStore& m_diagnostics;
    Clock& m_clock;

    QString m_sourceText;
    TranslationDirection m_direction;
    TranslationPhase m_phase;
    std::optional<NotReadyCheck> m_notReadyCheck;
    QString m_status;
    QStringList m_pairSaveFailure;
    QString m_preparationStatus;
    QString m_preparingPackage; // the package the running preparation installs
    TranslationSuccessFeedback m_successFeedback;
    TaskHandle m_successFeedbackTask;
    std::optional<TranslationRequest> m_pendingRequest;
    TranslationDirection m_pendingDirection;
    std::optional<Configuration> m_configuration;
    CancellationToken m_translationRun;
    std::optional<qint64> m_translatingRevision; // the request whose text the engine translates now
    TaskHandle m_debounceTask;
    TranslationRequestLifecycle m_lifecycle;
    Instant m_lastInputChange;
    qint64 m_pendingRevision = 0;
    bool m_pendingCheckAgain = false;
    qint64 m_workingRevision = 0;
    bool m_sourceFocused = false;
    bool m_isComposing = false;
    TranslationInputOrigin m_inputOrigin = TranslationInputOrigin::typing;
    std::optional<SavedTranslation> m_retainedResult;
    bool m_sourceHasSelection = false;
    bool m_resultHasSelection = false;
    bool m_automaticTranslationSuspended = false;
    bool m_clipboardNeedsText = false;
    std::optional<QString> m_configuredShortcut;
    std::shared_ptr<ReplaceSession> m_replaceSession;
    bool m_timeoutAnnounced = false;
    std::optional<PanelNotice> m_shortcutNotice;
    bool m_isSidebarVisible = false;

    QTimer m_update;
    std::optional<Observed> m_observed;
};

} // namespace tolvane
