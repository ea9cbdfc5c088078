/*
 * Checks when the guide opens by itself, which page it picks and what it records as seen. A test
 * hands the controller a presentPage callback in place of a window and collects the calls; without
 * that callback nothing can be shown. The stored revision is mostly read back through a second
 * UserDefaults on the same path, so the value must have reached the file.
 */
#include "core/BetaGuidance.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace tolvane {
namespace {

// Here settling is settlesWelcomeMark as it stood during the presentPage call. It has to be caught
// there, since the flag is false again once the call is over.
struct Shown {
    GuidancePage page;
    bool settling;
    bool operator==(const Shown&) const = default;
};

class BetaGuidanceTest : public ::testing::Test {
protected:
    // Gives the shared controller its window. The callback stays set, so later calls on guidance
    // itself can show pages too.
    BetaGuidance& guidanceWithWindow() {
        guidance.presentPage = [this](GuidancePage page) {
            shown.push_back({page, guidance.settlesWelcomeMark});
        };
        return guidance;
    }

    QTemporaryDir directory;
    UserDefaults defaults{directory.filePath("defaults.json")};
    BetaGuidance guidance{defaults};
    std::vector<Shown> shown;
};

struct AutomaticCase {
    std::optional<qint64> stored;
    std::optional<Shown> expectedShown;
    std::optional<qint64> expectedStored;
};

TEST_F(BetaGuidanceTest, OpensTheGuideByItselfAccordingToTheSeenRevision) {
    // With 4 as the current revision, an absent mark or 0 means a first launch and opens
    // getStarted. Any other number below 4, even -2, opens whatsNew. 4 and 7 open nothing, and 7
    // is not lowered.
    const std::vector<AutomaticCase> cases{
        {std::nullopt, Shown{GuidancePage::getStarted, true}, 4},
        {0, Shown{GuidancePage::getStarted, true}, 4},
        {1, Shown{GuidancePage::whatsNew, false}, 4},
        {3, Shown{GuidancePage::whatsNew, false}, 4},
        {-2, Shown{GuidancePage::whatsNew, false}, 4},
        {4, std::nullopt, 4},
        {7, std::nullopt, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? QString::number(*c.stored).toStdString() : "absent");
        QTemporaryDir dir;
        UserDefaults store(dir.filePath("defaults.json"));
        if (c.stored) store.set(BetaGuidance::seenRevisionKey, *c.stored);
        BetaGuidance controller(store);
        std::vector<Shown> seen;
        controller.presentPage = [&](GuidancePage page) {
            seen.push_back({page, controller.settlesWelcomeMark});
        };

        controller.presentAutomaticallyIfNeeded();

        EXPECT_EQ(seen.empty() ? std::nullopt : std::optional<Shown>(seen.front()), c.expectedShown);
        EXPECT_EQ(UserDefaults(store.filePath()).value<qint64>(BetaGuidance::seenRevisionKey),
                  c.expectedStored);
        EXPECT_FALSE(controller.settlesWelcomeMark);
    }
}

// A damaged settings file can neither tell that the guide was seen nor record it: the guide stays
// shut rather than open at every launch until the file is mended. Asked for, it still opens.
TEST_F(BetaGuidanceTest, ADamagedSettingsFileDoesNotOpenTheGuideByItself) {
    // The JSON breaks off after the colon, and only after defaults was constructed, so the damage
    // has to be noticed when the guide is considered.
    QFile file(defaults.filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"tolvane.guidance.seenRevision": )");
    file.close();

    guidanceWithWindow().presentAutomaticallyIfNeeded();
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(guidance.show(GuidancePage::getStarted));
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(BetaGuidanceTest, ConsidersTheAutomaticGuideOnlyOncePerLaunch) {
    guidance.presentAutomaticallyIfNeeded(); // no window yet: nothing shown, nothing stored
    EXPECT_TRUE(guidance.consideredAutomaticPresentation);
    EXPECT_FALSE(defaults.contains(BetaGuidance::seenRevisionKey));

    // Now there is a window, but the first call already used up this launch's one chance.
    guidanceWithWindow().presentAutomaticallyIfNeeded();
    EXPECT_TRUE(shown.empty());
}

TEST_F(BetaGuidanceTest, ShowingTheLanguageHelpRecordsNoRevision) {
    EXPECT_FALSE(guidance.show(GuidancePage::languages));

    EXPECT_TRUE(guidanceWithWindow().show(GuidancePage::languages));
    EXPECT_EQ(shown, (std::vector<Shown>{{GuidancePage::languages, false}}));
    EXPECT_FALSE(defaults.contains(BetaGuidance::seenRevisionKey));

    // The contrast: the guide itself, shown through the same callback, does record revision 4.
    EXPECT_TRUE(guidance.show(GuidancePage::getStarted));
    EXPECT_EQ(UserDefaults(defaults.filePath()).value<qint64>(BetaGuidance::seenRevisionKey), 4);
}

TEST_F(BetaGuidanceTest, LeavingTheLanguageHelpForTheGuideCountsAsSeenButNeverLowersTheRevision) {
    guidance.markGetStartedSeen();
    EXPECT_EQ(UserDefaults(defaults.filePath()).value<qint64>(BetaGuidance::seenRevisionKey), 4);
    // 7 stands for a mark left by a later revision; marking again must leave it alone.
    defaults.set(BetaGuidance::seenRevisionKey, qint64(7));
    guidance.markGetStartedSeen();
    EXPECT_EQ(UserDefaults(defaults.filePath()).value<qint64>(BetaGuidance::seenRevisionKey), 7);
}

TEST_F(BetaGuidanceTest, TheLanguagePathIsSpokenAsStepsSeparatedByCommas) {
    EXPECT_EQ(BetaGuidance::languageSettingsPathSpoken(),
              QStringLiteral("Your package manager, Search for apertium, Install a language pair"));
}

} // namespace
} // namespace tolvane
