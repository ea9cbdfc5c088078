#pragma once

#include "core/QuickPanelHooks.h"
#include "core/ReplaceSession.h"
#include "core/SelectedTextRequest.h"
#include "platform/X11Desktop.h"
#include "shell/OpenMenuTracker.h"
#include "shell/QuickPanel.h"
#include "platform/Announcer.h"
#include "platform/Clipboard.h"
#include "window/design/CopyConfirmation.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

class ContentView;
class SelectedTextRouter;
class SelectionCapture;
class SelectionFallback;

// Owns the Quick Panel: makes it on first use and keeps it for the run, shows and closes it, and
// hands each request to the panel's translation view as a notification, at once when the view is
// ready, otherwise as soon as it is first shown. It also confirms "Original copied" below the tray
// item and holds the flags that the global shortcut reads.
class QuickPanelController : public QObject {
    Q_OBJECT
public:
    struct Environment {
        // Builds the panel's translation view around the hooks through which it reaches back.
        std::function<ContentView*(QuickPanelHooks hooks)> makeContent;
        Clipboard clipboard;
        Announcer announcer;
        // The global shortcut's road to another application's selection, made on first use.
        std::function<SelectionCapture&()> selectionCapture;
        std::function<SelectionFallback&()> selectionFallback;
        std::function<std::optional<DesktopWindow>()> frontmostWindow;
        // The window manager's active window (0 when none is known), and asking it to activate
        // another: what the panel reads when it opens and gives the focus back to when it closes.
        std::function<quint32()> activeWindow;
        std::function<void(quint32)> activate;

        static Environment live();
    };

    // Made at start-up over the live environment; lives until the process ends.
    static QuickPanelController& shared();

    explicit QuickPanelController(Environment environment, SelectedTextRouter& router,
                                  Clock& clock = Clock::live(), QObject* parent = nullptr);
    ~QuickPanelController() override;
    // The shared controller outlives the application object, after which no window may be deleted:
    // the application deletes the panel and the confirmation with this before it goes.
    void destroyWindows();

    // Nothing before the first show; then the one panel of the run.
    QuickPanel* panel() const { return m_panel; }
    bool isPanelVisible() const;
    bool contentAppeared() const { return m_contentAppeared; }
    CopyConfirmationPresenter& copyConfirmation() { return m_copyConfirmation; }

    // Brings the panel forward as the active window and hands `notification` (with its object)
    // to its view; only the newest one waits while the view has not been shown yet. Opened over
    // another application's window, the panel gives the focus back to that window when it closes.
    void show(const QString& notification, const QVariant& object = {});
    // Shows the panel with `text` as its notice, for what would otherwise go unseen.
    void showNotice(const QString& text);
    // Cancels a pending replacement of the router as closed, takes the confirmation away and puts
    // the panel away, handing the focus back to the window that had it before the panel, unless a
    // paste-back is under way: that activates its own window.
    void close();
    // The close of the panel's own view: also drops the view's replacement and success line. What
    // Escape, the close button and the window manager's close all run.
    void cancelReplaceAndClose();
    // Shows selected text in the panel; installed as the router's `present`.
    void present(const SelectedTextRequest& request, std::shared_ptr<ReplaceSession> session);
    // The panel's view was shown: from now on requests reach it at once.
    void contentDidAppear();
    // A short confirmation below the tray item, on the screen under the pointer.
    void showStatusItemConfirmation(const QString& text);
    // The tray item's frame on screen, when the tray host tells it; the item is made after the
    // controller.
    void setStatusItemFrame(std::function<std::optional<QRect>()> frame) { m_statusItemFrame = std::move(frame); }
    // "Copy Original Text": the selection that the last replacement took away, to the clipboard.
    void copyOriginalText();

    // The global shortcut's action: closes the panel when it is in front and active; otherwise
    // opens it on the active application's selection, when the selection fallback allows taking
    // it, or on the clipboard's text.
    QCoro::Task<> toggle();
    // "Translate and Replace with Tolvane" as a desktop key binding runs it: takes the active
    // window's selection as the shortcut does, whatever the shortcut's setting, and shows it for
    // replacing there. The error text when there is nothing to show; nothing while a capture is
    // already under way, which shows what it finds.
    QCoro::Task<std::optional<QString>> translateAndReplaceActiveSelection();
    // Pastes a confirmed shortcut replacement into the window its selection came from; when that
    // cannot be done, the translation goes to the clipboard and "Translation copied" says so.
    void pasteBack(const QString& text, const std::optional<DesktopWindow>& application);
    // The menu open right now, which the toggle puts away first.
    OpenMenuTracker& openMenu() { return m_openMenu; }

    // Read by the global shortcut's toggle. `isCapturing` is the toggle's own; the other two
    // follow the panel's view.
    bool isCapturing = false;
    bool isTranslating() const { return m_isTranslating; }
    bool isComposing() const { return m_isComposing; }

private:
    QuickPanel* makePanel();
    // A captured selection to the router: for replacing, except from a terminal.
    void presentCaptured(const QString& text, const std::optional<DesktopWindow>& application);
    void deliver(const QString& notification, const QVariant& object);
    QuickPanelHooks hooks();

    Environment m_environment;
    SelectedTextRouter& m_router;
    std::function<std::optional<QRect>()> m_statusItemFrame;
    CopyConfirmationPresenter m_copyConfirmation;
    QPointer<QuickPanel> m_panel;
    OpenMenuTracker m_openMenu;
    bool m_contentAppeared = false;
    struct Notification {
        QString name;
        QVariant object;
    };
    std::optional<Notification> m_pendingRequest;
    bool m_isTranslating = false;
    bool m_isComposing = false;
    // The window that was active when the panel last opened over another application, to give the
    // focus back to on close.
    quint32 m_previousWindow = 0;
    // Paste-backs started and not yet ended, each activating its own window.
    int m_pasteBacksUnderWay = 0;
};

} // namespace tolvane
