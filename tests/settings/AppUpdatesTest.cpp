/*
 * Exercises the update logic with the feed, the screen and both clocks replaced by fixture
 * members. A check starts from the user, from the menu action or from a timer, and its result ends
 * as an alert, as a shown release, as a deferred release or in silence. A deferred release is
 * looked at again kReexamineDelay after noteActivity, using the busy and frontmost values of that
 * later moment. Timers run on the manual clock while the age of the last check is taken from the
 * wall time, so tests about the daily rhythm move both.
 */
#include "settings/AppUpdates.h"

#include "platform/BundleInformation.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tolvane;
using namespace std::chrono_literals;

namespace {

const QString kFeed = QStringLiteral("https://updates.example.org/tolvane/feed");

// A complete set of entries, used by make unless a test passes its own; an empty map gives the
// unconfigured build.
QVariantMap configuredEntries() {
    return {{BundleInformation::updateFeedURLKey, kFeed},
            {BundleInformation::updatePublicKeyKey, QString::fromLatin1(QByteArray(32, 'k').toBase64())},
            {BundleInformation::installerServiceKey, true},
            {BundleInformation::downloaderServiceKey, true}};
}

const UpdateRelease kRelease{QStringLiteral("9.0"), QStringLiteral("Notes"),
                             QUrl(QStringLiteral("https://example.org/9.0"))};

class AppUpdatesTest : public ::testing::Test {
protected:
    std::unique_ptr<AppUpdates> make(const QVariantMap& entries = configuredEntries()) {
        AppUpdates::Environment environment;
        environment.checkFeed = [this]() -> QCoro::Task<UpdateCheckResult> {
            // Counted before the wait, so the number covers checks that have started, not just
            // those that have finished.
            ++checks;
            co_await clock.sleep(checkDuration, CancellationToken());
            // The result is read after the wait, so a test can still change it while the check is
            // running.
            co_return UpdateCheckResult(result);
        };
        environment.isBusy = [this] { return busy; };
        environment.isFrontmost = [this] { return frontmost; };
        environment.showAlert = [this](const QString& message, const QString& informative) {
            // Both parts are joined by a bar, so an alert without further text ends in "|".
            alerts.append(message + u'|' + informative);
        };
        environment.showUpdate = [this](const UpdateRelease& release, std::function<void()> finished) {
            shown.append(release);
            finishShowing = std::move(finished);
        };
        environment.wallClock = [this] { return wallTime; };
        return std::make_unique<AppUpdates>(entries, kFeed, environment, defaults, clock);
    }

    // Lets the first background check of the launch run and find `kRelease`.
    void findInBackground(AppUpdates& updates) {
        result = {UpdateCheckResult::Kind::available, kRelease, {}};
        // The check duration must be zero here, as by default, for the check to start and finish
        // within this one advance.
        clock.advance(AppUpdates::kFirstCheckDelay);
        test::drainEvents();
        ASSERT_EQ(checks, 1);
        ASSERT_TRUE(updates.canCheckForUpdates());
    }

    // Reports activity and lets the whole delay pass, so the deferred release has been looked at
    // again on return.
    void settleActivity(AppUpdates& updates) {
        updates.noteActivity();
        clock.advance(AppUpdates::kReexamineDelay);
    }

    QTemporaryDir directory;
    UserDefaults defaults{directory.filePath("defaults.json")};
    ManualClock clock;
    QDateTime wallTime = QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
    Duration checkDuration = 0ms;
    UpdateCheckResult result{UpdateCheckResult::Kind::upToDate, {}, {}};
    bool busy = false;
    bool frontmost = true;
    int checks = 0;
    QStringList alerts;
    QList<UpdateRelease> shown;
    std::function<void()> finishShowing;
};

TEST_F(AppUpdatesTest, AnUnconfiguredBuildOnlySaysSoAndNeverChecks) {
    auto updates = make(QVariantMap());
    EXPECT_FALSE(updates->isConfigured());
    // A check can still be asked for, since the request is what brings up the explanation.
    EXPECT_TRUE(updates->canCheckForUpdates());
    updates->checkForUpdates();
    clock.advance(48h);
    EXPECT_EQ(alerts, QStringList{QStringLiteral("Updates aren’t set up in this build.|")});
    EXPECT_EQ(checks, 0);
}

TEST_F(AppUpdatesTest, AUserCheckAnswersWithTheReleaseUpToDateOrTheReason) {
    auto updates = make();
    ASSERT_TRUE(updates->isConfigured());
    // Two seconds leave a stretch in which the check is running and a second request can be seen
    // to be dropped.
    checkDuration = 2s;

    result = {UpdateCheckResult::Kind::upToDate, {}, {}};
    updates->checkForUpdates();
    EXPECT_FALSE(updates->canCheckForUpdates());
    updates->checkForUpdates(); // dropped while one runs
    clock.advance(2s);
    EXPECT_TRUE(updates->canCheckForUpdates());
    EXPECT_EQ(checks, 1);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts.last().startsWith(QStringLiteral("You’re up to date.|Tolvane ")));
    // The wall time stood still while the manual clock moved on, so the recorded time equals it
    // exactly.
    EXPECT_EQ(updates->lastCheck(), wallTime);

    result = UpdateCheckResult::failedWith(
        QStringLiteral("The update server did not answer in time. Try again later."));
    updates->checkForUpdates();
    clock.advance(2s);
    EXPECT_EQ(alerts.last(),
              QStringLiteral(
                  "Couldn’t check for updates.|The update server did not answer in time. Try again later."));

    result = {UpdateCheckResult::Kind::available, kRelease, {}};
    busy = true; // a user's own check answers at once, whatever is on screen
    updates->checkForUpdates();
    clock.advance(2s);
    EXPECT_EQ(shown, QList<UpdateRelease>{kRelease});
    // Still the two alerts from before: a found release goes to showUpdate and raises no alert.
    EXPECT_EQ(alerts.size(), 2);
}

TEST_F(AppUpdatesTest, ABackgroundCheckThatFindsNothingSaysNothingAndComesBackADayLater) {
    auto updates = make();
    // A failure counts as a check made: it is neither announced nor repeated before the day is
    // over.
    result = UpdateCheckResult::failedWith(QStringLiteral("unreachable"));
    clock.advance(AppUpdates::kFirstCheckDelay);
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(alerts.isEmpty());
    // The wall time moves first, so a timer that fires during the advance sees the new age. At 23
    // hours nothing is due; one more hour makes 24 and starts the second check.
    wallTime = wallTime.addSecs(23 * 3600);
    clock.advance(23h);
    EXPECT_EQ(checks, 1);
    wallTime = wallTime.addSecs(3600);
    clock.advance(1h);
    EXPECT_EQ(checks, 2);
}

TEST_F(AppUpdatesTest, TheDailyCheckCountsFromTheLastOneAcrossLaunchesAndFollowsItsSwitch) {
    // The last check was 20 hours ago, before this launch. The manual clock's first 3 hours leave
    // that age unchanged; moving the wall time by 4 hours brings it to 24, and the check runs.
    defaults.set(AppUpdates::lastCheckKey, wallTime.addSecs(-20 * 3600).toString(Qt::ISODate));
    auto updates = make();
    clock.advance(3h);
    EXPECT_EQ(checks, 0);
    wallTime = wallTime.addSecs(4 * 3600);
    clock.advance(1h);
    EXPECT_EQ(checks, 1);

    EXPECT_TRUE(updates->setAutomaticallyChecks(false));
    EXPECT_EQ(defaults.readBack<bool>(AppUpdates::automaticChecksKey), false);
    wallTime = wallTime.addDays(3);
    clock.advance(72h);
    // Three days would have been enough for further checks, so the unchanged count shows that the
    // switch stops them.
    EXPECT_EQ(checks, 1);
}

TEST_F(AppUpdatesTest, AReleaseFoundInTheBackgroundWaitsForAGoodMoment) {
    struct Case {
        const char* name;
        bool deferredBefore;
        bool busyBefore;
        bool busy;
        bool frontmost;
        bool deferredAfter;
        bool busyAfter;
        bool shows;
    };
    // A deferred release shows if Tolvane is not busy and either was busy at the last look or is
    // in front. Row two goes from busy to free and shows even from behind; row four was free
    // before and is behind, so it keeps waiting. The busy flag is remembered in each row, even
    // with nothing deferred.
    const Case cases[] = {
        {"deferred, still busy", true, false, true, true, true, true, false},
        {"deferred, the panel has just gone", true, true, false, false, false, false, true},
        {"deferred, not busy, in front", true, false, false, true, false, false, true},
        {"deferred, not busy, behind another application", true, false, false, false, true, false, false},
        {"idle, busy", false, false, true, true, false, true, false},
        {"idle, not busy", false, true, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        checks = 0;
        shown.clear();
        // The rows share one wall time, so the check recorded by the previous row would keep this
        // row's first check from being due.
        defaults.remove(AppUpdates::lastCheckKey);
        auto updates = make();
        // Being busy makes the release found below wait instead of showing at once, which gives
        // each row a deferred release to start from.
        busy = true;
        frontmost = true;
        findInBackground(*updates);
        ASSERT_TRUE(shown.isEmpty());
        ASSERT_TRUE(updates->deferredUpdate());
        // Set the state the row starts from.
        busy = c.busyBefore;
        // Passing false keeps the release deferred and records the current busy value. Finishing
        // the session then removes the deferral but leaves that value alone, which gives the idle
        // rows their start.
        updates->willShowUpdate(false);
        if (!c.deferredBefore) updates->updateSessionWillFinish();
        ASSERT_EQ(updates->busyBefore(), c.busyBefore);

        busy = c.busy;
        frontmost = c.frontmost;
        settleActivity(*updates);
        EXPECT_EQ(updates->deferredUpdate(), c.deferredAfter);
        EXPECT_EQ(updates->busyBefore(), c.busyAfter);
        EXPECT_EQ(shown.size(), c.shows ? 1 : 0);
    }
}

TEST_F(AppUpdatesTest, AReleaseFoundWhileTheQuickPanelIsOpenShowsOnceItHasClosed) {
    auto updates = make();
    busy = true;
    frontmost = false;
    findInBackground(*updates);
    EXPECT_TRUE(shown.isEmpty());

    // This look happens while still busy and records that, which later allows the release to show
    // although Tolvane is behind.
    settleActivity(*updates);
    EXPECT_TRUE(shown.isEmpty());
    updates->noteActivity(); // the panel closing changes the key window
    clock.advance(999ms);
    // Set 1 ms before the delay runs out: the state counts at the end of the delay, not when the
    // activity was noted.
    busy = false; // Tolvane is still not in front
    EXPECT_TRUE(shown.isEmpty());
    clock.advance(1ms);
    EXPECT_EQ(shown.size(), 1);
    EXPECT_FALSE(updates->deferredUpdate());
}

TEST_F(AppUpdatesTest, AReleaseFoundBehindAnotherApplicationWaitsForActivation) {
    auto updates = make();
    frontmost = false;
    findInBackground(*updates);
    settleActivity(*updates);
    // Tolvane was never busy here, so no closing panel can release the update; repeated activity
    // behind another application changes nothing.
    settleActivity(*updates);
    EXPECT_TRUE(shown.isEmpty());
    frontmost = true;
    settleActivity(*updates);
    EXPECT_EQ(shown.size(), 1);
}

TEST_F(AppUpdatesTest, AReleaseFoundWhileInFrontAndFreeShowsAtOnce) {
    auto updates = make();
    findInBackground(*updates);
    // No activity is needed: the end of the check itself shows the release.
    EXPECT_EQ(shown.size(), 1);
    EXPECT_FALSE(updates->deferredUpdate());
}

TEST_F(AppUpdatesTest, AFinishedUpdateSessionLeavesNothingForLaterActivations) {
    auto updates = make();
    frontmost = false;
    findInBackground(*updates);
    // Ending the session discards the deferred release, so coming to the front afterwards has
    // nothing to show.
    updates->updateSessionWillFinish();
    frontmost = true;
    settleActivity(*updates);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(AppUpdatesTest, TheMenuItemFollowsWhetherACheckCanStart) {
    auto updates = make();
    checkDuration = 1s;
    auto action = std::make_unique<QAction>();
    // Starts hidden so that the visibility below can be credited to attaching, which also sets the
    // text.
    action->setVisible(false);
    updates->attachCheckForUpdatesAction(action.get());
    EXPECT_EQ(action->text(), QStringLiteral("Check for Updates…"));
    EXPECT_TRUE(action->isVisible());
    EXPECT_TRUE(action->isEnabled());
    action->trigger();
    // The action is disabled as soon as the check starts and enabled again when it ends one second
    // later, without the test refreshing it.
    EXPECT_FALSE(action->isEnabled());
    clock.advance(1s);
    EXPECT_TRUE(action->isEnabled());
    EXPECT_EQ(checks, 1);
}

} // namespace
