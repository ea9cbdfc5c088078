/*
 * Follows the setting for the selection fallback through its states, which depend on the stored
 * choice, the access permission and the folder the application lies in. The system is replaced by
 * callbacks over the fixture's fields, so a test changes a field and then calls the fallback to
 * make it look again. The defaults outlive each fallback object, so that creating another one acts
 * as a new launch. A last test covers the folder check by itself.
 */
#include "shell/SelectionFallback.h"

#include "platform/UserDefaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using Kind = SelectionFallback::State::Kind;

class SelectionFallbackTest : public ::testing::Test {
protected:
    // The callbacks read the fields when they are called, so a change to access or inApplications
    // reaches fallbacks that already exist.
    SelectionFallback::System system() {
        return {[this] { return access; }, [this] { ++accessRequests; }, [this] { return inApplications; },
                [this] { ++privacyOpenings; }};
    }
    std::unique_ptr<SelectionFallback> launch() { return std::make_unique<SelectionFallback>(defaults, system()); }

    QTemporaryDir dir;
    // Declared after the directory, whose path it needs, and so destroyed before the directory is
    // removed.
    UserDefaults defaults{dir.filePath("defaults.json")};
    bool access = false;
    bool inApplications = true;
    int accessRequests = 0;
    int privacyOpenings = 0;
};

TEST_F(SelectionFallbackTest, TheRoadToThePermissionMovesThroughItsStates) {
    auto fallback = launch();
    struct Step {
        const char* name;
        std::function<void()> act;
        SelectionFallback::State state;
        // Empty means that the key was never written, which differs from a stored false: the
        // choice is stored only once the user opens the settings or the permission is there.
        std::optional<bool> stored;
    };
    // The order matters, as each step starts from the state the one before it left.
    const Step steps[] = {
        {"starts off", [] {}, {Kind::off}, std::nullopt},
        {"switch on outside the Applications folders",
         [&] {
             inApplications = false;
             fallback->setEnabled(true);
         },
         {Kind::notInApplications},
         std::nullopt},
        {"switch on without permission",
         [&] {
             inApplications = true;
             fallback->setEnabled(true);
         },
         {Kind::off},
         std::nullopt},
        {"explainer: not now", [&] { fallback->setShowsExplainer(false); }, {Kind::off}, std::nullopt},
        {"switch on again, then open the settings",
         [&] {
             fallback->setEnabled(true);
             fallback->openSystemSettings();
         },
         {Kind::waiting, false},
         true},
        {"back without the permission, the settings never came up", [&] { fallback->refreshAccess(); },
         {Kind::waiting, false}, true},
        {"back with the permission",
         [&] {
             access = true;
             fallback->refreshAccess();
         },
         {Kind::on},
         true},
        {"switch off", [&] { fallback->setEnabled(false); }, {Kind::off}, false},
        {"switch on with the permission", [&] { fallback->setEnabled(true); }, {Kind::on}, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(fallback->state(), step.state);
        EXPECT_EQ(defaults.readBack<bool>(SelectionFallback::enabledKey), step.stored);
    }
    // Two matches the two times the setting was switched on in the Applications folder without
    // permission. Switching it on outside that folder, or with the permission in place, adds no
    // request.
    EXPECT_EQ(accessRequests, 2);
    EXPECT_EQ(privacyOpenings, 1);
    EXPECT_FALSE(fallback->openedPrivacySettings());
}

TEST_F(SelectionFallbackTest, TheSettingAndAccessAreReadAfreshAtEachLaunch) {
    access = true;
    // The fallback is gone at the end of this statement, so only the stored setting reaches the
    // next launch.
    launch()->setEnabled(true);
    access = false;
    EXPECT_EQ(launch()->state(), (SelectionFallback::State{Kind::waiting, false}));
    access = true;
    EXPECT_EQ(launch()->state(), (SelectionFallback::State{Kind::on}));
}

TEST_F(SelectionFallbackTest, TheMissingAccessNoticeIsShownOncePerLossOfAccessAcrossLaunches) {
    access = true;
    launch()->setEnabled(true);
    struct Capture {
        bool hadAccess;
        bool relaunchFirst;
        bool notice;
    };
    auto fallback = launch();
    // The first loss gives a notice, the second does not, and a relaunch does not bring it back. A
    // capture with access arms it again, so the next loss gives a notice even right after a
    // launch, and the one after that is silent.
    const Capture captures[] = {
        {false, false, true}, {false, false, false}, {false, true, false}, {true, false, false},
        {false, true, true},  {false, false, false},
    };
    for (const Capture& capture : captures) {
        if (capture.relaunchFirst) fallback = launch();
        // The access field stays true throughout, so the state checked below comes from what the
        // captures reported.
        EXPECT_EQ(fallback->noteCaptureAccess(capture.hadAccess), capture.notice);
    }
    // A capture without access turns `on` into `waiting`, one with access back again.
    EXPECT_EQ(fallback->state().kind, Kind::waiting);
    fallback->noteCaptureAccess(true);
    EXPECT_EQ(fallback->state().kind, Kind::on);
}

TEST_F(SelectionFallbackTest, WithTheSettingOffNoNoticeAndNothingIsStored) {
    auto fallback = launch();
    EXPECT_FALSE(fallback->noteCaptureAccess(false));
    EXPECT_FALSE(defaults.contains(SelectionFallback::noticedMissingAccessKey));
}

TEST(SelectionFallbackFolderTest, TheApplicationsFoldersAreJudgedByPathPrefix) {
    // The prefix must end at a folder boundary: "/Applications Old" and "/ApplicationsX" merely
    // begin alike, and "anabel" is not "ana". Subfolders count, but the Applications folder itself
    // is not inside itself.
    const std::tuple<QString, bool> cases[] = {
        {"/Applications/Tolvane.app", true},
        {"/Applications/Utilities/Tolvane.app", true},
        {"/home/ana/Applications/Tolvane.app", true},
        {"/Applications Old/Tolvane.app", false},
        {"/ApplicationsX/Tolvane.app", false},
        {"/home/ana/Downloads/Tolvane.app", false},
        {"/home/anabel/Applications/Tolvane.app", false},
        {"/Applications", false},
    };
    for (const auto& [path, inside] : cases) EXPECT_EQ(isInApplicationsFolder(path, "/home/ana"), inside) << path.toStdString();
    EXPECT_FALSE(isInApplicationsFolder("/Applications2/x", ""));
}

} // namespace
} // namespace tolvane
