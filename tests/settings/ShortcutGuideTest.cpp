#include "settings/shortcutguide/ShortcutGuide.h"
#include "settings/shortcutguide/ShortcutGuidePanel.h"

#include "platform/DesktopKeyboardSettings.h"
#include "platform/gui/Appearance.h"
#include "support/TestSupport.h"
#include "window/design/TolvaneActionButton.h"
#include "window/design/TolvaneLabel.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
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
    std::function<void()> settingsEnded;
    RecordingAnnouncer announcements;
    ManualClock clock;
    ShortcutGuide guide{[this](std::function<void()> exited) {
                            ++opened;
                            settingsEnded = std::move(exited);
                            return settingsOpen;
                        },
                        announcements.announcer(), clock};
};

TEST_F(ShortcutGuideTest, TheCardMovesThroughItsStages) {
    enum class Event { show, open, escape, done, notNow };
    struct Case {
        const char* name;
        bool settingsOpen;
        QList<Event> events;
        bool visible;
        Stage stage;
        QString announced;
    };
    const QString beside = QStringLiteral("The steps stay open in Tolvane.");
    const Case cases[] = {
        {"shown", true, {Event::show}, true, Stage::ready, {}},
        {"settings opened", true, {Event::show, Event::open}, true, Stage::besideSystemSettings, beside},
        // Nothing to open on this desktop: the card says so and stays.
        {"settings refused",
         false,
         {Event::show, Event::open},
         true,
         Stage::ready,
         ShortcutGuide::noSettingsNotice},
        {"not now", true, {Event::show, Event::notNow}, false, Stage::ready, {}},
        {"escape at ready", true, {Event::show, Event::escape}, false, Stage::ready, {}},
        {"escape beside", true, {Event::show, Event::open, Event::escape}, false, Stage::ready, beside},
        {"done", true, {Event::show, Event::open, Event::done}, false, Stage::ready, beside},
        {"shown again beside", true, {Event::show, Event::open, Event::show}, true, Stage::ready, beside},
        {"open while hidden", true, {Event::show, Event::notNow, Event::open}, false, Stage::ready, {}},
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
        ASSERT_EQ(announcements.announcements.size(), c.announced.isEmpty() ? 0 : 1);
        if (!c.announced.isEmpty()) {
            EXPECT_EQ(announcements.announcements.first(), (Announcement{c.announced, 90}));
        }
        if (c.visible) {
            const bool refused = c.announced == ShortcutGuide::noSettingsNotice;
            ASSERT_EQ(guide.view()->notice() != nullptr, refused);
            if (refused) {
                EXPECT_EQ(guide.view()->notice()->text(), ShortcutGuide::noSettingsNotice);
            }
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

TEST_F(ShortcutGuideTest, TheCardOpensBesideTheWindowThatAskedForIt) {
    const QRect visible = QGuiApplication::primaryScreen()->availableGeometry();
    // Frameless, so that its frame is its geometry.
    QWidget reference(nullptr, Qt::FramelessWindowHint);
    struct Case {
        const char* name;
        QRect frame;
        // Where the card's left edge goes, given the card's width.
        std::function<int(int)> left;
    };
    const Case cases[] = {
        {"room on the right", QRect(visible.left() + 100, visible.top() + 80, 200, 300),
         [&](int) { return visible.left() + 100 + 200 + ShortcutGuide::besideGap; }},
        {"room on the left only", QRect(visible.right() - 320, visible.top() + 80, 300, 300),
         [&](int width) { return visible.right() - 320 - ShortcutGuide::besideGap - width; }},
        {"no room beside", QRect(visible.left() + 20, visible.top() + 80, visible.width() - 40, 300),
         [&](int) { return visible.left() + ShortcutGuide::screenInset; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reference.setGeometry(c.frame);
        reference.show();
        guide.show(&reference);
        test::drainEvents();
        EXPECT_EQ(guide.panel()->x(), c.left(guide.panel()->width()));
        if (std::string(c.name) != "no room beside") {
            EXPECT_EQ(guide.panel()->y(), c.frame.top());
        }
        guide.dismiss();
    }
}

TEST_F(ShortcutGuideTest, TheTitleHasTheFocusAndTheCommandNeverBreaksAtAHyphen) {
    guide.show();
    test::drainEvents();
    EXPECT_EQ(QApplication::focusWidget(), guide.view()->title());
    EXPECT_EQ(guide.view()->title()->focusPolicy() & Qt::TabFocus, 0);
    const QString painted = ShortcutGuideTexts::paintedStep(1);
    EXPECT_EQ(QString(painted).remove(QChar(0x2060)).replace(QChar(0x00A0), u' '),
              QString(ShortcutGuideTexts::steps[1]).replace(QChar(0x00A0), u' '));
    EXPECT_TRUE(painted.contains(QStringLiteral("tolvane\u00A0-")));
    EXPECT_FALSE(painted.contains(QRegularExpression(QStringLiteral("-[^\\x{2060}]"))));
}

// A stand-in for the desktop's keyboard settings: a real program, which ends when the test says so.
class KeyboardSettingsProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        program = folder.filePath(QStringLiteral("xfce4-keyboard-settings"));
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nwhile [ ! -e \"$0.end\" ]; do sleep 0.02; done\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        savedPath = qgetenv("PATH");
        savedDesktop = qgetenv("XDG_CURRENT_DESKTOP");
        qputenv("PATH", folder.path().toUtf8() + ':' + savedPath);
        qputenv("XDG_CURRENT_DESKTOP", "XFCE");
    }
    void TearDown() override {
        endProgram();
        qputenv("PATH", savedPath);
        qputenv("XDG_CURRENT_DESKTOP", savedDesktop);
    }
    void endProgram() {
        QFile end(program + QStringLiteral(".end"));
        end.open(QIODevice::WriteOnly);
    }

    QTemporaryDir folder;
    QString program;
    QByteArray savedPath;
    QByteArray savedDesktop;
    ManualClock clock;
    bool ended = false;
    ShortcutGuide guide{[this](std::function<void()> exited) {
                            return DesktopKeyboardSettings::open([this, exited] {
                                ended = true;
                                exited();
                            });
                        },
                        Announcer{}, clock};
};

TEST_F(KeyboardSettingsProgramTest, TheCardGoesWhenTheSettingsProgramItStartedEnds) {
    guide.show();
    guide.view()->defaultButton()->click();
    ASSERT_EQ(guide.stage(), Stage::besideSystemSettings);
    clock.advance(ShortcutGuide::handOffTime + std::chrono::seconds(1));
    EXPECT_TRUE(guide.panel()->isVisible());

    endProgram();
    EXPECT_TRUE(test::waitUntil([&] { return ended; }));
    EXPECT_FALSE(guide.panel()->isVisible());
    EXPECT_EQ(guide.stage(), Stage::ready);
}

TEST_F(KeyboardSettingsProgramTest, AProgramThatHandsOverToARunningCopyAtOnceLeavesTheCard) {
    endProgram(); // ends as soon as it starts, as a second copy of GNOME's settings does
    guide.show();
    guide.view()->defaultButton()->click();
    ASSERT_EQ(guide.stage(), Stage::besideSystemSettings);
    EXPECT_TRUE(test::waitUntil([&] { return ended; }));
    EXPECT_TRUE(guide.panel()->isVisible());
    EXPECT_EQ(guide.stage(), Stage::besideSystemSettings);
}

TEST_F(ShortcutGuideTest, AScreenReaderHearsEachStepAsOneSentenceWithTheKeysAsWords) {
    guide.show();
    const auto steps = guide.panel()->findChildren<ShortcutGuideStep*>();
    ASSERT_EQ(steps.size(), 3);
    EXPECT_EQ(steps[0]->accessibleName(), QStringLiteral("Step 1, Add a custom shortcut."));
    EXPECT_EQ(
        steps[1]->accessibleName(),
        QStringLiteral(
            "Step 2, Give it the command “tolvane --translate-and-replace-selection”, then press Control Alt E."));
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
