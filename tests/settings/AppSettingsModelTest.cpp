/*
 * Runs the settings model against a real autostart file and real shortcut storage in a temporary
 * directory, with only the key grabbing faked. A login change is started by the model and
 * completes in the event loop, so tests call drainEvents before they look at its outcome; shortcut
 * changes are settled when the call returns. The model keeps its own copy of both states, which
 * refresh brings up to date. Refusals are staged by putting key codes into the grabber's refused
 * set before the call that should fail.
 */
#include "settings/AppSettings.h"

#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

using namespace tolvane;

namespace {

const KeyCombination ctrlAltC{8, KeyCombination::control | KeyCombination::option};
const KeyCombination ctrlAltT{17, KeyCombination::control | KeyCombination::option};
const KeyCombination ctrlShiftY{16, KeyCombination::control | KeyCombination::shift};
const ShortcutName showTranslator{"showTranslator", ctrlAltC};

// Looks at the key code alone and ignores modifiers, so combinations that must be told apart in a
// test need different key codes, as 8, 17 and 16 above have.
class FakeGrabber final : public HotKeyGrabber {
public:
    bool grab(const KeyCombination& combination) override {
        if (refused.count(combination.keyCode)) return false;
        held.insert(combination.keyCode);
        return true;
    }
    void ungrab(const KeyCombination& combination) override { held.erase(combination.keyCode); }
    bool isGrabbed(const KeyCombination& combination) const override {
        return held.count(combination.keyCode);
    }

    std::set<int> held;
    std::set<int> refused; // key codes another client holds
};

class AppSettingsModelTest : public ::testing::Test {
protected:
    AppSettingsModelTest() {
        shortcuts.declare(showTranslator);
        shortcuts.onRelease(showTranslator, [] {});
    }

    QTemporaryDir directory;
    UserDefaults defaults{directory.filePath("defaults.json")};
    FakeGrabber grabber;
    GlobalShortcuts shortcuts{defaults, grabber};
    // The autostart folder does not exist yet, so enabling has to create it along with the entry.
    AutostartEntry login{directory.filePath("autostart/tolvane.desktop"), "/usr/bin/tolvane"};
};

TEST_F(AppSettingsModelTest, LaunchAtLoginRunsOneChangeAtATime) {
    AppSettingsModel model(login, shortcuts, showTranslator);
    EXPECT_EQ(model.loginStatus(), LoginItemStatus::notRegistered);
    QSignalSpy changing(&model, &AppSettingsModel::isChangingLoginChanged);

    model.setLaunchAtLogin(true);
    // The call has returned but the change is still under way; it finishes in drainEvents below.
    EXPECT_TRUE(model.isChangingLogin());
    model.setLaunchAtLogin(false); // dropped, not queued
    test::drainEvents();
    EXPECT_FALSE(model.isChangingLogin());
    // One signal for the start and one for the end. The dropped request adds none, and the status
    // below confirms that the first request won.
    EXPECT_EQ(changing.count(), 2);
    EXPECT_EQ(model.loginStatus(), LoginItemStatus::enabled);
    EXPECT_TRUE(QFile::exists(login.filePath()));
    EXPECT_EQ(model.loginError(), std::nullopt);

    model.setLaunchAtLogin(false);
    test::drainEvents();
    EXPECT_EQ(model.loginStatus(), LoginItemStatus::notRegistered);
    EXPECT_FALSE(QFile::exists(login.filePath()));
}

TEST_F(AppSettingsModelTest, AFailedChangeSaysWhyAndStillReadsTheStatus) {
    // A plain file takes the place of the autostart folder, so the folder cannot be created and
    // enabling fails.
    QFile blocker(directory.filePath("autostart"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    AppSettingsModel model(login, shortcuts, showTranslator);
    model.setLaunchAtLogin(true);
    test::drainEvents();
    ASSERT_TRUE(model.loginError());
    EXPECT_TRUE(
        model.loginError()->startsWith(QStringLiteral("Couldn’t change launch at login. The folder ")))
        << model.loginError()->toStdString();
    EXPECT_EQ(model.loginStatus(), LoginItemStatus::notRegistered);
    EXPECT_FALSE(model.isChangingLogin());

    model.setLaunchAtLogin(false); // the next request clears the text
    // The text is gone before any event is processed, so it is cleared when the request starts and
    // not when it ends.
    EXPECT_EQ(model.loginError(), std::nullopt);
}

TEST_F(AppSettingsModelTest, ARefusedShortcutIsTakenBackEveryTimeAndCounted) {
    AppSettingsModel model(login, shortcuts, showTranslator);
    EXPECT_EQ(model.shortcut(), ctrlAltC);
    grabber.refused.insert(ctrlShiftY.keyCode);
    QSignalSpy failures(&model, &AppSettingsModel::shortcutFailuresChanged);

    model.setShortcut(ctrlShiftY);
    // The second refusal leaves the same error text as the first, so the count and its signal are
    // what tell the two apart.
    model.setShortcut(ctrlShiftY);
    EXPECT_EQ(model.shortcutError(),
              QStringLiteral("Couldn’t use that shortcut. Choose another combination."));
    EXPECT_EQ(model.shortcutFailures(), 2);
    EXPECT_EQ(failures.count(), 2);
    // The earlier combination survives in all three places: in the model, in storage and as a live
    // grab.
    EXPECT_EQ(model.shortcut(), ctrlAltC);
    EXPECT_EQ(shortcuts.storedShortcut(showTranslator), ctrlAltC);
    EXPECT_TRUE(shortcuts.isRegistered(showTranslator));

    model.setShortcut(ctrlAltT);
    EXPECT_EQ(model.shortcutError(), std::nullopt);
    // A success clears the error but not the count, which only adds up refusals.
    EXPECT_EQ(model.shortcutFailures(), 2);
    EXPECT_EQ(model.shortcut(), ctrlAltT);

    model.setShortcut(std::nullopt);
    EXPECT_EQ(model.shortcut(), std::nullopt);
    EXPECT_EQ(model.shortcutError(), std::nullopt);

    model.restoreDefaultShortcut();
    EXPECT_EQ(model.shortcut(), ctrlAltC);
}

TEST_F(AppSettingsModelTest, ARefusedShortcutWithNoneBeforeLeavesItCleared) {
    AppSettingsModel model(login, shortcuts, showTranslator);
    model.setShortcut(std::nullopt);
    grabber.refused.insert(ctrlShiftY.keyCode);
    model.setShortcut(ctrlShiftY);
    // The fallback is the state just before the attempt, here no shortcut at all, and not the
    // declared default Ctrl+Alt+C.
    EXPECT_EQ(model.shortcut(), std::nullopt);
    EXPECT_EQ(shortcuts.storedShortcut(showTranslator), std::nullopt);
    EXPECT_TRUE(model.shortcutError());
}

TEST_F(AppSettingsModelTest, AModelShowsChangesMadeElsewhereOnRefresh) {
    AppSettingsModel model(login, shortcuts, showTranslator);
    ASSERT_EQ(login.enable(), std::nullopt);
    // This and the enabling above bypass the first model, which keeps its old state until it is
    // refreshed.
    shortcuts.storeShortcut(showTranslator, ctrlAltT);
    AppSettingsModel fresh(login, shortcuts, showTranslator);
    EXPECT_EQ(fresh.loginStatus(), LoginItemStatus::enabled);
    EXPECT_EQ(fresh.shortcut(), ctrlAltT);

    EXPECT_EQ(model.loginStatus(), LoginItemStatus::notRegistered);
    QSignalSpy status(&model, &AppSettingsModel::loginStatusChanged);
    model.refresh();
    model.refresh();
    EXPECT_EQ(model.loginStatus(), LoginItemStatus::enabled);
    EXPECT_EQ(model.shortcut(), ctrlAltT);
    // The first refresh changes the status from notRegistered to enabled; the second finds nothing
    // new and stays silent.
    EXPECT_EQ(status.count(), 1);
}

} // namespace

TEST(AppSettingsModelHeldShortcutTest, AShortcutHeldAtStartUpIsReportedAndTakenOnceItIsFree) {
    QTemporaryDir directory;
    UserDefaults defaults{directory.filePath("defaults.json")};
    FakeGrabber grabber;
    // The refusal has to be in place before the shortcut is declared and given its handler, or the
    // grab could succeed first.
    grabber.refused.insert(ctrlAltC.keyCode); // another client holds Ctrl+Alt+C at start-up
    GlobalShortcuts shortcuts{defaults, grabber};
    shortcuts.declare(showTranslator);
    shortcuts.onRelease(showTranslator, [] {});
    AutostartEntry login{directory.filePath("autostart/tolvane.desktop"), "/usr/bin/tolvane"};

    AppSettingsModel model(login, shortcuts, showTranslator);
    // The new model reports the refusal without any request having been made, yet still shows the
    // stored combination.
    EXPECT_EQ(model.shortcutError(), AppSettingsModel::shortcutRefused);
    EXPECT_EQ(model.shortcut(), ctrlAltC);
    // Refreshing while the combination is still held must not clear the error.
    model.refresh();
    EXPECT_EQ(model.shortcutError(), AppSettingsModel::shortcutRefused);

    // The other client lets go: opening the settings again takes the combination.
    grabber.refused.clear();
    model.refresh();
    EXPECT_FALSE(model.shortcutError());
    EXPECT_TRUE(shortcuts.isRegistered(showTranslator));

    // Held again later, then freed: "Restore Default" takes it at once.
    shortcuts.storeShortcut(showTranslator, std::nullopt);
    // The shortcut was cleared first, which gives up the working grab; storing it again below then
    // meets the refusal.
    grabber.refused.insert(ctrlAltC.keyCode);
    shortcuts.storeShortcut(showTranslator, ctrlAltC);
    AppSettingsModel reopened(login, shortcuts, showTranslator);
    EXPECT_EQ(reopened.shortcutError(), AppSettingsModel::shortcutRefused);
    grabber.refused.clear();
    // The default equals what is already stored, so the grab must be tried again even though the
    // value does not change.
    reopened.restoreDefaultShortcut();
    EXPECT_FALSE(reopened.shortcutError());
    EXPECT_TRUE(shortcuts.isRegistered(showTranslator));
}

TEST(AppSettingsModelHeldShortcutTest, ARefusedRecordingStaysReportedWhenTheSettingsAreShownAgain) {
    QTemporaryDir directory;
    UserDefaults defaults{directory.filePath("defaults.json")};
    FakeGrabber grabber;
    grabber.refused.insert(ctrlAltT.keyCode);
    GlobalShortcuts shortcuts{defaults, grabber};
    shortcuts.declare(showTranslator);
    shortcuts.onRelease(showTranslator, [] {});
    AutostartEntry login{directory.filePath("autostart/tolvane.desktop"), "/usr/bin/tolvane"};

    AppSettingsModel model(login, shortcuts, showTranslator);
    model.setShortcut(ctrlAltT);
    EXPECT_EQ(model.shortcutError(), AppSettingsModel::shortcutRefused);
    // Unlike in the test above, the stored Ctrl+Alt+C was never refused; the error belongs to the
    // rejected attempt, and a refresh must not drop it just because the current shortcut works.
    model.refresh();
    EXPECT_EQ(model.shortcutError(), AppSettingsModel::shortcutRefused);
    EXPECT_EQ(model.shortcut(), ctrlAltC);
}
