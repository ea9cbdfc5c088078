// Draws the whole guidance content (page and footer) in the light and the dark appearance for each
// kind of footer, and the welcome mark mid-settle and at rest, into the test output folder
// (build/test-output/welcome-view-*.png, welcome-mark-*.png) for a person to look at.

#include "onboarding/welcome/WelcomeMark.h"
#include "onboarding/welcome/WelcomeView.h"
#include "window/design/TolvanePalette.h"

#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace tolvane;
using namespace std::chrono_literals;

namespace {

// The appearance is held by a shared instance, so it is set before each test builds its widgets
// and put back to light afterwards for the tests that follow.
class WelcomeViewPicturesTest : public ::testing::TestWithParam<Appearance> {
protected:
    void SetUp() override { CurrentAppearance::instance().set(GetParam()); }
    void TearDown() override { CurrentAppearance::instance().set(Appearance::light); }

    // The appearance is part of the file name, so the two runs do not overwrite each other:
    // "welcome-view-languages" becomes "welcome-view-languages-dark.png" in the dark run.
    QString path(const QString& name) const {
        const QString look = GetParam() == Appearance::dark ? QStringLiteral("dark") : QStringLiteral("light");
        return QDir(test::outputDirectory()).filePath(QStringLiteral("%1-%2.png").arg(name, look));
    }
    // Events are drained between showing and grabbing so that pending layout and paint work is
    // done first. A failed save ends this helper but not the calling test, which goes on to its
    // next picture.
    void save(QWidget& widget, const QString& name) {
        widget.show();
        test::drainEvents();
        const QString file = path(name);
        ASSERT_TRUE(widget.grab().save(file)) << file.toStdString();
    }
    // With isPointerEvent answering false, page changes count as keyboard moves and happen at
    // once, so no outgoing page is caught in a picture.
    std::unique_ptr<WelcomeView> make(WelcomeMode mode) {
        WelcomeCommands commands;
        commands.finish = [](bool) {};
        commands.announce = [](const QString&) {};
        commands.isPointerEvent = [] { return false; };
        WelcomeValues values;
        values.shortcutDescription = QStringLiteral("Ctrl+Alt+C");
        auto view = std::make_unique<WelcomeView>(mode, values, commands, false, nullptr, clock);
        view->setReduceMotion(true);
        return view;
    }

    // Views and marks are locals of the test bodies, so they are gone before the fixture destroys
    // this clock.
    ManualClock clock;
};

TEST_P(WelcomeViewPicturesTest, EveryKindOfFooter) {
    {
        auto view = make(WelcomeMode::guide);
        save(*view, "welcome-view-first-page");
        // The leading action opens the shortcut page and the primary action goes on to the
        // languages page. The three primary actions further down then lead from page index 2 to 5,
        // the last one.
        view->runLeadingAction();
        view->runPrimaryAction();
        save(*view, "welcome-view-languages");
        for (int i = 0; i < 3; ++i) view->runPrimaryAction();
        save(*view, "welcome-view-all-set");
    }
    save(*make(WelcomeMode::languageHelp), "welcome-view-language-help");
    save(*make(WelcomeMode::whatsNew), "welcome-view-whats-new");
}

TEST_P(WelcomeViewPicturesTest, TheMarkMidSettleAndAtRest) {
    QWidget window;
    window.setFixedSize(96, 96);
    auto* mark = new WelcomeMark(true, clock, &window);
    mark->setReduceMotion(false);
    mark->move(16, 16);
    window.show();
    ASSERT_TRUE(test::waitUntil([&] { return !mark->isWaitingForWindow(); }));
    // After the 200 ms lead this leaves the settle at 0.25 s of its 0.6 s. The clock stands still
    // while the picture is saved, so the moment drawn does not depend on how long that takes.
    clock.advance(200ms + 250ms);
    save(window, "welcome-mark-mid-settle");
    clock.advance(1s);
    ASSERT_TRUE(mark->isSettled());
    save(window, "welcome-mark-at-rest");
}

// The lambda supplies the suffix of each test's name, and GoogleTest needs these to be distinct
// within the suite.
INSTANTIATE_TEST_SUITE_P(Appearances, WelcomeViewPicturesTest, ::testing::Values(Appearance::light, Appearance::dark),
                         [](const auto& info) { return info.param == Appearance::dark ? "dark" : "light"; });

} // namespace
