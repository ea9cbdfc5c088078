/*
 * Tests the card that walks a user through binding a shortcut: its stages, position, focus,
 * wording, spoken text and pictures. ShortcutGuideTest gives the guide a lambda in place of the
 * desktop's settings; its return value says whether they opened. KeyboardSettingsProgramTest goes
 * through DesktopKeyboardSettings::open with a real program, so there the callback comes from a
 * process ending. Both use a manual clock, which moves only when a test advances it. The card's
 * default button depends on the stage: at ready it opens the settings, beside them it is Done.
 */
#include "settings/shortcutguide/ShortcutGuide.h"
#include "settings/shortcutguide/ShortcutGuidePanel.h"

#include "platform/DesktopKeyboardSettings.h"
#include "platform/gui/Appearance.h"
#include "settings/shortcutguide/ShortcutGuideTexts.h"
#include "support/TestSupport.h"
#include "window/design/TolvaneActionButton.h"
#include "window/design/TolvaneLabel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

using Stage = ShortcutGuide::Stage;
using Desktop = DesktopKeyboardSettings::Desktop;

// The texts of the card, as its labels show them and its steps are read out.
QStringList cardTexts(ShortcutGuideView* view) {
    QStringList texts;
    for (auto* label : view->findChildren<TolvaneLabel*>())
        texts << label->text();
    for (auto* step : view->findChildren<ShortcutGuideStep*>())
        texts << step->accessibleName();
    return texts;
}

class ShortcutGuideTest : public ::testing::Test {
protected:
    // The appearance is shared by the whole process, and the drawing test leaves it dark, so it is
    // put back for the tests that follow.
    void TearDown() override { CurrentAppearance::instance().set(Appearance::light); }

    QStringList buttonLabels() const {
        QStringList labels;
        for (auto* button : guide.view()->buttons())
            labels.append(button->text());
        return labels;
    }

    // What the fake opener answers: true as if the settings had opened, false as if this desktop
    // had none to open. It is read at each click, so a test may change it between clicks.
    bool settingsOpen = true;
    int opened = 0;
    std::function<void()> settingsEnded;
    RecordingAnnouncer announcements;
    ManualClock clock;
    // Must stay below the announcer and the clock, since its initializer uses both.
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
        // State after the last event. A dismissed card is back at ready, whichever stage it was
        // closed from.
        bool visible;
        Stage stage;
        // The one announcement expected over all the events, or empty for none. Escape after
        // opening still lists the text spoken when the settings opened, because closing the card
        // adds nothing.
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
        // One guide serves all the cases, so each starts by closing the card and dropping what the
        // case before announced. On the first pass the card has not been shown yet.
        guide.dismiss();
        announcements.announcements.clear();
        settingsOpen = c.settingsOpen;
        for (Event event : c.events) {
            switch (event) {
            case Event::show:
                guide.show();
                break;
            case Event::open:
                // In "open while hidden" this click reaches a card already dismissed, which must
                // stay hidden and silent although the settings could open.
                guide.view()->defaultButton()->click();
                break;
            case Event::escape:
                QTest::keyClick(guide.panel(), Qt::Key_Escape);
                break;
            case Event::done:
                // Done is the same default button as the one that opens the settings, so its label
                // is checked first: at the wrong stage this click would open them instead.
                ASSERT_EQ(buttonLabels(), QStringList{QStringLiteral("Done")});
                guide.view()->defaultButton()->click();
                break;
            case Event::notNow:
                // At ready the card has two buttons, with Not Now in front.
                guide.view()->buttons().first()->click();
                break;
            }
            // Lets queued events run, so that the next event meets the card in its settled state.
            test::drainEvents();
        }
        EXPECT_EQ(guide.panel()->isVisible(), c.visible);
        EXPECT_EQ(guide.stage(), c.stage);
        // An assertion that stops the test, because reading the first announcement below needs a
        // list that is not empty.
        ASSERT_EQ(announcements.announcements.size(), c.announced.isEmpty() ? 0 : 1);
        if (!c.announced.isEmpty()) {
            EXPECT_EQ(announcements.announcements.first(), (Announcement{c.announced, 90}));
        }
        if (c.visible) {
            // The stage cannot tell a refusal from a fresh card, as both are ready. The expected
            // announcement can.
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
    // The corner is that of the available area, not of the whole screen: with an available area
    // starting at (0, 32) the card goes to (16, 48).
    EXPECT_EQ(guide.panel()->pos(), visible.topLeft() + QPoint(16, 16));

    guide.panel()->move(300, 200);
    // The click replaces the card's content, which may change its size, and the later show()
    // returns it to ready. Neither may undo the move made by hand.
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
    // The card goes to the right of the window if it fits, else to the left, else to the screen's
    // inset. QRect::right() is the last column inside, so the second frame, 300 wide from right -
    // 320, leaves only 21 columns on its right. The third leaves 20 on either side.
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
        // Shown before the guide, which places the card by this window's frame.
        reference.show();
        guide.show(&reference);
        test::drainEvents();
        // The width is read after the events have run, because in the left-hand case the card's
        // left edge follows from it.
        EXPECT_EQ(guide.panel()->x(), c.left(guide.panel()->width()));
        // A card beside the window lines up with its top; for the fallback only the left edge is
        // checked.
        if (std::string(c.name) != "no room beside") {
            EXPECT_EQ(guide.panel()->y(), c.frame.top());
        }
        // A card that is still open keeps its place when shown again, so it has to be closed for
        // the next case to position it afresh.
        guide.dismiss();
    }
}

TEST_F(ShortcutGuideTest, TheTitleHasTheFocusAndTheCommandNeverBreaksAtAHyphen) {
    guide.show();
    test::drainEvents();
    EXPECT_EQ(QApplication::focusWidget(), guide.view()->title());
    // The title can hold the focus when the program puts it there, but Tab does not stop at it.
    EXPECT_EQ(guide.view()->title()->focusPolicy() & Qt::TabFocus, 0);
    // A full path may wrap before the options; the bare name never does.
    for (const auto& [command, blank] :
         {std::pair{QStringLiteral("tolvane --translate-and-replace-selection"), QChar(0x00A0)},
          std::pair{QStringLiteral("/opt/build/app/tolvane --translate-and-replace-selection"),
                    QChar(u' ')}}) {
        SCOPED_TRACE(command.toStdString());
        const QString step = ShortcutGuideTexts::step(1, command);
        const QString painted = ShortcutGuideTexts::paintedStep(step);
        // Painting may add only word joiners (U+2060) and zero-width spaces (U+200B) and change
        // the kind of blank. With these undone, the text must equal the step it came from. Both
        // sides are copied first because remove() and replace() work in place.
        EXPECT_EQ(QString(painted).remove(QChar(0x2060)).remove(QChar(0x200B)).replace(QChar(0x00A0), u' '),
                  QString(step).replace(QChar(0x00A0), u' '));
        EXPECT_TRUE(painted.contains(QStringLiteral("tolvane") + blank + u'-'));
        // Finds a hyphen followed by anything but a word joiner, which forbids a line break at
        // that point. Both hyphens of the leading "--" therefore need a joiner of their own.
        EXPECT_FALSE(painted.contains(QRegularExpression(QStringLiteral("-[^\\x{2060}]"))));
    }
}

// Replacing the card's content must not take its window off the screen even for a moment: the
// window manager would give the keyboard to the window underneath (the settings, the guide), and
// Escape would then close that one instead of the card.
TEST_F(ShortcutGuideTest, TheCardKeepsItsWindowOnScreenThroughEveryStage) {
    // Either answer replaces the card's content: true moves it on to the next stage, false adds
    // the notice.
    for (const bool opens : {false, true}) {
        SCOPED_TRACE(opens ? "settings opened" : "no settings to open");
        settingsOpen = opens;
        guide.show();
        test::drainEvents();
        int hidden = 0;
        // Connected after show(), when the native window exists. Counting the signals catches a
        // window that hides and comes straight back, which the visibility check at the end would
        // miss.
        QObject::connect(guide.panel()->windowHandle(), &QWindow::visibleChanged, guide.panel(),
                         [&](bool visible) { hidden += visible ? 0 : 1; });
        guide.view()->defaultButton()->click();
        test::drainEvents();
        EXPECT_EQ(hidden, 0);
        EXPECT_TRUE(guide.panel()->isVisible());
        EXPECT_EQ(guide.panel()->focusWidget(), guide.view()->title());
        // The lambda refers to a counter that lives for one pass only, while the panel lives on.
        // Left connected, it would write to a dead variable in the next pass.
        QObject::disconnect(guide.panel()->windowHandle(), nullptr, guide.panel(), nullptr);
        guide.dismiss();
    }
}

// A stand-in for the desktop's keyboard settings: a real program, which ends when the test says so.
class KeyboardSettingsProgramTest : public ::testing::Test {
protected:
    // Ends the program even when a test stops early at a failed assertion.
    void TearDown() override { endProgram(); }
    void endProgram() {
        // The signal is that this file exists; nothing is written to it. It stays in place, so a
        // program started afterwards ends at once, which the hand-over test relies on.
        QFile end(program + QStringLiteral(".end"));
        end.open(QIODevice::WriteOnly);
    }

    // The order of the members matters: the program's path comes from the session, and the guide
    // needs the clock.
    test::DesktopSessionForTest session{"XFCE"};
    QString program = session.addProgram(QStringLiteral("xfce4-keyboard-settings"));
    ManualClock clock;
    bool ended = false;
    ShortcutGuide guide{[this](std::function<void()> exited) {
                            // The flag and the guide's own callback run within one call, so once a
                            // test's wait sees the flag, the guide has been told as well.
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
    // Past the hand-off time the end of the program counts as the user closing the settings. Time
    // passing must not close the card by itself, hence the check before the program ends.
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
    // The clock has not moved since the click, so the program ends within the hand-off time. That
    // is taken as handing over to a running copy, and the card stays.
    EXPECT_TRUE(test::waitUntil([&] { return ended; }));
    EXPECT_TRUE(guide.panel()->isVisible());
    EXPECT_EQ(guide.stage(), Stage::besideSystemSettings);
}

TEST_F(ShortcutGuideTest, AScreenReaderHearsEachStepAsOneSentenceWithTheKeysAsWords) {
    guide.show();
    const auto steps = guide.panel()->findChildren<ShortcutGuideStep*>();
    // Stops the test before the indexing below could run past the end.
    ASSERT_EQ(steps.size(), 3);
    EXPECT_EQ(steps[0]->accessibleName(), QStringLiteral("Step 1, Add a custom shortcut."));
    // Only the two ends of this sentence are compared, since the command between them may be a
    // full path that depends on where the tests were built.
    EXPECT_TRUE(steps[1]->accessibleName().startsWith(QStringLiteral("Step 2, Give it the command “")));
    EXPECT_TRUE(steps[1]->accessibleName().endsWith(
        QStringLiteral(" --translate-and-replace-selection”, then press Control Alt E.")));
    EXPECT_EQ(steps[2]->accessibleName(), QStringLiteral("Step 3, Save the shortcut."));
    EXPECT_EQ(guide.panel()->windowTitle(), QStringLiteral("Set a shortcut for Translate and Replace"));
}

// The command to bind is the one that starts this program: by name only when that name on the path
// leads here, so that a key bound to it never runs nothing, or another copy.
TEST_F(ShortcutGuideTest, TheCommandToBindStartsThisProgram) {
    for (const bool onPath : {false, true}) {
        SCOPED_TRACE(onPath ? "on the path" : "not on the path");
        test::DesktopSessionForTest session("");
        // The guide was built with the fixture, before this session, so the expected command can
        // appear only if the guide works it out later than that.
        if (onPath) session.addThisProgramAsTolvane();
        guide.show();
        const QString program = onPath ? QStringLiteral("tolvane") : QCoreApplication::applicationFilePath();
        EXPECT_EQ(
            guide.view()->findChildren<ShortcutGuideStep*>().at(1)->accessibleName(),
            QStringLiteral("Step 2, Give it the command “%1 --translate-and-replace-selection”, then press "
                           "Control Alt E.")
                .arg(program));
        guide.dismiss();
    }
}

// What the card says about the desktop's settings is true for the desktop found: where they open
// (not that they are open before they are), and where custom shortcuts are made there.
TEST_F(ShortcutGuideTest, TheCardSaysWhatIsTrueForTheDesktopFound) {
    // Goes before each arrow, so that a line can wrap after an arrow but not before it.
    const QString nbsp = QStringLiteral("\u00A0");
    struct Case {
        const char* name;
        QByteArray desktop;
        QString program; // installed in the test's session; none when empty
        QString before;
        // Empty when the settings cannot be opened on that desktop; the loop derives the opener's
        // answer from this.
        QString after;
        QString place;
    };
    // GNOME without its settings program must read exactly like an unknown desktop, so recognising
    // the desktop's name is not enough.
    const Case cases[] = {
        {"gnome", "ubuntu:GNOME", "gnome-control-center",
         "Settings will open at Keyboard. Then:", "Settings opened at Keyboard. Then:",
         "Settings" + nbsp + "▸ Keyboard" + nbsp + "▸ View and Customize Shortcuts" + nbsp +
             "▸ Custom Shortcuts"},
        {"kde", "KDE", "systemsettings",
         "System Settings will open at Shortcuts. Then:", "System Settings opened at Shortcuts. Then:",
         "System Settings" + nbsp + "▸ Shortcuts" + nbsp + "▸ Custom Shortcuts"},
        {"xfce", "XFCE", "xfce4-keyboard-settings",
         "Keyboard settings will open at Behavior. Then:", "Keyboard settings opened at Behavior. Then:",
         "Settings" + nbsp + "▸ Keyboard" + nbsp + "▸ Application Shortcuts"},
        {"gnome-without-its-settings",
         "GNOME",
         {},
         "Find your desktop's keyboard shortcuts. Then:",
         {},
         "Keyboard or Shortcuts in your desktop's settings"},
        {"unknown",
         "",
         {},
         "Find your desktop's keyboard shortcuts. Then:",
         {},
         "Keyboard or Shortcuts in your desktop's settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::DesktopSessionForTest session(c.desktop);
        if (!c.program.isEmpty()) session.addProgram(c.program);
        const QString note = "Don't see custom shortcuts? Look under " + c.place + ".";
        // The click goes to the fixture's fake opener, so the added program is not started. The
        // texts depend on the session and the outcome of the click on this flag, and the two have
        // to agree.
        settingsOpen = !c.after.isEmpty();
        guide.show();
        test::drainEvents();
        EXPECT_TRUE(cardTexts(guide.view()).contains(c.before));
        EXPECT_TRUE(cardTexts(guide.view()).contains(note));
        ASSERT_TRUE(guide.panel()->grab().save(
            QStringLiteral("%1/shortcut-guide-%2-ready.png").arg(test::outputDirectory(), c.name)));
        guide.view()->defaultButton()->click();
        test::drainEvents();
        if (settingsOpen) {
            EXPECT_TRUE(cardTexts(guide.view()).contains(c.after));
            // The heading is replaced once the settings are open, while the note on where to look
            // stays.
            EXPECT_FALSE(cardTexts(guide.view()).contains(c.before));
            EXPECT_TRUE(cardTexts(guide.view()).contains(note));
        } else {
            EXPECT_EQ(guide.view()->notice()->text(), ShortcutGuide::noSettingsNotice);
        }
        ASSERT_TRUE(guide.panel()->grab().save(
            QStringLiteral("%1/shortcut-guide-%2-after-open.png").arg(test::outputDirectory(), c.name)));
        guide.dismiss();
    }
}

TEST_F(ShortcutGuideTest, DrawsBothStagesInBothAppearances) {
    for (const auto& [appearance, name] :
         {std::pair{Appearance::light, "light"}, std::pair{Appearance::dark, "dark"}}) {
        // Set before show(), so that the card appears in the appearance being drawn.
        CurrentAppearance::instance().set(appearance);
        guide.show();
        for (const char* stage : {"ready", "beside-settings"}) {
            test::drainEvents();
            EXPECT_EQ(guide.view()->width(), ShortcutGuideView::cardWidth);
            const QString file =
                QStringLiteral("%1/shortcut-guide-%2-%3.png").arg(test::outputDirectory(), name, stage);
            ASSERT_TRUE(guide.panel()->grab().save(file)) << file.toStdString();
            // Moves the card on after the first picture. On the second pass the stage is no longer
            // ready, so the Done button is not clicked and the card stays open for its picture.
            if (guide.stage() == Stage::ready) guide.view()->defaultButton()->click();
        }
        guide.dismiss();
    }
}

} // namespace
