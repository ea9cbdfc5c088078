/*
 * Connects the process-wide shared objects with one another at start-up, then brings up the main
 * window and the tray item. Most links are hooks, small functions stored in the object that
 * triggers them: session bus calls, the global shortcut and menu actions arrive through these, and
 * many end in the shared QuickPanelController. The constructor runs its steps in a fixed order,
 * hooks first and windows last, so the menus find their targets in place. On the way out, the
 * destructor takes down the shared presenters' windows while the application object still exists.
 */
#include "app/TolvaneApp.h"

#include "core/BetaGuidance.h"
#include "core/OriginalText.h"
#include "core/TranslationLanguageCatalog.h"
#include "core/TranslationLibrary.h"
#include "core/TranslationPairMemory.h"
#include "core/TranslationViewModel.h"
#include "onboarding/GuidanceView.h"
#include "onboarding/GuidanceWindow.h"
#include "platform/ApertiumTranslationEngine.h"
#include "platform/Clock.h"
#include "platform/DesktopColorScheme.h"
#include "platform/GlobalShortcuts.h"
#include "platform/MainThreadTask.h"
#include "platform/UserDefaults.h"
#include "platform/X11Desktop.h"
#include "platform/X11Selections.h"
#include "platform/gui/LiveClipboard.h"
#include "platform/gui/MenuTracking.h"
#include "platform/gui/PointerEventProbe.h"
#include "settings/AppAppearance.h"
#include "settings/AppUpdates.h"
#include "settings/window/SettingsWindowInstaller.h"
#include "shell/ApplicationBus.h"
#include "shell/CallerApplication.h"
#include "shell/DockPresence.h"
#include "shell/MainWindow.h"
#include "shell/QuickPanel.h"
#include "shell/QuickPanelController.h"
#include "shell/SelectedTextRouter.h"
#include "shell/SelectedTextServices.h"
#include "shell/ShowTranslatorShortcut.h"
#include "shell/StatusItem.h"
#include "shell/TolvaneMenu.h"
#include "window/ContentView.h"
#include "window/LiveTranslation.h"
#include "window/design/ReturnPressesButtons.h"

#include <QAction>
#include <QApplication>
#include <QDebug>

namespace tolvane {

namespace {

using namespace std::chrono_literals;

// An owner that does not answer within this has nothing to offer a launcher.
constexpr Duration primaryTimeLimit = 500ms;

// Asks for UTF8_STRING first and falls back to STRING, which X11 defines as Latin-1. The byte E9
// is é there but an incomplete sequence in UTF-8, so each answer needs its own decoding. Each read
// has its own 500 ms limit, so the two together may take about a second.
QCoro::Task<std::optional<QString>> primarySelectionText() {
    X11Selections& selections = X11Selections::shared();
    const QByteArray primary("PRIMARY"), utf8Target("UTF8_STRING"), latin1Target("STRING");
    const auto utf8 = co_await selections.read(primary, utf8Target, primaryTimeLimit);
    if (utf8) co_return QString::fromUtf8(*utf8);
    const auto latin1 = co_await selections.read(primary, latin1Target, primaryTimeLimit);
    if (latin1) co_return QString::fromLatin1(*latin1);
    co_return std::nullopt;
}

} // namespace

// Only a reference to `bus` is kept, so it has to outlive this object; main declares it first and
// therefore destroys it last.
TolvaneApp::TolvaneApp(ApplicationBus& bus) : m_bus(bus) {
    // The tray item keeps Tolvane running with every window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    ReturnPressesButtons::install();
    UserDefaults& defaults = UserDefaults::standard();
    defaults.tidy();
    // Shown in the windows too; said here for whoever reads the session's log.
    if (const auto& problem = defaults.loadError())
        qWarning().noquote() << *problem << "File:" << defaults.filePath();

    // Comes before the main window is built, so that window never has to switch from one look to
    // another on screen.
    applyStoredAppearance();
    buildDockPresence();
    createUpdates();
    installSettingsWindow(this);
    installGuidanceHooks();
    createQuickPanelController();
    registerGlobalShortcut();
    installSelectedTextRouting();
    installBusEntries();

    // Both windows' steps come after the hooks, because from here on the user can reach the menus
    // that lead to them.
    createMainWindow();
    createStatusItem();
}

// main declares the QApplication before this object, so it still exists while the body below runs.
TolvaneApp::~TolvaneApp() {
    // Quitting with the panel, its confirmation or the guide on screen: their presenters live in
    // function statics, destroyed after the application object, when deleting a window crashes.
    QuickPanelController::shared().destroyWindows();
    GuidanceWindowPresenter::shared().destroyWindow();
}

// Observation is already on when the main window is first shown, since that window is created
// several steps later.
void TolvaneApp::buildDockPresence() {
    DockPresence& presence = DockPresence::shared();
    presence.startObserving();
    presence.applyStoredSetting();
}

void TolvaneApp::applyStoredAppearance() {
    AppAppearanceSetting::shared().applyStored();
}

// Updates count the application as busy while the Quick Panel or the guide is visible; an open
// main window does not count. The panel is looked up at each call and may be null, which reads as
// not visible.
void TolvaneApp::createUpdates() {
    AppUpdates& updates = AppUpdates::shared();
    updates.environment().isBusy = [] {
        const QuickPanel* panel = QuickPanelController::shared().panel();
        return (panel && panel->isVisible()) || GuidanceWindowPresenter::shared().isVisible();
    };
}

void TolvaneApp::installGuidanceHooks() {
    GuidanceWindowPresenter& presenter = GuidanceWindowPresenter::shared();
    // The captured presenter reference stays valid because the function is stored in the presenter
    // itself. The Quick Panel is closed before the page is built, so the two do not compete on
    // screen.
    presenter.makeContent = [&presenter](GuidancePage page) -> QWidget* {
        QuickPanelController::shared().close();
        BetaGuidance& guidance = BetaGuidance::shared();
        // The getStarted page alone can settle the mark, and only while the guidance flag is set:
        // the languages page gets false whatever the flag says.
        const bool settlesMark = page == GuidancePage::getStarted && guidance.settlesWelcomeMark;
        return new GuidanceView(page, presenter, guidance, settlesMark, GuidanceView::Services::live());
    };
    // Follows the assignment above, so the presenter is not installed without a way to build its
    // pages.
    presenter.install();
}

// The result is dropped: the call only makes sure the controller exists from this step on, rather
// than from the first shortcut, tray or bus request.
void TolvaneApp::createQuickPanelController() {
    QuickPanelController::shared();
}

// One key stroke is handled in two halves: the press loads the programs, the release toggles the
// panel. toggle() is a coroutine, so the plain callback starts it as a task and returns at once.
void TolvaneApp::registerGlobalShortcut() {
    BetaGuidance::shared().shortcutDescription = &TolvaneApp::shortcutDescription;
    GlobalShortcuts& shortcuts = GlobalShortcuts::shared();
    shortcuts.declare(showTranslatorShortcut());
    shortcuts.onRelease(showTranslatorShortcut(), [] {
        startTask([](CancellationToken) { return QuickPanelController::shared().toggle(); });
    });
    // The panel translates as soon as it opens on release: its pair's programs load from the press.
    shortcuts.onPress(showTranslatorShortcut(), [] {
        // Read from the preferences at each press, so a pair changed since the last press is the
        // one warmed up.
        const TranslationDirection pair =
            TranslationPairMemory(UserDefaults::standard()).pair(TranslationPairMemory::Editor::quickPanel);
        TranslationEngine::shared().warmUp(pair.source.rawValue, pair.target.rawValue);
    });
    // An open menu holds the keyboard, so the desktop grab never sees the shortcut there.
    connect(&MenuTracking::instance(), &MenuTracking::keyReleasedInMenu, this,
            [](quint32 nativeScanCode, Qt::KeyboardModifiers modifiers) {
                // A key that makes no combination is dropped here. Any other is passed on without
                // checking that it is the panel's shortcut; that matching is left to
                // GlobalShortcuts.
                if (const auto released = KeyCombination::fromX11(nativeScanCode, modifiers))
                    GlobalShortcuts::shared().handleRelease(*released);
            });
}

// The guide holds this function and not a finished string, so its text follows a shortcut changed
// while Tolvane runs.
std::optional<QString> TolvaneApp::shortcutDescription() {
    const auto combination = GlobalShortcuts::shared().storedShortcut(showTranslatorShortcut());
    if (!combination) return std::nullopt;
    return combination->displayText();
}

void TolvaneApp::installSelectedTextRouting() {
    SelectedTextRouter::shared().present = [](const SelectedTextRequest& request,
                                              std::shared_ptr<ReplaceSession> session) {
        QuickPanelController::shared().present(request, std::move(session));
    };
}

void TolvaneApp::installBusEntries() {
    // Busy is passed as a function because the answer changes from moment to moment. The object
    // stays owned here while the bus borrows a plain pointer to it below, so it must not be
    // replaced while calls can still arrive.
    m_services = std::make_unique<SelectedTextServices>(SelectedTextRouter::shared(), [] {
        const QuickPanelController& panel = QuickPanelController::shared();
        return panel.isTranslating() || panel.isComposing();
    });
    m_bus.reopen = [this] { reopen(); };
    m_bus.showQuickPanel = [] {
        startTask([](CancellationToken) { return QuickPanelController::shared().toggle(); });
    };
    m_bus.primarySelection = &primarySelectionText;
    // Unlike showQuickPanel, which starts a task and lets go of it, this hands the controller's
    // result back to the bus.
    m_bus.replaceActiveSelection = [] { return QuickPanelController::shared().translateAndReplaceActiveSelection(); };
    m_bus.showError = [](const QString& error) { QuickPanelController::shared().showNotice(error); };
    m_bus.services = m_services.get();
    m_bus.applicationName = [](qint64 pid) {
        return callerApplicationName(pid, X11Desktop::shared().clientWindows());
    };
}

// Ownership runs inwards: the view takes the model, the window takes the view. The plain `view`
// pointer is used once more at the end, so the window must still hold it then.
void TolvaneApp::createMainWindow() {
    TranslationViewHost host;
    host.clipboard = liveClipboard();
    host.isPointerEvent = livePointerEventProbe();
    auto model = std::make_unique<TranslationViewModel>(
        TranslationViewModel::Surface::main, TranslationLibrary::shared(),
        TranslationPairMemory(UserDefaults::standard()), LiveTranslation::dependencies(), std::move(host),
        DiagnosticsStore::shared(), Clock::live());
    auto* view = new ContentView(
        std::move(model), TranslationLanguageCatalog::shared(),
        LanguageMenuPresenter::live([] { BetaGuidance::shared().show(GuidancePage::languages); }));
    m_mainWindow = std::make_unique<MainWindow>(view);
    // Tied to the updates object before the refresh below, so the refresh already sees the
    // action's state.
    AppUpdates::shared().attachCheckForUpdatesAction(
        m_mainWindow->applicationMenu()->checkForUpdatesAction());
    m_mainWindow->applicationMenu()->refresh();
    connect(m_mainWindow->applicationMenu()->quitAction(), &QAction::triggered, this, [] { quit(); });
    m_mainWindow->show();
    // Opening Tolvane is almost always followed by typing or pasting: start in the editor.
    view->model().setSourceFocused(true);
}

// The status item works with a plain pointer to the menu, so the menu is made first and kept in a
// member.
void TolvaneApp::createStatusItem() {
    m_trayMenu = std::make_unique<TolvaneMenu>(
        TolvaneMenu::Actions{[this] { openMainWindow(); },
                             [] { QuickPanelController::shared().copyOriginalText(); }, [] { quit(); }},
        OriginalText::shared());
    AppUpdates::shared().attachCheckForUpdatesAction(m_trayMenu->checkForUpdatesAction());
    m_statusItem = new StatusItem(m_trayMenu.get(), DesktopColorScheme::live(), this);
    // The controller gets a function and not a rectangle, so it learns where the tray item is at
    // the time it asks.
    QuickPanelController::shared().setStatusItemFrame([item = m_statusItem] { return item->frame(); });
}

// The event loop returns 0 to main, and leaving main runs the destructor above.
void TolvaneApp::quit() {
    // exit, not quit: the Quick Panel never accepts a close, which would cancel a quit.
    QApplication::exit(0);
}

// DockPresence decides: on false, no window is raised from here.
void TolvaneApp::reopen() {
    if (DockPresence::shared().handleReopen()) openMainWindow();
}

// Needs createMainWindow to have run, as m_mainWindow is null until then.
void TolvaneApp::openMainWindow() {
    m_mainWindow->present();
}

} // namespace tolvane
