/*
 * Connects the app's models and services with the settings panes in both directions. values()
 * gathers a complete snapshot to draw, commands() gives the panes a function for each change, and
 * model signals come back through valuesChanged, which pushes a new snapshot. Appearance and the
 * Dock icon have no signal connected here, so their setters update the copies held by the view and
 * push the values themselves. Showing or activating the window makes the models look at the
 * outside state again. The view also assembles the diagnostics report and presents its sheet.
 */
#include "settings/SettingsView.h"

#include "core/DiagnosticSnapshot.h"
#include "core/Diagnostics.h"
#include "core/TranslationLibrary.h"
#include "platform/AutostartEntry.h"
#include "platform/UserDefaults.h"
#include "settings/AppSettings.h"
#include "settings/AppUpdates.h"
#include "settings/DiagnosticsActions.h"
#include "settings/DiagnosticsReportView.h"
#include "settings/frame/SettingsContent.h"
#include "shell/DockIconStore.h"
#include "shell/DockPresence.h"
#include "shell/SelectionFallback.h"

#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSysInfo>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// The larger number goes with announce, the smaller with announceStatus; both end up in the same
// announcer.
constexpr int errorPriority = 90;
constexpr int statusPriority = 50;

// The report keeps the newest events the store holds, never more than it can show.
constexpr qsizetype reportedEvents = 20;

DiagnosticLoginState diagnosticState(LoginItemStatus status) {
    // Having no default label lets compilers warn when an enumerator is added without a case here;
    // a value outside the four ends as unknown.
    switch (status) {
    case LoginItemStatus::enabled:
        return DiagnosticLoginState::enabled;
    case LoginItemStatus::notRegistered:
        return DiagnosticLoginState::notRegistered;
    case LoginItemStatus::requiresApproval:
        return DiagnosticLoginState::requiresApproval;
    case LoginItemStatus::notFound:
        return DiagnosticLoginState::notFound;
    }
    return DiagnosticLoginState::unknown;
}

} // namespace

// The parameter is moved from first, so the later initialisers read m_services instead. Members
// are initialised in the order the class declares them, so m_services has to stay declared ahead
// of the others.
SettingsView::SettingsView(Services services, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)),
      m_model(std::make_unique<AppSettingsModel>(*m_services.login, *m_services.shortcuts, m_services.shortcutName)),
      m_appearance(AppAppearanceSetting::stored(*m_services.defaults)),
      m_showsInDock(DockIconStore{*m_services.defaults}.isShown()) {
    m_recorder = new ShortcutRecorder(m_services.layoutCharacter);
    m_recorder->setAccessibleLabel(QStringLiteral("Global shortcut"));
    // Filled in before recorded is connected, so loading the stored shortcut cannot be taken for a
    // new recording.
    m_recorder->setCombination(m_model->shortcut());
    connect(m_recorder, &ShortcutRecorder::recorded, this,
            [this](const std::optional<KeyCombination>& combination) { m_model->setShortcut(combination); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Has to come after the model, the appearance and the Dock value are in place, because
    // values() reads all three. The commands only capture this and are not run while they are
    // being built.
    m_content = new SettingsContent({commands(), m_recorder, m_services.reduceMotion, m_services.updateSite,
                                     m_services.supportAddress},
                                    values(), this);
    layout->addWidget(m_content);

    // Whichever signal arrives, the panes get a whole snapshot and not a partial update, so the
    // order of the signals does not matter.
    for (auto signal : {&AppSettingsModel::loginStatusChanged, &AppSettingsModel::loginErrorChanged,
                        &AppSettingsModel::shortcutErrorChanged, &AppSettingsModel::shortcutFailuresChanged,
                        &AppSettingsModel::shortcutChanged, &AppSettingsModel::isChangingLoginChanged})
        connect(m_model.get(), signal, this, &SettingsView::valuesChanged);
    connect(m_services.fallback, &SelectionFallback::changed, this, &SettingsView::valuesChanged);
    connect(m_services.updates, &AppUpdates::canCheckForUpdatesChanged, this, &SettingsView::valuesChanged);
    connect(m_services.updates, &AppUpdates::automaticallyChecksChanged, this, &SettingsView::valuesChanged);
}

SettingsView::~SettingsView() = default;

QString SettingsView::versionText(const QString& version, const QString& build) {
    if (version.isEmpty()) return QStringLiteral("Version \u2014");
    // Outside a git checkout there is no build part: the version stands alone.
    if (build.isEmpty()) return QStringLiteral("Version ") + version;
    // Version 2.1 with build 7f gives "Version 2.1 (7f)". The two-argument form of arg replaces
    // both places in one pass, so a "%2" inside the version would stay as it is.
    return QStringLiteral("Version %1 (%2)").arg(version, build);
}

// Reads everything afresh on each call and changes nothing, so it can be called whenever a new
// snapshot is wanted.
SettingsValues SettingsView::values() const {
    const auto describe = [this](const std::optional<KeyCombination>& combination) -> std::optional<QString> {
        // No shortcut stays an empty optional, which the panes can tell apart from a shortcut with
        // some text.
        if (!combination) return std::nullopt;
        return combination->displayText(m_services.layoutCharacter);
    };
    SettingsValues values;
    const LoginItemStatus login = m_model->loginStatus();
    // A login item waiting for approval counts as switched on: requiresApproval sets both this and
    // the next field, enabled sets only this one.
    values.launchAtLogin = login == LoginItemStatus::enabled || login == LoginItemStatus::requiresApproval;
    values.requiresApproval = login == LoginItemStatus::requiresApproval;
    values.isChangingLogin = m_model->isChangingLogin();
    values.loginError = m_model->loginError();
    values.shortcutDescription = describe(m_model->shortcut());
    values.shortcutError = m_model->shortcutError();
    values.shortcutFailures = m_model->shortcutFailures();
    values.initialShortcutDescription = describe(m_services.shortcutName.defaultCombination);
    values.version = versionText(m_services.version, m_services.build);
    values.canCheckForUpdates = m_services.updates->canCheckForUpdates();
    // The stored preference is on unless the user turned it off, so without the first test an
    // unconfigured build would show daily checks as active.
    values.automaticallyChecksForUpdates =
        m_services.updates->isConfigured() && m_services.updates->automaticallyChecks();
    values.selectionFallback = m_services.fallback->state();
    values.showsFallbackExplainer = m_services.fallback->showsExplainer();
    values.appearance = m_appearance;
    values.showsInDock = m_showsInDock;
    // The window is looked up on each call and may be null, which counts as not visible.
    const QWidget* window = m_services.settingsWindow();
    values.isVisible = window && window->isVisible();
    return values;
}

// The lambdas capture this, so they must not be called once the view is gone. Functions taken
// straight from the services are copied here, once; replacing one in m_services later would not
// reach the panes.
SettingsCommands SettingsView::commands() {
    SettingsCommands commands;
    commands.setLaunchAtLogin = [this](bool on) { m_model->setLaunchAtLogin(on); };
    commands.openLoginItems = m_services.openLoginItems;
    commands.restoreDefaultShortcut = [this] { m_model->restoreDefaultShortcut(); };
    commands.manageLanguages = m_services.manageLanguages;
    commands.showGuide = m_services.showGuide;
    commands.openDiagnostics = [this] { openDiagnostics(); };
    commands.openAcknowledgements = [this] { openAcknowledgements(); };
    commands.checkForUpdates = [this] { m_services.updates->checkForUpdates(); };
    commands.setAutomaticallyChecksForUpdates = [this](bool on) { setAutomaticallyChecksForUpdates(on); };
    // Asks for the window when the command runs, not when the commands are built.
    commands.showShortcutGuide = [this] { m_services.showShortcutGuide(m_services.settingsWindow()); };
    commands.setSelectionFallback = [this](bool on) { m_services.fallback->setEnabled(on); };
    commands.openPrivacySettings = [this] { m_services.fallback->openSystemSettings(); };
    commands.dismissFallbackExplainer = [this] { m_services.fallback->setShowsExplainer(false); };
    commands.quitAndReopen = m_services.quitAndReopen;
    commands.announce = [this](const QString& text) { announce(text, errorPriority); };
    commands.announceStatus = [this](const QString& text) { announce(text, statusPriority); };
    commands.setAppearance = [this](AppAppearance appearance) { setAppearance(appearance); };
    commands.setShowsInDock = [this](bool shown) { setShowsInDock(shown); };
    commands.isClickOnSettings = [this] { return isClickOnSettings(); };
    return commands;
}

void SettingsView::valuesChanged() {
    // The recorder is not part of the snapshot and is set separately. It shows what the model
    // holds, even where that differs from what was just recorded.
    m_recorder->setCombination(m_model->shortcut());
    m_content->update(values());
}

// Pushes no values itself: a difference found here reaches the panes through the signals connected
// in the constructor.
void SettingsView::refresh() {
    m_model->refresh();
    m_services.fallback->refreshAccess();
}

void SettingsView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

bool SettingsView::event(QEvent* event) {
    // Coming back to the settings picks up what changed elsewhere meanwhile.
    if (event->type() == QEvent::WindowActivate) refresh();
    return QWidget::event(event);
}

void SettingsView::announce(const QString& text, int priority) {
    // Spoken only while the settings are on screen; nothing is kept for later.
    const QWidget* window = m_services.settingsWindow();
    // Tested when the announcement is made, so an outcome that arrives after the window was hidden
    // is dropped.
    if (!window || !window->isVisible()) return;
    m_services.announcer.announce(text, priority);
}

namespace {
constexpr Duration clickAge = std::chrono::milliseconds(500);
} // namespace

// Tells a change made with the pointer in this window from one made by keyboard or elsewhere. A
// held left button counts anywhere within the frame, title bar included, since frameGeometry and
// QCursor::pos both use global coordinates; failing that, the last click decides.
bool SettingsView::isClickOnSettings() const {
    const QWidget* window = m_services.settingsWindow();
    if (!window || !window->isVisible()) return false;
    // Held down over the window: the click is still going on there, however long ago it began.
    if (m_services.leftButtonHeld() && window->frameGeometry().contains(QCursor::pos())) return true;
    // Otherwise a press or release that reached this window moments ago; an older one, or one the
    // keyboard has followed since, belongs to something else.
    const std::optional<PointerClick> click = m_services.lastClick();
    // The limit is exclusive: a click 499 ms old counts, one of 500 ms does not. No recorded
    // click, or one in another window, gives false.
    return click && click->window == window && click->age < clickAge;
}

void SettingsView::setAppearance(AppAppearance appearance) {
    // applyAppearance takes no argument, so the choice is stored before it is called; m_appearance
    // must then change before valuesChanged, or the new snapshot would still carry the old choice.
    m_services.defaults->set(AppAppearanceSetting::key, rawValue(appearance));
    m_services.applyAppearance();
    m_appearance = appearance;
    valuesChanged();
}

void SettingsView::setShowsInDock(bool shown) {
    // The function may be unset, and it may return null. In both cases the choice is written to
    // the store directly, without a presence object to act on it.
    if (DockPresence* presence = m_services.dockPresence ? m_services.dockPresence() : nullptr)
        presence->setShown(shown);
    else
        DockIconStore{*m_services.defaults}.setShown(shown);
    // The switch shows what is stored: a write that failed leaves it where it was.
    m_showsInDock = DockIconStore{*m_services.defaults}.isShown();
    valuesChanged();
}

void SettingsView::setAutomaticallyChecksForUpdates(bool enabled) {
    // In an unconfigured build the request is dropped and nothing is stored, matching the switch
    // that values() reports as off.
    if (!m_services.updates->isConfigured()) return;
    m_services.updates->setAutomaticallyChecks(enabled);
    // Runs whatever setAutomaticallyChecks returned, so the switch goes back to the value in force
    // if the change did not take.
    valuesChanged();
}

void SettingsView::openAcknowledgements() {
    const QString& path = m_services.acknowledgementsPath;
    // isFile is false for a missing path and for a directory alike; the command then does nothing
    // and shows no message.
    if (path.isEmpty() || !QFileInfo(path).isFile()) return;
    m_services.openFile(path);
}

void SettingsView::openDiagnostics() {
    // Empty text is passed on as no value, so sanitized() is told that the field is missing
    // instead of being given a blank.
    const auto sanitized = [](const QString& text) {
        return DiagnosticsStore::sanitized(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
    };
    DiagnosticSnapshot snapshot;
    snapshot.generated = m_services.diagnostics->now();
    snapshot.appVersion = sanitized(m_services.version);
    snapshot.appBuild = sanitized(m_services.build);
    snapshot.bundleID = sanitized(QGuiApplication::desktopFileName());
    snapshot.osVersion = sanitized(QSysInfo::productType() + QLatin1Char('-') + QSysInfo::productVersion());
    // The architecture this process runs as, which a 32-bit build on a 64-bit machine tells apart.
    snapshot.architecture = sanitized(QSysInfo::buildCpuArchitecture());
    // Read afresh from the desktop, not from what the view last showed.
    snapshot.login = diagnosticState(m_services.login->status());
    // Only yes-or-no facts go in from here: whether a shortcut is stored and whether loading
    // failed, not the keys or the error texts.
    snapshot.shortcutSet = m_services.shortcuts->storedShortcut(m_services.shortcutName).has_value();
    snapshot.savedLoadFailed = m_services.library->savedLoadError().has_value();
    snapshot.favoritesLoadFailed = m_services.library->favoritesLoadError().has_value();
    const QList<DiagnosticEvent>& events = m_services.diagnostics->events();
    // With 35 events the copy starts at index 15 and holds the last 20; with 8 the difference is
    // -12, which is raised to 0 so that all 8 are kept.
    snapshot.events = events.mid(std::max<qsizetype>(0, events.size() - reportedEvents));

    // Asking again while a sheet is open replaces it, so the new one shows a report built at this
    // moment.
    if (m_diagnostics) m_content->dismissSheet(m_diagnostics);
    // Has no parent yet; the view made on the next line takes ownership of it.
    auto* review = new DiagnosticsReview(snapshot.report(), DiagnosticsActions::live(), m_services.supportAddress);
    auto* sheet = new DiagnosticsReportView(review);
    // Drops the dialog's window flag, so the sheet can be embedded in the settings content instead
    // of opening as a window of its own.
    sheet->setWindowFlags(Qt::Widget);
    // The sheet's outcome line appears without taking the focus: it is spoken as well.
    connect(review, &DiagnosticsReview::messageChanged, sheet,
            [this, review] { announce(review->message(), statusPriority); });
    // Close and Escape both end in finished, so this one connection takes the sheet down for
    // either.
    connect(sheet, &QDialog::finished, this, [this, sheet] { m_content->dismissSheet(sheet); });
    m_diagnostics = sheet;
    m_content->presentSheet(sheet);
}

} // namespace tolvane
