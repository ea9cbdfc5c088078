/*
 * Keeps one panel and passes every request to its view through the notification centre. The public
 * entries that present something end in `show`, which makes the panel if needed, notes which
 * window had the focus and then posts the request or parks it in `m_pendingRequest`. The panel's
 * `shown` signal runs `contentDidAppear`, which marks the view ready and posts what was parked. In
 * the other direction the view calls the hooks, which close the panel, place confirmations and set
 * the flags. Closing cancels a pending replacement first and gives the focus back last.
 */
#include "shell/QuickPanelController.h"

#include "core/BetaGuidance.h"
#include "core/NotificationCenter.h"
#include "core/PanelNotice.h"
#include "core/SelectedTextIntake.h"
#include "core/TranslationLanguageCatalog.h"
#include "core/TranslationLibrary.h"
#include "core/TranslationViewModel.h"
#include "platform/UserDefaults.h"
#include "platform/gui/DesktopWindows.h"
#include "platform/gui/LiveAnnouncer.h"
#include "platform/gui/LiveClipboard.h"
#include "platform/gui/PointerEventProbe.h"
#include "shell/QuickPanel.h"
#include "shell/SelectedTextRouter.h"
#include "shell/SelectionCapture.h"
#include "shell/SelectionFallback.h"
#include "window/ContentView.h"
#include "window/LiveTranslation.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace tolvane {

namespace {

// Stands for the tray's panel where the desktop reserves no strip at the top of the screen.
constexpr qreal trayThickness = 24;
constexpr int highPriority = 90;

// The view is made without a parent; the panel's layout adopts it, so it is deleted together with
// the panel.
ContentView* makeLiveContent(QuickPanelHooks hooks) {
    TranslationViewHost host;
    host.clipboard = liveClipboard();
    host.isPointerEvent = livePointerEventProbe();
    host.quickPanel = std::move(hooks);
    auto model = std::make_unique<TranslationViewModel>(
        TranslationViewModel::Surface::quickPanel, TranslationLibrary::shared(),
        TranslationPairMemory(UserDefaults::standard()), LiveTranslation::dependencies(), std::move(host),
        DiagnosticsStore::shared(), Clock::live());
    return new ContentView(std::move(model), TranslationLanguageCatalog::shared(),
                           LanguageMenuPresenter::live([] { BetaGuidance::shared().show(GuidancePage::languages); }));
}

// `handle()` is tested first because `winId()` would create a native window for one that has none
// yet.
bool isOwnWindow(quint32 id) {
    const auto windows = QGuiApplication::allWindows();
    return std::any_of(windows.begin(), windows.end(),
                       [id](QWindow* window) { return window->handle() && window->winId() == id; });
}

} // namespace

QuickPanelController::Environment QuickPanelController::Environment::live() {
    Environment environment;
    environment.makeContent = &makeLiveContent;
    environment.clipboard = liveClipboard();
    environment.announcer = liveAnnouncer();
    environment.selectionCapture = &SelectionCapture::shared;
    environment.selectionFallback = &SelectionFallback::shared;
    environment.frontmostWindow = [] { return X11Desktop::shared().activeWindow(); };
    environment.activeWindow = &DesktopWindows::activeWindow;
    environment.activate = &DesktopWindows::activate;
    return environment;
}

QuickPanelController& QuickPanelController::shared() {
    static QuickPanelController controller(Environment::live(), SelectedTextRouter::shared());
    return controller;
}

QuickPanelController::QuickPanelController(Environment environment, SelectedTextRouter& router, Clock& clock,
                                           QObject* parent)
    : QObject(parent), m_environment(std::move(environment)), m_router(router), m_copyConfirmation(clock) {}

QuickPanelController::~QuickPanelController() {
    // Without the application object no window may be deleted; the process is ending then.
    if (QCoreApplication::instance()) destroyWindows();
}

// `m_panel` is a QPointer and reads null after the delete, so a second call, such as the
// destructor's after the application's own, finds no panel left to delete.
void QuickPanelController::destroyWindows() {
    m_copyConfirmation.discard();
    delete m_panel;
}

bool QuickPanelController::isPanelVisible() const {
    return m_panel && m_panel->isVisible();
}

// Shown again while one of our own windows is active, the panel keeps the window noted earlier.
// When no active window is known, 0 is stored and closing activates nothing.
void QuickPanelController::show(const QString& notification, const QVariant& object) {
    m_copyConfirmation.dismiss();
    if (!m_panel) m_panel = makePanel();
    // Also while the panel is open: the user may have moved on to another application since, and
    // it is that one the focus must go back to.
    if (const quint32 active = m_environment.activeWindow(); !isOwnWindow(active)) m_previousWindow = active;
    // On the first show this emits `shown` before it returns, so `contentDidAppear` has already
    // run when `m_contentAppeared` is tested below.
    m_panel->show();
    m_panel->raise();
    m_panel->activateWindow();
    if (m_contentAppeared)
        deliver(notification, object);
    else
        m_pendingRequest = Notification{notification, object};
}

// The replacement and the confirmation are dealt with before the visibility test, because both can
// exist while the panel is hidden or not yet made.
void QuickPanelController::close() {
    if (const auto& active = m_router.active(); active && active->isPending())
        active->cancel(ReplaceSession::Reason::closed);
    m_copyConfirmation.dismiss();
    if (!m_panel || !m_panel->isVisible()) return;
    // Read before hiding, since a hidden window is no longer the active one. If the user has
    // already moved to another window, the focus stays there.
    const bool hadFocus = m_panel->isActiveWindow();
    m_panel->hide();
    // Taken out even when it is not used, so a later close cannot activate a window left from an
    // earlier opening.
    const quint32 previous = std::exchange(m_previousWindow, 0);
    // Activating it now would race the paste-back into its own window, and could win.
    if (hadFocus && previous && m_pasteBacksUnderWay == 0) m_environment.activate(previous);
}

void QuickPanelController::showNotice(const QString& text) {
    show(QString::fromLatin1(notificationName::showPanelNotice),
         QVariant::fromValue(PanelNotice{QStringLiteral("exclamationmark.circle"), text, false}));
}

// Without a panel there is no view to ask, but the router may still hold a pending replacement,
// which `close` cancels.
void QuickPanelController::cancelReplaceAndClose() {
    if (m_panel)
        m_panel->content()->model().cancelReplaceAndClose();
    else
        close();
}

void QuickPanelController::present(const SelectedTextRequest& request, std::shared_ptr<ReplaceSession> session) {
    show(QString::fromLatin1(notificationName::translateSelectedText),
         QVariant::fromValue(SelectedTextIntake{request, std::move(session)}));
}

// Runs on each show by the program, not just the first; emptying the slot keeps a parked request
// from being posted twice.
void QuickPanelController::contentDidAppear() {
    m_contentAppeared = true;
    if (auto request = std::exchange(m_pendingRequest, std::nullopt)) deliver(request->name, request->object);
}

void QuickPanelController::deliver(const QString& notification, const QVariant& object) {
    // The centre delivers on the next turn, so whoever showed the panel finishes first.
    NotificationCenter::shared().post(notification, object);
}

void QuickPanelController::showStatusItemConfirmation(const QString& text) {
    // The pointer can lie on no screen, and there may be no screen at all; then the confirmation
    // is skipped.
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const ScreenArea area{QRectF(screen->geometry()), QRectF(screen->availableGeometry())};
    std::optional<QRectF> itemFrame;
    if (const auto frame = m_statusItemFrame ? m_statusItemFrame() : std::nullopt) {
        const QRectF item(*frame);
        // Only an item in a panel along the top of this screen has the toast hang below it.
        const bool onThisScreen = area.frame.contains(item.center());
        // Either test is enough. With a 28 pixel panel on a screen starting at 0, an item from 4
        // to 24 fails the first but passes the second, as 24 <= 29. An item from 1050 to 1074 on a
        // 1080 pixel screen fails both, so `itemFrame` stays empty. The first test covers a panel
        // that reserves no space.
        const bool atTheTop = item.top() - area.frame.top() <= 1 || item.bottom() <= area.visibleFrame.top() + 1;
        if (onThisScreen && atTheTop) itemFrame = item;
    }
    m_copyConfirmation.showBelowStatusItem(text, itemFrame, area, trayThickness);
}

void QuickPanelController::copyOriginalText() {
    const auto& original = OriginalText::shared().text();
    if (!original) return;
    // A refused write leaves the clipboard as it was: nothing to confirm.
    if (!m_environment.clipboard.writeText || !m_environment.clipboard.writeText(*original)) return;
    const QString copied = QStringLiteral("Original copied");
    showStatusItemConfirmation(copied);
    if (m_environment.announcer.announce) m_environment.announcer.announce(copied, highPriority);
}

QuickPanelHooks QuickPanelController::hooks() {
    QuickPanelHooks hooks;
    hooks.close = [this] { close(); };
    // Forgetting the window first keeps `close` from activating it, which would pull the focus
    // away from whatever the view hands over to.
    hooks.closeForHandoff = [this] {
        m_previousWindow = 0;
        close();
    };
    // Also empty while the view is being built, because `m_panel` is set only once `makePanel` has
    // returned.
    hooks.panelFrame = [this]() -> std::optional<QRect> {
        if (!m_panel) return std::nullopt;
        return m_panel->frameGeometry();
    };
    hooks.showCopyConfirmation = [this](const QString& message, Duration duration, const QRect& near) {
        m_copyConfirmation.show(message, duration, QRectF(near));
    };
    hooks.setTranslating = [this](bool translating) { m_isTranslating = translating; };
    hooks.setComposing = [this](bool composing) { m_isComposing = composing; };
    return hooks;
}

QuickPanel* QuickPanelController::makePanel() {
    auto* panel = new QuickPanel(m_environment.makeContent(hooks()), [this] { cancelReplaceAndClose(); });
    // Connected before the caller shows the panel; otherwise the first `shown` would be missed and
    // requests would stay parked.
    connect(panel, &QuickPanel::shown, this, &QuickPanelController::contentDidAppear);
    // Centred once; later shows keep the place the user moved it to.
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) {
        // For an available area of 1920 by 1040 starting at (0, 40), the 480 by 350 panel lands at
        // (720, 385). Without a screen no position is set.
        QRect frame(QPoint(), QuickPanel::fixedSize);
        frame.moveCenter(screen->availableGeometry().center());
        panel->move(frame.topLeft());
    }
    return panel;
}

} // namespace tolvane
