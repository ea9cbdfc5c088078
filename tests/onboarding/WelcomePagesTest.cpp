/*
 * Tests the content, layout, accessibility and commands of the welcome pages without the window
 * around them. The fixture builds a page from a body and a set of values, shows it and lets events
 * run, and the tests then look up its parts by type and read them as a person or a screen reader
 * would. Several tests feed new values into a living page and expect the same widgets to change in
 * place. The recorder is owned by the fixture and passed to one page after another, so loops over
 * the pages take it back after each round.
 */
#include "onboarding/pages/WelcomePages.h"
#include "core/BetaGuidance.h"
#include "core/OriginalText.h"
#include "onboarding/pages/WelcomeShortcutPage.h"
#include "onboarding/pages/WelcomeTryItPage.h"
#include "onboarding/pages/blocks/WelcomeCard.h"
#include "onboarding/pages/blocks/WelcomeColumns.h"
#include "onboarding/pages/blocks/WelcomeEyebrow.h"
#include "onboarding/pages/blocks/WelcomeHairline.h"
#include "onboarding/pages/blocks/WelcomeStep.h"
#include "onboarding/pages/blocks/WelcomeSupporting.h"
#include "onboarding/pages/blocks/WelcomeTrayIllustration.h"
#include "onboarding/welcome/WelcomeMark.h"
#include "shell/ServicesFallbackHint.h"
#include "shell/TolvaneMenu.h"
#include "window/design/TolvaneActionButton.h"

#include "support/AccessibleReading.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace tolvane;

namespace {

// The order counts: the headline test pairs these bodies by index with its own list of texts.
const WelcomeBody everyBody[] = {
    WelcomeBody::of(WelcomePage::welcome),   WelcomeBody::of(WelcomePage::shortcut),
    WelcomeBody::of(WelcomePage::languages), WelcomeBody::languageHelp(),
    WelcomeBody::of(WelcomePage::tryIt),     WelcomeBody::of(WelcomePage::translateAndReplace),
    WelcomeBody::of(WelcomePage::allSet),
};

// Sets only the text of the shortcut. Pages derive the key caps and the spoken words from it, as
// the tests on the steps show.
WelcomeValues withShortcut(const QString& shortcut = QStringLiteral("Ctrl+Alt+C")) {
    WelcomeValues values;
    values.shortcutDescription = shortcut;
    return values;
}

// The texts a person sees on a page, top to bottom and left column first.
QStringList shownTexts(QWidget* page) {
    // The list is grouped by kind: eyebrows, then visible texts, then buttons. The what's new test
    // relies on the eyebrow coming first.
    QStringList texts;
    for (auto* eyebrow : page->findChildren<WelcomeEyebrow*>())
        texts << eyebrow->text();
    // isVisibleTo() asks whether the text would show along with the page, so a text hidden by its
    // state, such as an unused error line, is left out.
    for (auto* text : page->findChildren<WelcomeText*>())
        if (text->isVisibleTo(page)) texts << text->plainText();
    for (auto* button : page->findChildren<QAbstractButton*>())
        texts << button->text();
    return texts;
}

// Collects what a screen reader says for the steps, not the label drawn on them.
QStringList stepNames(QWidget* page) {
    QStringList names;
    for (auto* step : page->findChildren<WelcomeStep*>())
        names << test::readAccessible(step).name;
    return names;
}

class WelcomePagesTest : public ::testing::Test {
protected:
    // Hands back a page that is already shown and has handled its pending events, so sizes and
    // positions can be read at once. The page holds callbacks into the fixture and must go before
    // it, as a local in a test does.
    std::unique_ptr<WelcomePageView> make(const WelcomeBody& body, const WelcomeValues& values = {},
                                          bool isWhatsNew = false) {
        WelcomePageInputs inputs;
        inputs.values = values;
        inputs.commands = commands;
        inputs.isWhatsNew = isWhatsNew;
        inputs.recorder = recorder.get();
        inputs.openLanguageHelp = [this] { ++languageHelpOpened; };
        inputs.clock = &clock;
        std::unique_ptr<WelcomePageView> page(makeWelcomePage(body, inputs));
        page->show();
        test::drainEvents();
        return page;
    }

    ManualClock clock;
    // A plain button stands in for the recorder: the page inputs accept it as a widget, and these
    // tests need only its place and its ownership.
    std::unique_ptr<QWidget> recorder =
        std::make_unique<TolvaneActionButton>(QStringLiteral("Record Shortcut"), false);
    // Built by a lambda that runs at once. The commands capture this and touch the counters only
    // when they are called, so the counters may be declared further down.
    WelcomeCommands commands = [this] {
        WelcomeCommands made;
        made.openSystemSettings = [this] { ++systemSettingsOpened; };
        made.showShortcutGuide = [this] { ++shortcutGuideShown; };
        return made;
    }();
    int languageHelpOpened = 0;
    int systemSettingsOpened = 0;
    int shortcutGuideShown = 0;
};

} // namespace

TEST_F(WelcomePagesTest, EveryPageHasItsHeadlineAsAHeading) {
    // One text for each entry of everyBody, in the same order. A page added there needs its
    // headline here, or the loop reads past the end of this array.
    const QString headlines[] = {
        "Tolvane",
        "Choose a shortcut",
        "Translate on your computer",
        "Translation languages",
        "Translate without switching tabs",
        "Translate and replace",
        "You’re all set",
    };
    for (size_t index = 0; index < std::size(everyBody); ++index) {
        auto page = make(everyBody[index], withShortcut());
        // Stops the test before the headline is read through its accessible interface.
        ASSERT_NE(page->headline(), nullptr);
        EXPECT_EQ(page->size(), QSize(640, 384));
        const test::AccessibleReading reading = test::readAccessible(page->headline());
        EXPECT_EQ(reading.role, QAccessible::Heading) << headlines[index].toStdString();
        EXPECT_EQ(reading.name, headlines[index]);
        // The recorder goes back to having no parent before this round's page is destroyed and the
        // next one is made.
        recorder->setParent(nullptr);
    }
}

TEST_F(WelcomePagesTest, TheHeroMarkSettlesOnlyWhenAsked) {
    for (bool settles : {false, true}) {
        WelcomePageInputs inputs;
        inputs.settlesMark = settles;
        inputs.clock = &clock;
        // Built without make(), because the mark has to be checked before the page is shown.
        std::unique_ptr<WelcomePageView> page(makeWelcomePage(WelcomeBody::of(WelcomePage::welcome), inputs));
        auto* mark = page->findChild<WelcomeMark*>();
        ASSERT_NE(mark, nullptr);
        // Before the first showing, a mark that is to settle waits for its window, and the other
        // one does not.
        EXPECT_EQ(mark->isWaitingForWindow(), settles);
        page->show();
        test::drainEvents();
        // Lands halfway through the settle: the whole delay and half the length have passed, so an
        // elapsed time exists only when settling was asked for.
        clock.advance(WelcomeMark::delay + WelcomeMark::settleLength / 2);
        EXPECT_EQ(mark->settleElapsed().has_value(), settles) << "mid-settle";
        // Brings the clock to the delay plus one and a half lengths, past the end by half a
        // length, so the result does not hang on the exact last moment.
        clock.advance(WelcomeMark::settleLength);
        test::drainEvents();
        EXPECT_FALSE(mark->settleElapsed().has_value()) << "at rest after the settle";
    }
}

TEST_F(WelcomePagesTest, StepsReadAsOneSentenceEach) {
    // Rows pair a page and its values with the sentences expected from its steps, in order. The
    // replace row has no shortcut and still says "Control Alt E", so that step does not depend on
    // the shortcut in the values.
    const struct {
        const char* name;
        WelcomeBody body;
        WelcomeValues values;
        QStringList spoken;
    } cases[] = {
        {"try it with a shortcut",
         WelcomeBody::of(WelcomePage::tryIt),
         withShortcut(),
         {"Step 1, Control C, Copy text", "Step 2, Control Alt C, Open Quick Panel",
          "Step 3, Control C, Copy the translation"}},
        {"try it with a function key",
         WelcomeBody::of(WelcomePage::tryIt),
         withShortcut("F9"),
         {"Step 1, Control C, Copy text", "Step 2, F9, Open Quick Panel",
          "Step 3, Control C, Copy the translation"}},
        {"try it without a shortcut",
         WelcomeBody::of(WelcomePage::tryIt),
         {},
         {"Step 1, Control C, Copy text",
          "Step 2, shortcut not set, Open Quick Panel. Go Back to choose a shortcut, or use the tray.",
          "Step 3, Control C, Copy the translation"}},
        // A selection sample says no keys; the return key is said as a word, not as its symbol.
        {"replace",
         WelcomeBody::of(WelcomePage::translateAndReplace),
         {},
         {"Step 1, Select your text", "Step 2, Control Alt E, Translate and Replace",
          "Step 3, Return, Replace your text"}},
    };
    for (const auto& c : cases) {
        auto page = make(c.body, c.values);
        EXPECT_EQ(stepNames(page.get()), c.spoken) << c.name;
        for (auto* step : page->findChildren<WelcomeStep*>()) {
            // One text: nothing inside it for a screen reader to wander into.
            EXPECT_EQ(test::readAccessible(step).role, QAccessible::StaticText) << c.name;
            // No child objects, and on the next line no accessible children either: an interface
            // can report parts that are not widgets, so both are checked.
            EXPECT_TRUE(step->children().isEmpty()) << c.name;
            EXPECT_EQ(QAccessible::queryAccessibleInterface(step)->childCount(), 0) << c.name;
        }
    }
}

TEST_F(WelcomePagesTest, TheOpenStepFollowsTheShortcut) {
    auto page = make(WelcomeBody::of(WelcomePage::tryIt));
    // The cast is unchecked and relies on the try-it body producing a WelcomeTryItPage. The
    // pointer is used again after each setValues(), so the page must update this step and not
    // replace it.
    auto* step = static_cast<WelcomeTryItPage*>(page.get())->openStep();
    EXPECT_TRUE(step->fields().keys.isEmpty()); // the dashed "Not set" box
    EXPECT_EQ(step->fields().label, "Open Quick Panel. Go Back to choose a shortcut, or use the tray.");

    page->setValues(withShortcut("Ctrl+Alt+Shift+X"));
    // The description is split at its plus signs into one cap per key: "Ctrl+Alt+Shift+X" gives
    // four.
    EXPECT_EQ(step->fields().keys, (QStringList{"Ctrl", "Alt", "Shift", "X"}));
    EXPECT_EQ(step->fields().label, "Open Quick Panel");
    EXPECT_EQ(test::readAccessible(step).name, "Step 2, Control Alt Shift X, Open Quick Panel");

    // Going back to empty values must restore the wording for a missing shortcut and leave no keys
    // from before.
    page->setValues({});
    EXPECT_EQ(test::readAccessible(step).name,
              "Step 2, shortcut not set, Open Quick Panel. Go Back to choose a shortcut, or use the tray.");
}

TEST_F(WelcomePagesTest, TheShortcutPageExplainsTheShortcutAndShowsARefusalAboveIt) {
    auto page = make(WelcomeBody::of(WelcomePage::shortcut));
    // Unchecked like the cast on the try-it page: the shortcut body has to produce this type.
    auto* shortcut = static_cast<WelcomeShortcutPage*>(page.get());
    EXPECT_TRUE(qobject_cast<WelcomeCard*>(recorder->parentWidget())) << "the recorder sits in the card";
    EXPECT_TRUE(recorder->isVisible());
    EXPECT_FALSE(shortcut->error()->isVisible());
    EXPECT_EQ(shortcut->explanation()->plainText(),
              "No shortcut yet. You can still open Tolvane from the tray.");

    page->setValues(withShortcut());
    EXPECT_EQ(shortcut->explanation()->plainText(),
              "Press it after copying text in any app. Quick Panel opens with that text.");

    // The old shortcut stays in the values beside the error, as after a refusal that restored it.
    WelcomeValues refused = withShortcut();
    refused.shortcutError =
        QStringLiteral("Couldn’t use Ctrl+Alt+T: another application already uses it. Choose "
                       "another combination, or press a function key on its own.");
    refused.shortcutFailures = 1;
    page->setValues(refused);
    // Showing the error moves the lines around it, so the layout has to run before positions and
    // heights are compared.
    test::drainEvents();
    ASSERT_TRUE(shortcut->error()->isVisible());
    EXPECT_EQ(shortcut->error()->plainText(), *refused.shortcutError);
    EXPECT_EQ(test::readAccessible(shortcut->error()).name, *refused.shortcutError);
    // Together with the next check this places the error between the recorder and the explanation.
    EXPECT_GT(shortcut->error()->y(), recorder->geometry().bottom());
    EXPECT_LT(shortcut->error()->geometry().bottom(), shortcut->explanation()->y());
    // Three lines at the card's width, none cut short.
    EXPECT_GE(shortcut->error()->height(), shortcut->error()->heightForWidth(shortcut->error()->width()));
    // At least 42 pixels, which is three lines of 14. It catches an error squeezed into fewer
    // lines, should the height asked for above be too small itself.
    EXPECT_GE(shortcut->error()->height(), 3 * 14);

    // Values without an error must hide the line again, not just leave its old text standing.
    page->setValues(withShortcut());
    EXPECT_FALSE(shortcut->error()->isVisible());
}

TEST_F(WelcomePagesTest, TheShortcutPageLeavesTheRecorderToItsOwner) {
    // The QPointer tells whether the widget was destroyed, which the unique_ptr in the fixture
    // could not notice.
    QPointer<QWidget> placed = recorder.get();
    {
        auto page = make(WelcomeBody::of(WelcomePage::shortcut));
        // Without this the test would pass even if the page had never taken the recorder in.
        ASSERT_TRUE(page->isAncestorOf(recorder.get()));
    }
    ASSERT_FALSE(placed.isNull());
    // A parent left over here would point to the destroyed page.
    EXPECT_EQ(placed->parent(), nullptr);
}

TEST_F(WelcomePagesTest, WhatsNewDiffersOnlyInItsEyebrow) {
    auto guide = make(WelcomeBody::of(WelcomePage::translateAndReplace), withShortcut());
    auto whatsNew = make(WelcomeBody::of(WelcomePage::translateAndReplace), withShortcut(), true);
    QStringList guideTexts = shownTexts(guide.get());
    QStringList whatsNewTexts = shownTexts(whatsNew.get());
    ASSERT_FALSE(guideTexts.isEmpty());
    // Takes the eyebrow off both lists, so the comparison at the end covers the remaining texts
    // and the buttons.
    EXPECT_EQ(guideTexts.takeFirst(), "Replace");
    EXPECT_EQ(whatsNewTexts.takeFirst(), "New");
    EXPECT_EQ(guideTexts, whatsNewTexts);
}

TEST_F(WelcomePagesTest, TheReplaceHintFollowsTheShortcutAndTheSelectionFallback) {
    auto page = make(WelcomeBody::of(WelcomePage::translateAndReplace));
    // Looks the hint up anew at each call and takes the last supporting text in child order.
    // Another such text added after it on the page would be read in its place.
    const auto hint = [&] { return page->findChildren<WelcomeSupporting*>().last()->plainText(); };
    EXPECT_EQ(hint(), servicesFallbackHint(std::nullopt, false));
    WelcomeValues values = withShortcut();
    values.selectionFallbackOn = true;
    page->setValues(values);
    EXPECT_EQ(hint(), servicesFallbackHint(QStringLiteral("Ctrl+Alt+C"), true));
    // The checks above compare with the function that words the hint. This one pins part of the
    // wording itself, so an error inside that function can show.
    EXPECT_TRUE(hint().contains("select the text and press Ctrl+Alt+C"));
}

TEST_F(WelcomePagesTest, ColumnPagesSplitTheWidthAndNothingIsCut) {
    // A long error together with a shortcut makes the shortcut page as full as it gets in these
    // tests, and the other pages receive the same values.
    WelcomeValues long_ = withShortcut();
    long_.shortcutError =
        QStringLiteral("Couldn’t use that shortcut. Another application on this desktop already "
                       "holds it, so Tolvane can’t be sure to hear it. Choose another one.");
    for (const WelcomeBody& body : everyBody) {
        auto page = make(body, long_);
        const QRect pageRect = page->rect();
        // Pages without columns skip the checks on the split, but their children are still
        // measured below.
        if (auto* columns = page->findChild<WelcomeColumns*>()) {
            const QRect left = columns->leftColumn()->geometry();
            const QRect card = columns->card()->geometry();
            EXPECT_EQ(left.x(), 40);
            EXPECT_EQ(left.width(), 248);
            EXPECT_EQ(card.x(), 40 + 248 + 32);
            EXPECT_EQ(card.width(), 280);
            // QRect::right() is the last pixel inside, hence the + 1. The widths add up to the
            // page: 40 + 248 + 32 + 280 + 40 = 640.
            EXPECT_EQ(card.right() + 1 + 40, 640);
            // Each column is centred in the page's height.
            EXPECT_NEAR(left.center().y(), pageRect.center().y(), 1);
            EXPECT_NEAR(card.center().y(), pageRect.center().y(), 1);
        }
        for (QWidget* child : page->findChildren<QWidget*>()) {
            // A hidden child may hold a position from before the layout, so its geometry says
            // nothing about the page.
            if (!child->isVisibleTo(page.get())) continue;
            // A child's position is relative to its own parent, so it is mapped to the page before
            // the two rectangles are compared.
            const QRect onPage(child->mapTo(page.get(), QPoint()), child->size());
            EXPECT_TRUE(pageRect.contains(onPage)) << child->metaObject()->className();
            if (auto* text = qobject_cast<WelcomeText*>(child)) {
                // A wrapped text needs more height as it gets narrower. Less height than it asks
                // for at its real width would cut off its last line.
                EXPECT_GE(text->height(), text->heightForWidth(text->width()))
                    << text->plainText().toStdString();
            }
            if (auto* step = qobject_cast<WelcomeStep*>(child)) {
                EXPECT_GE(step->height(), step->heightForWidth(step->width()));
                // Besides the key caps and the gap, at least 80 pixels must remain for the label.
                EXPECT_GE(step->width(), step->leadingFrameWidth() + WelcomeStep::spacing + 80);
            }
        }
        recorder->setParent(nullptr);
    }
}

TEST_F(WelcomePagesTest, KeyNamesWidenTheirCapsRatherThanBeingCut) {
    WelcomeStep step({.number = 2, .keys = {"Ctrl", "Shift", "Alt", "X"}, .label = "Open Quick Panel"});
    // The height is asked for at the same width the step is given, so its label has the room to
    // wrap.
    step.resize(238, step.heightForWidth(238));
    // Four caps need more than the usual leading width, so the frame grows. The steps with two and
    // three caps below keep that width, which lets the labels of neighbouring steps line up.
    EXPECT_GT(step.leadingFrameWidth(), WelcomeStep::leadingWidth);
    WelcomeStep short_({.number = 1, .keys = {"Ctrl", "C"}, .label = "Copy text"});
    EXPECT_EQ(short_.leadingFrameWidth(), WelcomeStep::leadingWidth);
    WelcomeStep three({.number = 2, .keys = {"Ctrl", "Alt", "E"}, .label = "Translate and Replace"});
    EXPECT_EQ(three.leadingFrameWidth(), WelcomeStep::leadingWidth);
}

TEST_F(WelcomePagesTest, ButtonsCallTheirCommandsFromTheKeyboard) {
    // A row holds the page, the text of its button and the counter its command raises. The rows
    // use different counters, so each is expected to stand at exactly 1 after its own click.
    const struct {
        WelcomeBody body;
        QString button;
        int* counter;
    } cases[] = {
        {WelcomeBody::of(WelcomePage::languages), "Language Help", &languageHelpOpened},
        {WelcomeBody::languageHelp(), "Open Package Manager", &systemSettingsOpened},
        {WelcomeBody::of(WelcomePage::translateAndReplace), "Open Shortcut Guide", &shortcutGuideShown},
    };
    for (const auto& c : cases) {
        auto page = make(c.body);
        auto buttons = page->findChildren<TolvaneActionButton*>();
        // first() needs a list that is not empty. The count also shows that the recorder, a
        // TolvaneActionButton as well, is not placed on these pages.
        ASSERT_EQ(buttons.size(), 1);
        TolvaneActionButton* button = buttons.first();
        EXPECT_EQ(button->text(), c.button);
        EXPECT_FALSE(button->isPrimary());
        // The button has to be reachable with Tab, or the key press below would prove nothing for
        // someone using the keyboard alone.
        EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        EXPECT_EQ(*c.counter, 1) << c.button.toStdString();
    }
    auto help = make(WelcomeBody::languageHelp());
    // The description tells a screen reader user what to do after the button has opened the
    // package manager, which the button's own text leaves out.
    EXPECT_EQ(test::readAccessible(help->findChild<TolvaneActionButton*>()).description,
              "Then search for apertium and install a language pair.");
}

TEST_F(WelcomePagesTest, ThePackageManagerPathReadsAsSteps) {
    auto page = make(WelcomeBody::languageHelp());
    WelcomeText* path = nullptr;
    // The path is found by its full text, so the page must show BetaGuidance::languageSettingsPath
    // unchanged.
    for (auto* text : page->findChildren<WelcomeText*>())
        if (text->plainText() == BetaGuidance::languageSettingsPath) path = text;
    ASSERT_NE(path, nullptr);
    // The spoken name puts commas between the steps, so it is a text of its own and not the one on
    // the screen.
    EXPECT_EQ(test::readAccessible(path).name,
              "Your package manager, Search for apertium, Install a language pair");
    EXPECT_TRUE(path->textInteractionFlags() & Qt::TextSelectableByMouse);
}

TEST_F(WelcomePagesTest, DecorationsGiveScreenReadersNothingToRead) {
    for (const WelcomeBody& body : everyBody) {
        auto page = make(body);
        // Gathers the decorations by type, so a new kind of decoration is covered only once it is
        // added here. A page without one of these kinds adds nothing for it.
        QList<QWidget*> decorations;
        for (auto* widget : page->findChildren<WelcomeEyebrow*>())
            decorations << widget;
        for (auto* widget : page->findChildren<WelcomeHairline*>())
            decorations << widget;
        for (auto* widget : page->findChildren<WelcomeTrayIllustration*>())
            decorations << widget;
        for (QWidget* decoration : decorations) {
            EXPECT_TRUE(test::readAccessible(decoration).name.isEmpty())
                << decoration->metaObject()->className();
            // A child could bring a name or a focus stop of its own, so a decoration may have
            // none.
            EXPECT_TRUE(decoration->children().isEmpty());
            EXPECT_EQ(decoration->focusPolicy(), Qt::NoFocus);
        }
        recorder->setParent(nullptr);
    }
}

// The replace page names the command that starts this Tolvane: its bare name only when that name
// on the path leads to it.
TEST_F(WelcomePagesTest, TheReplacePageNamesTheCommandThatStartsThisTolvane) {
    for (const bool onPath : {false, true}) {
        SCOPED_TRACE(onPath ? "on the path" : "run from the build");
        // Set up before the page is made and gone at the end of the round, so the two cases do not
        // affect each other.
        test::DesktopSessionForTest session("");
        if (onPath) session.addThisProgramAsTolvane();
        // Off the path the page must name the full file path of the running program, here the test
        // program itself.
        const QString program = onPath ? QStringLiteral("tolvane") : QCoreApplication::applicationFilePath();
        auto page = make(WelcomeBody::of(WelcomePage::translateAndReplace));
        EXPECT_TRUE(
            shownTexts(page.get())
                .contains("We suggest Ctrl+Alt+E for “" + program +
                          " --translate-and-replace-selection”. Set it once in your desktop's keyboard "
                          "settings."))
            << shownTexts(page.get()).join('\n').toStdString();
    }
}

// Ctrl+C stops a terminal's program, so the try-it page says what copies there: the selection
// itself when the shortcut takes it, else the terminal's own keys.
TEST_F(WelcomePagesTest, TheTryItPageSaysHowToCopyInATerminal) {
    auto page = make(WelcomeBody::of(WelcomePage::tryIt), withShortcut());
    // The same label is read again after setValues(), so the page must change its text in place.
    auto* hint = static_cast<WelcomeTryItPage*>(page.get())->pasteHint();
    const QString before =
        QStringLiteral("Then press Ctrl+V to paste. In a terminal, where Ctrl+C stops the program, ");
    const QString after = QStringLiteral(
        " Copying selected text keeps Quick Panel open. Escape closes it without changing your clipboard.");
    // The opening and the ending stay the same in both cases. Only the middle changes with
    // selectionFallbackOn, which is false by default.
    EXPECT_EQ(hint->plainText(), before + "copy with Ctrl+Shift+C and paste with Ctrl+Shift+V." + after);
    WelcomeValues values = withShortcut();
    values.selectionFallbackOn = true;
    page->setValues(values);
    EXPECT_EQ(hint->plainText(), before + "select the text instead and paste with Ctrl+Shift+V." + after);
}

// The picture of the tray menu shows the items the page before sends the user to.
TEST_F(WelcomePagesTest, TheTrayPictureShowsTheTrayMenusItems) {
    OriginalText original;
    TolvaneMenu menu({}, original);
    // Separators are left out, since the picture lists rows of text only.
    QStringList items;
    for (QAction* action : menu.actions())
        if (!action->isSeparator()) items << action->text();
    // Compares the whole lists, order included: an item added to, renamed in or moved within the
    // menu must be changed in the picture's rows too.
    EXPECT_EQ(WelcomeTrayIllustration::menuRows, items);
    EXPECT_TRUE(items.contains(QStringLiteral("Copy Original Text")));
}
