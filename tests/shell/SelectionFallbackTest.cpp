#include "shell/SelectionFallback.h"

#include "platform/UserDefaults.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using Kind = SelectionFallback::State::Kind;

class SelectionFallbackTest : public ::testing::Test {
protected:
    SelectionFallback::System system() {
        return {[this] { return access; }, [this] { ++accessRequests; }, [this] { return inApplications; },
                [this] { ++privacyOpenings; }};
    }
    std::unique_ptr<SelectionFallback> launch() { return std::make_unique<SelectionFallback>(defaults, system()); }

    QTemporaryDir dir;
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
        std::optional<bool> stored;
    };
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
    EXPECT_EQ(accessRequests, 2);
    EXPECT_EQ(privacyOpenings, 1);
    EXPECT_FALSE(fallback->openedPrivacySettings());
}

TEST_F(SelectionFallbackTest, TheSettingAndAccessAreReadAfreshAtEachLaunch) {
    access = true;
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
    const Capture captures[] = {
        {false, false, true}, {false, false, false}, {false, true, false}, {true, false, false},
        {false, true, true},  {false, false, false},
    };
    for (const Capture& capture : captures) {
        if (capture.relaunchFirst) fallback = launch();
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

TEST(SelectionFallbackRelaunchTest, OnlyAWellFormedProcessNumberIsWaitedFor) {
    const std::pair<QStringList, std::optional<qint64>> cases[] = {
        {{"tolvane", "--tolvane-reopened-after", "4242"}, 4242},
        {{"tolvane", "--tolvane-reopened-after", "+4242"}, 4242},
        {{"tolvane", "--tolvane-reopened-after", "-1"}, -1},
        {{"tolvane", "--tolvane-reopened-after", "2147483647"}, 2147483647},
        {{"tolvane", "--tolvane-reopened-after", "2147483648"}, std::nullopt},
        {{"tolvane", "--tolvane-reopened-after", "42a"}, std::nullopt},
        {{"tolvane", "--tolvane-reopened-after", " 42"}, std::nullopt},
        {{"tolvane", "--tolvane-reopened-after", ""}, std::nullopt},
        {{"tolvane", "--tolvane-reopened-after"}, std::nullopt},
        {{"tolvane", "--tolvane-reopened-after", "7", "--tolvane-reopened-after", "8"}, 7},
        {{"tolvane"}, std::nullopt},
    };
    for (const auto& [arguments, pid] : cases) EXPECT_EQ(previousInstance(arguments), pid) << arguments.join(' ').toStdString();
}

TEST(SelectionFallbackRelaunchTest, StartUpWaitsForThePreviousInstanceToEndButNotPastTheLimit) {
    QProcess previous;
    previous.start("sleep", {"0.3"});
    ASSERT_TRUE(previous.waitForStarted());
    const QStringList arguments{"tolvane", "--tolvane-reopened-after", QString::number(previous.processId())};
    QElapsedTimer elapsed;
    elapsed.start();
    // The test reaps nothing meanwhile, so the ended process lingers as a zombie: it counts as ended.
    waitForPreviousInstance(arguments, 5.0);
    EXPECT_GE(elapsed.elapsed(), 250);
    EXPECT_LT(elapsed.elapsed(), 2000);

    QProcess stuck;
    stuck.start("sleep", {"30"});
    ASSERT_TRUE(stuck.waitForStarted());
    elapsed.restart();
    waitForPreviousInstance({"tolvane", "--tolvane-reopened-after", QString::number(stuck.processId())}, 0.2);
    EXPECT_LT(elapsed.elapsed(), 1000);
    stuck.kill();
    stuck.waitForFinished();
    previous.waitForFinished();
}

} // namespace
} // namespace tolvane
