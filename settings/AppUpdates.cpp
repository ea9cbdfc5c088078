/*
 * Checks for updates on request and on a timer, and picks the moment to show a found release. Both
 * kinds go through `runCheck`, which asks the environment's feed, stores the time and keeps the
 * release. A requested check reports each outcome; a background one shows its release at once or
 * defers it, and later changes of focus or application state lead `retryDeferredUpdate` to try
 * again. Background timers fire once and are armed anew while automatic checks are on. Timers,
 * checks and the dialog's callback share a flag that tells them when this object is gone.
 */
#include "settings/AppUpdates.h"

#include "platform/BundleInformation.h"
#include "settings/UpdateAvailableDialog.h"
#include "window/design/TolvaneAlert.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QWindow>

namespace tolvane {

const QString AppUpdates::automaticChecksKey = QStringLiteral("tolvane.updates.automaticChecks");
const QString AppUpdates::lastCheckKey = QStringLiteral("tolvane.updates.lastCheck");

namespace {

const QString kNotSetUp = QStringLiteral("Updates aren’t set up in this build.");
const QString kUpToDate = QStringLiteral("You’re up to date.");
const QString kCheckFailed = QStringLiteral("Couldn’t check for updates.");

AppUpdates::Environment liveEnvironment(const QVariantMap& entries) {
    AppUpdates::Environment environment;
    // The checker, and with it any network access, is made only when a configured build checks.
    auto checker = std::make_shared<std::unique_ptr<UpdateChecker>>();
    // Copies of this function share one checker through the outer pointer, so the first check
    // makes it and later ones reuse it.
    environment.checkFeed = [entries, checker]() -> QCoro::Task<UpdateCheckResult> {
        if (!*checker) {
            UpdateChecker::Configuration configuration;
            configuration.feed = QUrl(entries.value(BundleInformation::updateFeedURLKey).toString());
            configuration.publicKey = QByteArray::fromBase64(
                entries.value(BundleInformation::updatePublicKeyKey).toString().toLatin1());
            configuration.currentVersion = BundleInformation::version();
            *checker = std::make_unique<UpdateChecker>(configuration, Clock::live());
        }
        co_return co_await (*checker)->check();
    };
    environment.isFrontmost = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; };
    environment.showAlert = [](const QString& message, const QString& informative) {
        TolvaneAlert::present(message, informative);
    };
    environment.showUpdate = [](const UpdateRelease& release, std::function<void()> finished) {
        UpdateAvailableDialog::present(
            release, BundleInformation::version(),
            [](const QUrl& page) { return QDesktopServices::openUrl(page); }, std::move(finished));
    };
    return environment;
}

} // namespace

AppUpdates::AppUpdates(const QVariantMap& entries, const QString& expectedFeedURL, Environment environment,
                       UserDefaults& defaults, Clock& clock)
    : m_environment(std::move(environment)), m_defaults(defaults), m_clock(clock),
      m_isConfigured(updateConfigurationProblems(entries, expectedFeedURL).isEmpty()) {
    // Worked out once from the entries: any configuration problem turns off background checks for
    // the life of the object, and `checkForUpdates` then only shows an alert.
    if (m_isConfigured) scheduleBackgroundCheck();
    observeActivity();
}

AppUpdates::~AppUpdates() {
    *m_alive = false;
    if (m_disarmBackgroundCheck) m_disarmBackgroundCheck();
}

AppUpdates& AppUpdates::shared() {
    static auto* updates = [] {
        const QVariantMap entries = BundleInformation::entries();
        return new AppUpdates(entries, BundleInformation::expectedUpdateFeedURL(), liveEnvironment(entries),
                              UserDefaults::standard(), Clock::live());
    }();
    return *updates;
}

bool AppUpdates::automaticallyChecks() const {
    return m_defaults.value<bool>(automaticChecksKey).value_or(true);
}

bool AppUpdates::setAutomaticallyChecks(bool enabled) {
    // Nothing is written when the value already holds: turning checks on while the key is missing
    // leaves it missing, as that reads as true.
    if (enabled == automaticallyChecks()) return true;
    if (!m_defaults.set(automaticChecksKey, enabled)) return false;
    emit automaticallyChecksChanged();
    // Disarmed in both directions, so turning checks off drops the pending timer and turning them
    // on starts from a single fresh one.
    if (m_disarmBackgroundCheck) m_disarmBackgroundCheck();
    m_disarmBackgroundCheck = {};
    if (enabled && m_isConfigured) scheduleBackgroundCheck();
    return true;
}

std::optional<QDateTime> AppUpdates::lastCheck() const {
    const auto text = m_defaults.value<QString>(lastCheckKey);
    if (!text) return std::nullopt;
    const QDateTime time = QDateTime::fromString(*text, Qt::ISODate);
    // Text that is no valid date counts as never checked, which makes the next background check
    // due.
    if (!time.isValid()) return std::nullopt;
    return time;
}

void AppUpdates::checkForUpdates() {
    if (!m_isConfigured) {
        m_environment.showAlert(kNotSetUp, {});
        return;
    }
    // Also false while a background check runs, so a request made then is dropped.
    if (!m_canCheckForUpdates) return;
    runCheck(true);
}

QCoro::Task<> AppUpdates::runCheck(bool userInitiated) {
    // Copied into the coroutine, so it can still be read after the wait even if the object was
    // destroyed meanwhile.
    const std::shared_ptr<bool> alive = m_alive;
    setCanCheckForUpdates(false);
    const UpdateCheckResult result = co_await m_environment.checkFeed();
    if (!*alive) co_return;
    setCanCheckForUpdates(true);
    // Stored after a failed check as well, so a failure is retried only after a full interval. UTC
    // keeps the text naming the same moment if the time zone changes.
    m_defaults.set(lastCheckKey, m_environment.wallClock().toUTC().toString(Qt::ISODate));

    // A later check without a find leaves the earlier release in place, so a deferred one can
    // still be shown.
    if (result.kind == UpdateCheckResult::Kind::available) m_foundRelease = result.release;
    if (userInitiated) {
        switch (result.kind) {
        case UpdateCheckResult::Kind::available:
            // The user sees the release now, so a waiting reminder would only repeat it.
            m_deferredUpdate = false;
            showFoundUpdate();
            break;
        case UpdateCheckResult::Kind::upToDate:
            m_environment.showAlert(
                kUpToDate,
                QStringLiteral("Tolvane %1 is the newest version.").arg(BundleInformation::version()));
            break;
        case UpdateCheckResult::Kind::failed:
            m_environment.showAlert(kCheckFailed, result.failure);
            break;
        }
        // No timer is armed here: one already pending stays, and when it fires it reads the new
        // check time and waits out the rest.
        co_return;
    }
    // A background check says nothing unless it found something.
    if (result.kind == UpdateCheckResult::Kind::available) {
        const bool showNow = shouldShowScheduledUpdateNow(m_environment.isFrontmost());
        willShowUpdate(showNow);
        if (showNow) showFoundUpdate();
    }
    // The timer that started this check is spent, so without this call background checks would end
    // after the first.
    scheduleBackgroundCheck();
}

void AppUpdates::showFoundUpdate() {
    // One dialog at a time: a find made while it is open does not open another.
    if (!m_foundRelease || m_isShowingUpdate) return;
    m_isShowingUpdate = true;
    const std::shared_ptr<bool> alive = m_alive;
    m_environment.showUpdate(*m_foundRelease, [this, alive] {
        if (!*alive) return;
        m_isShowingUpdate = false;
        updateSessionWillFinish();
    });
}

void AppUpdates::noteActivity() {
    const std::shared_ptr<bool> alive = m_alive;
    // Each signal arms its own delayed look and none replaces another. The handles are not kept,
    // so the flag is what stops a look after destruction.
    m_clock.schedule(m_clock.now() + kReexamineDelay, [this, alive] {
        if (*alive) retryDeferredUpdate();
    });
}

void AppUpdates::retryDeferredUpdate() {
    const bool busy = m_environment.isBusy();
    const bool wasBusy = m_busyBefore;
    // Records the busy state even with nothing deferred, so the next look can tell that a busy
    // spell has ended. With an update deferred, a busy look followed by an idle one shows it even
    // if Tolvane is not in front; if both are idle, it must be in front.
    if (!m_deferredUpdate || busy) {
        m_busyBefore = busy;
        return;
    }
    m_busyBefore = false;
    // The Quick Panel or guidance window has just gone away, or Tolvane is in front: now is a good
    // moment. Otherwise keep waiting for the user to come back.
    if (wasBusy || m_environment.isFrontmost()) {
        m_deferredUpdate = false;
        showFoundUpdate();
    }
}

bool AppUpdates::shouldShowScheduledUpdateNow(bool immediateFocus) const {
    return immediateFocus && m_environment.isFrontmost() && !m_environment.isBusy();
}

void AppUpdates::willShowUpdate(bool handledByUpdater) {
    if (handledByUpdater) return;
    m_deferredUpdate = true;
    // Remembers whether the deferral began in a busy spell; if so, the first idle look shows the
    // update.
    m_busyBefore = m_environment.isBusy();
}

void AppUpdates::updateSessionWillFinish() {
    // Also drops a deferral made while the dialog was open, so closing it does not bring the same
    // release back.
    m_deferredUpdate = false;
}

void AppUpdates::attachCheckForUpdatesAction(QAction* action) {
    action->setText(QStringLiteral("Check for Updates…"));
    action->setVisible(true);
    action->setEnabled(m_canCheckForUpdates);
    connect(action, &QAction::triggered, this, &AppUpdates::checkForUpdates);
    // The action is the receiver, so Qt drops this connection when the action is destroyed.
    connect(this, &AppUpdates::canCheckForUpdatesChanged, action,
            [this, action] { action->setEnabled(m_canCheckForUpdates); });
}

void AppUpdates::setCanCheckForUpdates(bool value) {
    if (m_canCheckForUpdates == value) return;
    m_canCheckForUpdates = value;
    emit canCheckForUpdatesChanged();
}

void AppUpdates::scheduleBackgroundCheck() {
    // Disarming first keeps at most one background timer pending, whoever calls this.
    if (m_disarmBackgroundCheck) m_disarmBackgroundCheck();
    m_disarmBackgroundCheck = {};
    if (!m_isConfigured || !automaticallyChecks()) return;
    // The day is counted on the wall clock, across launches; the wait itself on the monotonic one.
    Duration wait = kFirstCheckDelay;
    if (const auto last = lastCheck()) {
        // With an interval of one day and a last check 20 hours ago, 4 hours remain. After 30
        // hours the result is minus 6, and the first-check delay is used instead. The upper cap
        // matters when the wall clock was set back: a last check in the future cannot stretch the
        // wait beyond one interval.
        const qint64 remaining = m_environment.wallClock().msecsTo(
            last->addSecs(std::chrono::duration_cast<std::chrono::seconds>(kCheckInterval).count()));
        wait = std::max<Duration>(wait, std::chrono::milliseconds(std::min<qint64>(
                                            remaining, std::chrono::milliseconds(kCheckInterval).count())));
    }
    const std::shared_ptr<bool> alive = m_alive;
    m_disarmBackgroundCheck = m_clock.schedule(m_clock.now() + wait, [this, alive] {
        if (!*alive) return;
        // This timer has fired, so its handle is dropped before a new one is armed.
        m_disarmBackgroundCheck = {};
        // Read again because a requested check may have moved the time since the timer was armed.
        const auto last = lastCheck();
        const bool due =
            !last ||
            m_environment.wallClock() >=
                last->addSecs(std::chrono::duration_cast<std::chrono::seconds>(kCheckInterval).count());
        // When a requested check is still running or the time has moved, the timer is armed again
        // instead. `runCheck` arms the next one itself when it ends.
        if (due && m_canCheckForUpdates && automaticallyChecks())
            runCheck(false);
        else
            scheduleBackgroundCheck();
    });
}

void AppUpdates::observeActivity() {
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // Without a GUI application there are no focus or state signals, so nothing here retries a
    // deferred update.
    if (!application) return;
    connect(application, &QGuiApplication::applicationStateChanged, this, [this] { noteActivity(); });
    connect(application, &QGuiApplication::focusWindowChanged, this, [this] { noteActivity(); });
}

} // namespace tolvane
