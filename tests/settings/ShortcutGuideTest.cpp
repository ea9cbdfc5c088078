#include "settings/shortcutguide/ShortcutGuide.h"
#include "settings/shortcutguide/ShortcutGuidePanel.h"

#include "platform/gui/Appearance.h"
#include "support/TestSupport.h"
#include "window/design/TolvaneActionButton.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

using Stage = ShortcutGuide::Stage;

class ShortcutGuideTest : public ::testing::Test {
protected:
    void TearDown() override { CurrentAppearance::instance().set(Appearance::light); }

    QStringList buttonLabels() const {
        QStringList labels;
        for (auto* button : guide.view()->buttons())
            labels.append(button->text());
        return labels;
    }

    bool settingsOpen = true;
    int opened = 0;
    RecordingAnnouncer announcements;
    ShortcutGuide guide{[this] {
                            ++opened;
                            return settingsOpen;
                        },
                        announcements.announcer()};
};

TEST_F(ShortcutGuideTest, TheCardMovesThroughItsStages) {
    enum class Event { show, open, escape, done, notNow };
    struct Case {
        const char* name;
        bool settingsOpen;
        QList<Event> events;
        bool visible;
        Stage stage;
        int announced;
    };
    const Case cases[] = {
        {"shown", true, {Event::show}, true, Stage::ready, 0},
        {"settings opened", true, {Event::show, Event::open}, true, Stage::besideSystemSettings, 1},
        {"settings refused", false, {Event::show, Event::open}, true, Stage::ready, 0},
        {"not now", true, {Event::show, Event::notNow}, false, Stage::ready, 0},
        {"escape at ready", true, {Event::show, Event::escape}, false, Stage::ready, 0},
        {"escape beside", true, {Event::show, Event::open, Event::escape}, false, Stage::ready, 1},
        {"done", true, {Event::show, Event::open, Event::done}, false, Stage::ready, 1},
        {"shown again beside", true, {Event::show, Event::open, Event::show}, true, Stage::ready, 1},
        {"open while hidden", true, {Event::show, Event::notNow, Event::open}, false, Stage::ready, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guide.dismiss();
        announcements.announcements.clear();
        settingsOpen = c.settingsOpen;
        for (Event event : c.events) {
            switch (event) {
            case Event::show:
                guide.show();
                break;
            case Event::open:
                guide.view()->defaultButton()->click();
                break;
            case Event::escape:
                QTest::keyClick(guide.panel(), Qt::Key_Escape);
                break;
            case Event::done:
                ASSERT_EQ(buttonLabels(), QStringList{QStringLiteral("Done")});
                guide.view()->defaultButton()->click();
                break;
            case Event::notNow:
                guide.view()->buttons().first()->click();
                break;
            }
            test::drainEvents();
        }
        EXPECT_EQ(guide.panel()->isVisible(), c.visible);
        EXPECT_EQ(guide.stage(), c.stage);
        ASSERT_EQ(announcements.announcements.size(), c.announced);
        if (c.announced) {
            EXPECT_EQ(announcements.announcements.first(),
                      (Announcement{QStringLiteral("The steps stay open in Tolvane."), 90}));
        }
        if (c.visible) {
            EXPECT_EQ(guide.view()->stage(), c.stage);
            EXPECT_EQ(buttonLabels(),
                      c.stage == Stage::ready
                          ? QStringList({QStringLiteral("Not Now"), QStringLiteral("Open Keyboard Settings")})
                          : QStringList{QStringLiteral("Done")});
        }
    }
}

TEST_F(ShortcutGuideTest, TheCardSitsInTheScreensCornerAndStaysWhereItIsWhenShownAgain) {
    guide.show();
    const QRect visible = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(guide.panel()->pos(), visible.topLeft() + QPoint(16, 16));

    guide.panel()->move(300, 200);
    guide.view()->defaultButton()->click();
    EXPECT_EQ(guide.panel()->pos(), QPoint(300, 200)); // grows or shrinks from its top-left corner
    guide.show();
    EXPECT_EQ(guide.panel()->pos(), QPoint(300, 200));
    EXPECT_EQ(guide.stage(), Stage::ready);
}

TEST_F(ShortcutGuideTest, AScreenReaderHearsEachStepAsOneSentenceWithTheKeysAsWords) {
    guide.show();
    const auto steps = guide.panel()->findChildren<ShortcutGuideStep*>();
    ASSERT_EQ(steps.size(), 3);
    EXPECT_EQ(steps[0]->accessibleName(), QStringLiteral("Step 1, Add a custom shortcut."));
    EXPECT_EQ(
        steps[1]->accessibleName(),
        QStringLiteral(
            "Step 2, Give it the command “tolvane --translate-and-replace”, then press Control Alt E."));
    EXPECT_EQ(steps[2]->accessibleName(), QStringLiteral("Step 3, Save the shortcut."));
    EXPECT_EQ(guide.panel()->windowTitle(), QStringLiteral("Set a shortcut for Translate and Replace"));
}

TEST_F(ShortcutGuideTest, DrawsBothStagesInBothAppearances) {
    for (const auto& [appearance, name] :
         {std::pair{Appearance::light, "light"}, std::pair{Appearance::dark, "dark"}}) {
        CurrentAppearance::instance().set(appearance);
        guide.show();
        for (const char* stage : {"ready", "beside-settings"}) {
            test::drainEvents();
            EXPECT_EQ(guide.view()->width(), ShortcutGuideView::cardWidth);
            const QString file =
                QStringLiteral("%1/shortcut-guide-%2-%3.png").arg(test::outputDirectory(), name, stage);
            ASSERT_TRUE(guide.panel()->grab().save(file)) << file.toStdString();
            if (guide.stage() == Stage::ready) guide.view()->defaultButton()->click();
        }
        guide.dismiss();
    }
}

} // namespace
