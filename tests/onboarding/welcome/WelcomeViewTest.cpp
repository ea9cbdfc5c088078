/*
 * Exercises WelcomeView through its footer actions, keys and focus, and checks the page, footer,
 * transition and announcements that result. FakeHost stands in for the application: it records
 * what the view reports and tells it whether the current event came from the pointer, which
 * decides between an instant change and an animated one. ManualClock decides when an outgoing page
 * is retired. Both belong to the fixture, while views are locals of the tests, so a view never
 * outlives the host and clock it uses. WelcomeFlow is also checked by itself at its two ends.
 */
#include "onboarding/welcome/WelcomeView.h"

#include "onboarding/pages/WelcomePageView.h"
#include "onboarding/welcome/WelcomeProgress.h"
#include "platform/gui/Appearance.h"
#include "support/FocusRingContrast.h"
#include "support/TestSupport.h"
#include "window/design/TolvaneActionButton.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace tolvane;
using namespace std::chrono_literals;

namespace {

// Everything the view asks of its host, recorded.
struct FakeHost {
    // The answer to isPointerEvent. It is asked for through the command, so a test can change it
    // between two actions on the same view; false stands for the keyboard.
    bool pointer = false;
    QStringList announcements;
    // One entry for each finish, holding the flag it came with: true from the guide, false from
    // language help and what's new.
    QList<bool> finishes;
    int switchedToGuide = 0;

    // The lambdas capture this object, so it must stay at its address for as long as a view holds
    // the commands.
    WelcomeCommands commands() {
        WelcomeCommands commands;
        commands.openSystemSettings = [] {};
        commands.finish = [this](bool open) { finishes.append(open); };
        commands.didSwitchToGuide = [this] { ++switchedToGuide; };
        commands.announce = [this](const QString& text) { announcements.append(text); };
        commands.showShortcutGuide = [] {};
        commands.isPointerEvent = [this] { return pointer; };
        return commands;
    }
};

class WelcomeViewTest : public ::testing::Test {
protected:
    std::unique_ptr<WelcomeView> make(WelcomeMode mode, bool settlesMark = false) {
        auto view = std::make_unique<WelcomeView>(mode, WelcomeValues{}, host.commands(), settlesMark, nullptr, clock);
        view->setReduceMotion(false);
        return view;
    }
    // Clicks the first button on the current page with this text, so the detour starts the way a
    // user starts it. Without a match the failure is recorded but the calling test continues.
    static void openLanguageHelp(WelcomeView& view) {
        for (auto* button : view.currentPage()->findChildren<QAbstractButton*>())
            if (button->text() == "Language Help") return button->click();
        ADD_FAILURE() << "no Language Help button";
    }
    // The key goes to the view itself rather than to the focused child.
    static void press(WelcomeView& view, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&view, static_cast<Qt::Key>(key), modifiers);
    }

    FakeHost host;
    ManualClock clock;
};

struct FooterCase {
    const char* name;
    WelcomeMode mode;
    // 0 stays on the first page. Any other value first takes the leading action to the shortcut
    // page, so -1 means that page with no presses (the loop does not run), and 3 means page index
    // 1 + 3 = 4.
    int continues; // presses of the primary button from the start
    bool detour;   // then the languages page's "Language Help"
    WelcomeView::LeadingAction leading;
    // Not compared when the leading action is none, as the button is then hidden.
    QString leadingText;
    bool dots;
    // Zero-based page index, compared only when the dots are shown.
    int dotPage;
    QString primary;
};

TEST_F(WelcomeViewTest, FooterFollowsThePage) {
    using L = WelcomeView::LeadingAction;
    const FooterCase cases[] = {
        {"guide start", WelcomeMode::guide, 0, false, L::setUp, "Set Up Tolvane…", true, 0, "Start Translating"},
        {"shortcut", WelcomeMode::guide, -1, false, L::back, "Back", true, 1, "Continue"},
        {"replace", WelcomeMode::guide, 3, false, L::back, "Back", true, 4, "Continue"},
        {"all set", WelcomeMode::guide, 4, false, L::back, "Back", true, 5, "Start Translating"},
        {"detour", WelcomeMode::guide, 1, true, L::back, "Back", true, 2, "Continue"},
        {"language help", WelcomeMode::languageHelp, 0, false, L::leaveLanguageHelp, "How to Use Tolvane", false, 0,
         "Done"},
        {"what's new", WelcomeMode::whatsNew, 0, false, L::none, "", false, 0, "Done"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = make(c.mode);
        if (c.continues != 0) {
            view->runLeadingAction(); // "Set Up Tolvane…" to the shortcut page
            for (int i = 0; i < c.continues; ++i) view->runPrimaryAction();
        }
        if (c.detour) {
            // The "Language Help" button is looked up on the current page, so the case has to have
            // arrived at the languages page first. The detour changes the body but not the flow's
            // page, which is why its dots stay at index 2.
            ASSERT_EQ(view->flow().page, WelcomePage::languages);
            openLanguageHelp(*view);
            EXPECT_EQ(view->currentBody(), WelcomeBody::languageHelp());
        }
        EXPECT_EQ(view->leadingAction(), c.leading);
        // The view is never shown in this test, so isVisible() would be false for every child.
        // isVisibleTo() tells whether the button would appear if the view did.
        EXPECT_EQ(view->leadingButton()->isVisibleTo(view.get()), c.leading != L::none);
        if (c.leading != L::none) {
            EXPECT_EQ(view->leadingButton()->text(), c.leadingText);
        }
        EXPECT_EQ(view->showsProgress(), c.dots);
        if (c.dots) {
            EXPECT_EQ(static_cast<int>(view->progress()->page()), c.dotPage);
        }
        EXPECT_EQ(view->primaryButton()->text(), c.primary);
    }
}

TEST_F(WelcomeViewTest, EveryStepOfTheGuideIsAnnouncedWithItsPosition) {
    auto view = make(WelcomeMode::guide);
    view->runLeadingAction();
    // Four presses lead from page 2 to page 6, and going back announces page 5 again. That makes
    // six announcements; the first page, where the guide opens, is not among them.
    for (int i = 0; i < 4; ++i) view->runPrimaryAction();
    view->runLeadingAction(); // back from all set
    EXPECT_EQ(host.announcements,
              QStringList({"Page 2 of 6, Choose a shortcut", "Page 3 of 6, Translate on your computer",
                           "Page 4 of 6, Translate without switching tabs", "Page 5 of 6, Translate and replace",
                           "Page 6 of 6, You’re all set", "Page 5 of 6, Translate and replace"}));
    // Each new page's headline takes the focus, so a screen reader reads it next.
    EXPECT_TRUE(view->currentPage()->headline()->hasFocus() || !view->isActiveWindow());
    EXPECT_TRUE(view->currentPage()->headline()->text().contains("Translate and replace"));
}

TEST_F(WelcomeViewTest, FinishingButtons) {
    {
        auto view = make(WelcomeMode::guide);
        view->runPrimaryAction(); // "Start Translating" on the first page skips the rest
        EXPECT_EQ(host.finishes, QList<bool>({true}));
    }
    // The host is shared by all views of one test, so the guide's entry has to go before the next
    // modes are counted.
    host.finishes.clear();
    for (auto mode : {WelcomeMode::languageHelp, WelcomeMode::whatsNew}) {
        auto view = make(mode);
        view->runPrimaryAction();
    }
    EXPECT_EQ(host.finishes, QList<bool>({false, false}));
}

TEST_F(WelcomeViewTest, KeyboardMovesAtOnceAndAClickSlidesAndFades) {
    auto view = make(WelcomeMode::guide);
    view->show();

    // Finishing is only reported to the host. The view stays on its first page, which is why the
    // leading action below still opens the shortcut page.
    press(*view, Qt::Key_Return); // "Start Translating" is the default on the first page
    EXPECT_EQ(host.finishes, QList<bool>({true}));

    view->runLeadingAction(); // from the keyboard
    EXPECT_EQ(view->flow().page, WelcomePage::shortcut);
    EXPECT_FALSE(view->animatesChange());
    EXPECT_FALSE(view->outgoing());
    EXPECT_EQ(view->outgoingPage(), nullptr);

    press(*view, Qt::Key_Return);
    EXPECT_EQ(view->flow().page, WelcomePage::languages);
    EXPECT_EQ(view->outgoingPage(), nullptr);

    // From here on a change counts as a click, so the old page is kept as the outgoing one while
    // the new page slides in.
    host.pointer = true;
    view->runPrimaryAction();
    EXPECT_TRUE(view->animatesChange());
    EXPECT_EQ(view->enterShift(), WelcomeView::slideDistance);
    // The optional is dereferenced next, so an empty one has to end the test here.
    ASSERT_TRUE(view->outgoing());
    EXPECT_EQ(*view->outgoing(), WelcomeBody::of(WelcomePage::languages));
    ASSERT_NE(view->outgoingPage(), nullptr);
    // The page on its way out is disabled, so its controls cannot be used during the transition.
    EXPECT_FALSE(view->outgoingPage()->isEnabled());

    // Pins the retirement to exactly 750 ms: the outgoing page is still there at 749 and gone one
    // millisecond later.
    clock.advance(749ms);
    EXPECT_TRUE(view->outgoing());
    clock.advance(1ms);
    EXPECT_FALSE(view->outgoing());
    EXPECT_EQ(view->outgoingPage(), nullptr);

    host.pointer = false;
    // Ctrl+[ is the keyboard form of Back: it leads from the try-it page to the languages page and
    // marks the move as backward.
    press(*view, Qt::Key_BracketLeft, Qt::ControlModifier);
    EXPECT_EQ(view->flow().page, WelcomePage::languages);
    EXPECT_FALSE(view->flow().movedForward);
}

TEST_F(WelcomeViewTest, ASecondQuickClickRestartsTheRetirement) {
    auto view = make(WelcomeMode::guide);
    host.pointer = true;
    view->runLeadingAction();
    clock.advance(500ms);
    view->runPrimaryAction();
    // Just one outgoing body is kept. The second click replaces the first page, still on its way
    // out, with the shortcut page.
    EXPECT_EQ(*view->outgoing(), WelcomeBody::of(WelcomePage::shortcut));
    // This is 1000 ms after the first click but 500 ms after the second. Had the first wait gone
    // on, it would have ended 250 ms after the second click; the restarted one ends at 500 + 250 =
    // 750.
    clock.advance(500ms);
    EXPECT_TRUE(view->outgoing()); // the wait started again with the second click
    clock.advance(250ms);
    EXPECT_FALSE(view->outgoing());
}

TEST_F(WelcomeViewTest, ReducedMotionCrossFadesInPlace) {
    auto view = make(WelcomeMode::guide);
    // Reduced motion takes away the slide, not the fade: the shift is 0 in both directions, yet
    // the change is animated and the old page is still kept for a while.
    view->setReduceMotion(true);
    host.pointer = true;
    view->runLeadingAction();
    EXPECT_TRUE(view->animatesChange());
    EXPECT_EQ(view->enterShift(), 0);
    EXPECT_TRUE(view->outgoing());
    view->runLeadingAction(); // back
    EXPECT_EQ(view->enterShift(), 0);
}

TEST_F(WelcomeViewTest, BackSlidesTheOtherWayAndSpendsTheMarkSettle) {
    auto view = make(WelcomeMode::guide, true);
    EXPECT_FALSE(view->settleSpent());
    host.pointer = true;
    view->runLeadingAction();
    view->runLeadingAction(); // back to the first page
    // The sign of the shift carries the direction: positive when moving forward, negative when
    // moving back.
    EXPECT_EQ(view->enterShift(), -WelcomeView::slideDistance);
    EXPECT_TRUE(view->settleSpent());
    EXPECT_EQ(view->flow().page, WelcomePage::welcome);
}

TEST_F(WelcomeViewTest, LanguageHelpSwitchesToTheGuideOnce) {
    auto view = make(WelcomeMode::languageHelp);
    EXPECT_EQ(view->currentBody(), WelcomeBody::languageHelp());
    host.pointer = true;
    view->runLeadingAction();
    // The host is told once, on the switch itself. The footer then belongs to the guide, so the
    // leading button now means set up and no longer leaves language help.
    EXPECT_EQ(host.switchedToGuide, 1);
    EXPECT_EQ(view->currentBody(), WelcomeBody::of(WelcomePage::welcome));
    EXPECT_EQ(view->enterShift(), 0); // a cross-fade, no slide
    EXPECT_EQ(host.announcements, QStringList({"Page 1 of 6, Tolvane"}));
    EXPECT_EQ(view->leadingAction(), WelcomeView::LeadingAction::setUp);
    EXPECT_EQ(view->primaryButton()->text(), "Start Translating");
}

TEST_F(WelcomeViewTest, TheLanguageHelpDetourIsSilentAndBackReturnsToTheLanguagesPage) {
    auto view = make(WelcomeMode::guide);
    view->runLeadingAction();
    view->runPrimaryAction();
    // Drops the announcements made on the way to the languages page, so the lists below hold just
    // what the detour causes.
    host.announcements.clear();
    openLanguageHelp(*view);
    EXPECT_TRUE(host.announcements.isEmpty());
    view->runLeadingAction(); // back ends the detour
    EXPECT_EQ(view->currentBody(), WelcomeBody::of(WelcomePage::languages));
    openLanguageHelp(*view);
    // The primary action leaves the detour and advances in one step, without announcing the
    // languages page again. The two entries below come from Back and from this step.
    view->runPrimaryAction(); // continue goes on past the languages page
    EXPECT_EQ(view->flow().page, WelcomePage::tryIt);
    EXPECT_EQ(host.announcements,
              QStringList({"Page 3 of 6, Translate on your computer", "Page 4 of 6, Translate without switching tabs"}));
}

TEST_F(WelcomeViewTest, ShortcutFailuresAreSpokenOnEveryChangeWithAnError) {
    auto view = make(WelcomeMode::guide);
    WelcomeValues values;
    // The failure count, not the text, marks a new failure. Count 1 has no text and stays silent,
    // 2 and 3 are both spoken although the text is the same, and passing 3 again is silent: two
    // announcements in all.
    values.shortcutFailures = 1;
    view->setValues(values); // no error text: nothing to say
    values.shortcutError = "That shortcut is taken.";
    values.shortcutFailures = 2;
    view->setValues(values);
    values.shortcutFailures = 3;
    view->setValues(values);
    view->setValues(values); // no change
    EXPECT_EQ(host.announcements, QStringList({"That shortcut is taken.", "That shortcut is taken."}));
}

TEST(WelcomeFlowTest, EndsDoNotMove) {
    WelcomeFlow flow;
    // Going back from the first page leaves the whole flow equal to a fresh one, its direction
    // included.
    flow.goBack();
    EXPECT_EQ(flow, WelcomeFlow{});
    flow.page = WelcomePage::allSet;
    // Set to false beforehand so that a refused advance can be seen to leave the direction alone
    // as well as the page.
    flow.movedForward = false;
    EXPECT_FALSE(flow.advance());
    EXPECT_EQ(flow.page, WelcomePage::allSet);
    EXPECT_FALSE(flow.movedForward);
    // Valid indexes are 0 to 5, one for each of the guide's six pages; those just outside give no
    // page.
    EXPECT_FALSE(welcomePage(6));
    EXPECT_FALSE(welcomePage(-1));
}

// A screen reader starts on the page's headline, and Tab reaches every text of the page (one stop
// per text, each with its words as its name) before the footer's buttons.
TEST_F(WelcomeViewTest, TheFocusStartsOnTheHeadlineAndTabReadsThePageInOrder) {
    for (const WelcomeMode mode : {WelcomeMode::guide, WelcomeMode::whatsNew}) {
        SCOPED_TRACE(mode == WelcomeMode::guide ? "guide" : "what's new");
        auto view = make(mode);
        // The width matters below, where x < 320, half of 640, picks out the left column.
        view->resize(640, 440);
        view->show();
        view->activateWindow();
        // Keyboard focus needs an active window, so nothing about focus can be checked before this
        // wait succeeds.
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        QWidget* headline = view->currentPage()->headline();
        ASSERT_EQ(QApplication::focusWidget(), headline);

        QList<QWidget*> stops;
        // The bound ends the walk even if Tab never comes back to the headline. The headline
        // itself is not put in the stops, and the check after the loop tells a full round from a
        // walk that ran out of steps.
        for (int step = 0; step < 30; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == headline) break;
            stops << QApplication::focusWidget();
        }
        ASSERT_FALSE(stops.isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), headline) << "Tab comes round to the headline";
        EXPECT_TRUE(view->currentPage()->isAncestorOf(stops.first())) << "the page's text comes first";
        // The footer's buttons come after the whole page.
        const auto inFooter = [&](QWidget* stop) { return !view->currentPage()->isAncestorOf(stop); };
        // Finds the first stop outside the page and requires all later ones to be outside too, so
        // Tab does not return to the page's text once it has entered the footer.
        const auto firstInFooter = std::find_if(stops.begin(), stops.end(), inFooter);
        EXPECT_TRUE(std::all_of(firstInFooter, stops.end(), inFooter));
        EXPECT_TRUE(stops.contains(view->primaryButton())) << "Tab reaches the footer";
        for (QWidget* stop : stops)
            EXPECT_FALSE(QAccessible::queryAccessibleInterface(stop)->text(QAccessible::Name).isEmpty())
                << stop->metaObject()->className();
        for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
            CurrentAppearance::instance().set(appearance);
            // The headline was left out of the stops, so it is added here to have its focus ring
            // measured as well.
            for (QWidget* stop : QList<QWidget*>{headline} + stops) {
                SCOPED_TRACE(QAccessible::queryAccessibleInterface(stop)->text(QAccessible::Name).toStdString() +
                             (appearance == Appearance::dark ? " (dark)" : " (light)"));
                EXPECT_GE(test::focusRingContrast(*stop), 3.0);
            }
        }
        // The appearance is shared beyond this view, so it goes back to light before the next mode
        // and later tests.
        CurrentAppearance::instance().set(Appearance::light);
        int previousTop = headline->mapTo(view.get(), QPoint()).y();
        for (QWidget* stop : stops) {
            // The stops are known to be page first, footer last, so the first one outside the page
            // ends the position check.
            if (!view->currentPage()->isAncestorOf(stop)) break;
            const int top = stop->mapTo(view.get(), QPoint()).y();
            // Two columns: a step of the right column may sit above the left column's last text.
            if (stop->mapTo(view.get(), QPoint()).x() < 320) {
                // Equal tops are allowed, as for two texts on one row. Stops in the right column
                // neither get checked nor move previousTop.
                EXPECT_GE(top, previousTop) << stop->accessibleName().toStdString();
                previousTop = top;
            }
        }
    }
}

TEST_F(WelcomeViewTest, BackSaysItsShortcutInWords) {
    auto view = make(WelcomeMode::guide);
    view->runLeadingAction();
    ASSERT_EQ(view->leadingAction(), WelcomeView::LeadingAction::back);
    // The description spells the keys out, where a bare "Ctrl+[" would leave the bracket to the
    // screen reader's handling of punctuation.
    EXPECT_EQ(view->leadingButton()->accessibleDescription(), "Control Left Bracket");
}

} // namespace
