/*
 * Checks how the pane presents the selection fallback: its status words, switch, note, spoken
 * announcements and the fade of the note. Tables of states go through the pane's static functions
 * and, for the status and speech tests, also through a real pane that is built with one state and
 * updated with new values. Commands land in a log rather than changing anything, so a test that
 * clicks sees the request and not its result.
 */
#include "settings/blocks/SettingsRow.h"
#include "settings/blocks/SettingsSwitch.h"
#include "settings/panes/SettingsSelectedTextPane.h"

#include "SettingsFixture.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

using namespace tolvane;
using Pane = SettingsSelectedTextPane;
using State = SelectionFallback::State;
using Kind = State::Kind;

namespace {

const State on{Kind::on, false};
const State off{Kind::off, false};
const State outside{Kind::notInApplications, false};
const State waiting{Kind::waiting, false};
// Differs from waiting in the flag alone, which changes the note but not the status words.
const State waitingAfterReturn{Kind::waiting, true};

// Collects labels first and buttons after them, whatever their order on screen. The panes here are
// never shown, so isVisible() would be false for everything; isHidden() is true just for what was
// hidden on its own account. A null widget, such as a missing note, gives an empty list.
QStringList texts(QWidget* widget) {
    QStringList found;
    if (!widget) return found;
    for (QLabel* label : widget->findChildren<QLabel*>())
        if (!label->isHidden()) found << label->text();
    for (QAbstractButton* button : widget->findChildren<QAbstractButton*>())
        if (!button->isHidden()) found << button->text();
    // findChildren() looks at descendants only, so a note that is itself a label has to be added
    // here.
    if (auto* label = qobject_cast<QLabel*>(widget)) found << label->text();
    return found;
}

} // namespace

TEST(SettingsSelectedTextPaneTest, EachStateHasItsStatusSwitchAndNote) {
    const struct {
        const char* name;
        State state;
        bool showsExplainer;
        QString status;
        // True for on and for both waits, and for the off and outside states too while the
        // explainer shows.
        bool switchOn;
        QStringList note;
    } cases[] = {
        {"on", on, false, "Ready", true, {}},
        {"off", off, false, "Off", false, {}},
        {"off while the explainer shows", off, true, "Off", true, {}},
        {"outside the installed place", outside, false, "Not active · Use the installed Tolvane", false,
         {"Install Tolvane and open the installed copy, then turn this on."}},
        {"outside, explainer showing", outside, true, "Not active · Use the installed Tolvane", true,
         {"Install Tolvane and open the installed copy, then turn this on."}},
        {"waiting", waiting, false, "Not active · Permission required", true,
         {"Your display doesn't let Tolvane press keys yet. Until it does, the shortcut uses your clipboard."}},
        {"waiting after coming back", waitingAfterReturn, false, "Not active · Permission required", true,
         {"Turn on key presses for Tolvane, then come back here. If they're already on, Tolvane needs to reopen "
          "before it can use them.",
          "Quit and Reopen Tolvane"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Pane::fallbackStatusText(c.state), c.status);
        EXPECT_EQ(Pane::fallbackSwitchIsOn(c.state, c.showsExplainer), c.switchOn);

        test::CommandLog log;
        SettingsValues values = test::typicalValues();
        values.selectionFallback = c.state;
        values.showsFallbackExplainer = c.showsExplainer;
        Pane pane(log.commands(), c.state, [] { return false; });
        pane.update(values);
        EXPECT_EQ(pane.fallbackSwitch()->isChecked(), c.switchOn);
        EXPECT_EQ(texts(pane.fallbackRow()->note()), c.note);
    }
}

TEST(SettingsSelectedTextPaneTest, SpeaksAChangeOnlyWhenItsWordsChangeAndNeverATurnOff) {
    const struct {
        const char* name;
        State from;
        State to;
        // Empty when nothing is to be said: both waits share one status text, and a change to off
        // stays silent. Otherwise it is the status text with a comma in place of the middle dot.
        std::optional<QString> said;
    } cases[] = {
        {"off to waiting", off, waiting, "Not active, Permission required"},
        {"waiting to on", waiting, on, "Ready"},
        {"off to outside", off, outside, "Not active, Use the installed Tolvane"},
        {"between the two waits", waiting, waitingAfterReturn, std::nullopt},
        {"on to off", on, off, std::nullopt},
        {"outside to off", outside, off, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Pane::stateChangeAnnouncement(c.from, c.to), c.said);

        test::CommandLog log;
        // Built in the old state, so the update is what carries the change the log should hear.
        Pane pane(log.commands(), c.from, [] { return false; });
        SettingsValues values = test::typicalValues();
        values.selectionFallback = c.to;
        pane.update(values);
        EXPECT_EQ(log.announcedStatus, c.said ? QStringList{*c.said} : QStringList{});
    }
}

TEST(SettingsSelectedTextPaneTest, OnlyAClickThatTurnsTheFallbackOnFades) {
    // Read from the motion constants, so a new fade length needs no change here.
    const TimingCurve fade = TolvaneMotion::noteChange;
    const struct {
        const char* name;
        State from;
        State to;
        bool visible;
        bool click;
        bool reduceMotion;
        std::chrono::milliseconds duration;
    } cases[] = {
        {"a click in the window", waiting, on, true, true, false, fade.duration},
        {"from off", off, on, true, true, false, fade.duration},
        {"from the keyboard", waiting, on, true, false, false, std::chrono::milliseconds(0)},
        {"with reduced motion", waiting, on, true, true, true, std::chrono::milliseconds(0)},
        {"window hidden", waiting, on, false, true, false, std::chrono::milliseconds(0)},
        {"from outside the installed place", outside, on, true, true, false, std::chrono::milliseconds(0)},
        {"to waiting", off, waiting, true, true, false, std::chrono::milliseconds(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The new state comes first here, while stateChangeAnnouncement() takes the old one first;
        // both are of the same type, so swapped arguments would still compile.
        EXPECT_EQ(Pane::noteAnimation(c.to, c.from, c.visible, c.click, c.reduceMotion).duration, c.duration);
    }
}

TEST(SettingsSelectedTextPaneTest, TheSwitchAsksAndTheButtonsAct) {
    test::CommandLog log;
    Pane pane(log.commands(), waitingAfterReturn, [] { return false; });
    SettingsValues values = test::typicalValues();
    values.selectionFallback = waitingAfterReturn;
    pane.update(values);

    // While waiting the switch is shown as on, so this click asks for off.
    pane.fallbackSwitch()->click();
    pane.shortcutGuideButton()->click();
    // Clicks every button the note has, so an additional one that sends a command would show up in
    // the list expected below.
    for (QAbstractButton* button : pane.fallbackRow()->note()->findChildren<QAbstractButton*>())
        button->click();
    EXPECT_EQ(log.calls, (QStringList{"setSelectionFallback off", "showShortcutGuide", "quitAndReopen"}));
    // The switch shows the setting, not the click, until new values come.
    EXPECT_TRUE(pane.fallbackSwitch()->isChecked());
}

// Both commands are named as they start this Tolvane (here the test program, which is not on the
// path), the one for reading as well as the one for replacing.
TEST(SettingsSelectedTextPaneTest, NamesBothCommandsAsTheyStartThisTolvane) {
    test::CommandLog log;
    Pane pane(log.commands(), off, [] { return false; });
    pane.update(test::typicalValues());
    QStringList shown;
    // Takes out word joiners and zero-width spaces and turns no-break spaces into plain ones; with
    // them left in, the search for a plain sentence would fail wherever one sits inside it.
    for (QString text : texts(&pane))
        shown << text.remove(QChar(0x2060)).remove(QChar(0x200B)).replace(QChar(0x00A0), u' ');
    const QString program = QCoreApplication::applicationFilePath();
    const auto names = [&](const QString& words) {
        return std::any_of(shown.begin(), shown.end(),
                           [&](const QString& text) { return text.contains(words); });
    };
    EXPECT_TRUE(names("the shortcut you gave “" + program + " --translate-and-replace-selection”"));
    EXPECT_TRUE(names("Translate with Tolvane, for reading without replacing, is “" + program +
                      " --translate-selection”, bound the same way."));
}
