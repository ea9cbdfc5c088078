#pragma once

#include "platform/Clock.h"
#include "platform/UpdateChecker.h"
#include "platform/UserDefaults.h"
#include "settings/UpdateConfigurationProblem.h"

#include <QAction>
#include <QDateTime>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

// The one update controller of the process. A build whose information entries fail the
// configuration check never starts the updater and never opens a connection; "Check for Updates…"
// then only says so. A configured build checks once a day while it runs (when the user allows it)
// and on request. A release found in the background never pops up over the Quick Panel or the
// guidance window, nor while another application is in front: it waits, and every activation or
// window change has it looked at again a second later.
class AppUpdates : public QObject {
    Q_OBJECT
public:
    static const QString automaticChecksKey;
    static const QString lastCheckKey;
    static constexpr std::chrono::milliseconds kReexamineDelay{1000};
    static constexpr std::chrono::hours kCheckInterval{24};
    // Leaves start-up alone before the first background check of a launch.
    static constexpr std::chrono::seconds kFirstCheckDelay{30};

    // What the controller needs of the world; tests hand in fakes.
    struct Environment {
        std::function<QCoro::Task<UpdateCheckResult>()> checkFeed;
        // The Quick Panel or the guidance window is on screen. Installed by the application; until
        // then nothing counts as busy.
        std::function<bool()> isBusy = [] { return false; };
        std::function<bool()> isFrontmost;
        std::function<void(const QString& message, const QString& informativeText)> showAlert;
        // Shows the release; `finished` runs once when its window closes, whatever the choice.
        std::function<void(const UpdateRelease& release, std::function<void()> finished)> showUpdate;
        std::function<QDateTime()> wallClock = &QDateTime::currentDateTimeUtc;
    };

    AppUpdates(const QVariantMap& entries, const QString& expectedFeedURL, Environment environment,
               UserDefaults& defaults, Clock& clock);
    ~AppUpdates() override;

    // Over the build's entries, the standard user defaults and the live desktop; made on first use.
    static AppUpdates& shared();

    bool isConfigured() const { return m_isConfigured; }
    bool canCheckForUpdates() const { return m_canCheckForUpdates; }
    bool deferredUpdate() const { return m_deferredUpdate; }
    bool busyBefore() const { return m_busyBefore; }
    Environment& environment() { return m_environment; }

    // The daily background check; on unless the user turned it off. Changing it stores it.
    bool automaticallyChecks() const;
    bool setAutomaticallyChecks(bool enabled);
    std::optional<QDateTime> lastCheck() const;

    // The user's "Check for Updates…": answers with the release, "up to date" or the reason it
    // failed; in an unconfigured build, with "Updates aren’t set up in this build."
    void checkForUpdates();

    // An activation or a change of the key window: look at a waiting release again after a second.
    void noteActivity();
    void retryDeferredUpdate();

    // The updater's questions about a release it found on its schedule.
    bool shouldShowScheduledUpdateNow(bool immediateFocus) const;
    void willShowUpdate(bool handledByUpdater);
    void updateSessionWillFinish();

    // Makes a menu's "Check for Updates…" item run the check, shown and enabled while one can start.
    void attachCheckForUpdatesAction(QAction* action);

signals:
    void canCheckForUpdatesChanged();
    void automaticallyChecksChanged();

private:
    QCoro::Task<> runCheck(bool userInitiated);
    void showFoundUpdate();
    void setCanCheckForUpdates(bool value);
    void scheduleBackgroundCheck();
    void observeActivity();

    Environment m_environment;
    UserDefaults& m_defaults;
    Clock& m_clock;
    bool m_isConfigured;
    bool m_canCheckForUpdates = true;
    bool m_deferredUpdate = false;
    bool m_busyBefore = false;
    bool m_isShowingUpdate = false;
    std::optional<UpdateRelease> m_foundRelease;
    Clock::Disarm m_disarmBackgroundCheck;
    // Tells pending re-examinations and checks that this object is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tolvane
