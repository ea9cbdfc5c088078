/*
 * Tests the translation view as a user meets it, with real key presses, pastes and clicks going in
 * and the visible widgets, the model and the fixture's records coming out. A translation is walked
 * through in steps of time: 400 ms of pause after typing, none after a paste, then 100 ms for the
 * availability check and 200 ms for the translation. Stopping between two steps shows the state in
 * between, and TranslationResult::Face names which page of the result area is up. Further tests
 * cover failures of the settings file, the published commands, the geometry and the Quick Panel.
 */
#include "support/AccessibleReading.h"
#include "TranslationViewFixture.h"

#include "core/NotificationCenter.h"
#include "core/SelectedTextIntake.h"
#include "window/design/ActionIconButton.h"
#include "window/design/HoverIconButton.h"
#include "window/LanguagePicker.h"
#include "window/NativeWindowControls.h"
#include "window/PreparationGuidance.h"
#include "window/ResultTextView.h"
#include "window/SourceTranslationSection.h"
#include "window/TargetTranslationSection.h"
#include "window/design/TolvaneActionButton.h"
#include "window/design/TolvaneLabel.h"
#include "window/design/TranslationSkeleton.h"
#include "window/TranslationDivider.h"
#include "window/TranslationHeader.h"
#include "window/TranslationPanel.h"
#include "window/TranslationResult.h"
#include "window/sidebar/TranslationSidebar.h"
#include "window/TranslationSourceEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tolvane::test {
namespace {

using Face = TranslationResult::Face;

class ContentViewTest : public TranslationViewFixture {
protected:
    // Looked up at each call and not kept, because some tests call makeView more than once.
    TranslationResult& result() { return *view->targetSection()->result(); }
    Face face() { return result().currentFace(); }
    // Meant for the result and provisional faces. On any other face it reads the provisional view,
    // whatever that holds.
    QString shownText() {
        // The provisional text ends with the loading dots' placeholder character.
        return (face() == Face::result ? result().finalText() : result().provisionalText())
            ->toPlainText()
            .remove(QChar::ObjectReplacementCharacter)
            .trimmed();
    }
    // The keys go in at the caret, so a second call continues the text unless the test has moved
    // the caret.
    void typeIntoEditor(const QString& text) {
        QTest::keyClicks(view->sourceSection()->editor()->textView(), text);
        drainEvents();
    }
    // For typed text, 700 ms in all. The steps are separate because each wait follows from the end
    // of the one before.
    void translateAfterThePause() {
        advance(400ms); // the pause
        advance(100ms); // the availability check
        advance(200ms); // the translation
    }
    void pasteIntoEditor(const QString& text) {
        // The system clipboard, which the editor's own paste reads; the fixture's `clipboard` is a
        // different object that records what the view copies.
        QGuiApplication::clipboard()->setText(text);
        view->sourceSection()->editor()->textView()->paste();
        drainEvents();
    }
};

TEST_F(ContentViewTest, TypingShowsTheProvisionalTextThenTheTranslationAfterThePause) {
    makeView(false);
    EXPECT_EQ(face(), Face::heading);
    EXPECT_EQ(result().heading()->text(), "Terjemahan"); // the target, Indonesian, names it

    typeIntoEditor("hello");
    EXPECT_EQ(face(), Face::provisional);
    // 390 ms here and 10 ms below make up the 400 ms pause, so the start is pinned to its end.
    advance(390ms);
    EXPECT_EQ(model().phase(), TranslationPhase::idle()) << "nothing starts before the pause";

    advance(10ms);
    EXPECT_EQ(face(), Face::provisional);
    EXPECT_TRUE(result().provisionalText()->hasIndicator()) << "the loading dots show";
    advance(100ms); // the availability check
    advance(200ms); // the translation
    EXPECT_EQ(face(), Face::result);
    EXPECT_EQ(shownText(), translate("hello"));

    typeIntoEditor(" world");
    EXPECT_EQ(face(), Face::provisional) << "the previous translation stays, dimmed";
    EXPECT_EQ(shownText(), translate("hello"));
}

// The result views take turns with one text; one off screen keeps its text only while it may come
// back, so that a megabyte once translated is not held for as long as the window lives.
TEST_F(ContentViewTest, AResultViewOffScreenKeepsOnlyATextThatMayComeBack) {
    makeView(false);
    typeIntoEditor("hello");
    translateAfterThePause();
    ASSERT_EQ(face(), Face::result);

    typeIntoEditor(" world");
    ASSERT_EQ(face(), Face::provisional);
    EXPECT_TRUE(result().provisionalText()->holds(translate("hello")))
        << "the result may come back as it was";

    translateAfterThePause();
    ASSERT_EQ(face(), Face::result);
    EXPECT_EQ(shownText(), translate("hello world"));
    // The new result has replaced the old one, which cannot come back, so its text is let go.
    EXPECT_TRUE(result().provisionalText()->toPlainText().isEmpty());

    // With the source empty neither text can come back, and both views have to be empty.
    view->sourceSection()->editor()->textView()->selectAll();
    QTest::keyClick(view->sourceSection()->editor()->textView(), Qt::Key_Delete);
    drainEvents();
    ASSERT_EQ(face(), Face::heading);
    EXPECT_TRUE(result().finalText()->toPlainText().isEmpty());
    EXPECT_TRUE(result().provisionalText()->toPlainText().isEmpty());
}

// Filling the other view anew would copy and lay out the whole text again, which for a long text
// holds the window up at the first key typed after a translation.
TEST_F(ContentViewTest, TheTranslationShownTurnsPendingAndBackInTheViewThatShowsIt) {
    makeView(false);
    typeIntoEditor("hello");
    translateAfterThePause();
    ASSERT_EQ(face(), Face::result);
    // The views are compared by address below: equal texts would not tell whether the text was
    // moved to the other view.
    ResultTextView* const shown = result().finalText();

    typeIntoEditor("!");
    ASSERT_EQ(face(), Face::provisional);
    // The same view has changed its role from final to provisional, keeping its text in place.
    EXPECT_EQ(result().provisionalText(), shown);
    EXPECT_EQ(shownText(), translate("hello"));

    // The same translation again: the dots go, the text stays where it is.
    QTest::keyClick(view->sourceSection()->editor()->textView(), Qt::Key_Backspace);
    drainEvents();
    translateAfterThePause();
    ASSERT_EQ(face(), Face::result);
    EXPECT_EQ(result().finalText(), shown);
    EXPECT_EQ(shownText(), translate("hello"));
}

TEST_F(ContentViewTest, PastingShowsTheSkeletonAndTranslatesAtOnce) {
    makeView(false);
    pasteIntoEditor("good morning");
    // No time passes; this lets what is due at once run. The skeleton has to be up without any
    // typing pause.
    advance(0ms);
    EXPECT_EQ(face(), Face::skeleton);
    advance(100ms); // the availability check
    advance(200ms); // the translation
    EXPECT_EQ(face(), Face::result);
    EXPECT_EQ(shownText(), translate("good morning"));
}

// An open window with nothing happening redraws nothing: no hidden page of the result area keeps
// an animation running, before a translation or after one.
TEST_F(ContentViewTest, AnIdleViewRunsNoAnimation) {
    const auto animating = [this] {
        QStringList running;
        // findChildren also finds widgets on pages that are hidden, which is where a forgotten
        // animation would go unnoticed.
        for (auto* skeleton : view->findChildren<TranslationSkeleton*>())
            if (skeleton->isAnimating()) running << QStringLiteral("skeleton");
        for (auto* text : view->findChildren<ResultTextView*>())
            if (text->isAnimating()) running << QStringLiteral("loading dots");
        return running;
    };
    makeView(false);
    // A second of quiet, so that an animation that starts late would be running by the check.
    advance(1s);
    EXPECT_EQ(animating(), QStringList());

    pasteIntoEditor("good morning");
    advance(100ms); // the availability check
    advance(200ms); // the translation
    ASSERT_EQ(face(), Face::result);
    // Again a second after the result, since the skeleton and the dots have been used by now and
    // must have stopped.
    advance(1s);
    EXPECT_EQ(animating(), QStringList());
}

TEST_F(ContentViewTest, SwapCopyAndSaveActOnTheShownTranslation) {
    makeView(false, TranslationDirection(TranslationLanguage{"en"}, TranslationLanguage{"es"}));
    pasteIntoEditor("Hello");
    advance(100ms);
    advance(200ms);
    ASSERT_EQ(face(), Face::result);

    view->targetSection()->copyButton()->click();
    drainEvents();
    // The fixture's clipboard, which receives what the copy button writes.
    EXPECT_EQ(clipboard.content, translate("Hello"));
    EXPECT_TRUE(view->targetSection()->isToastShown());

    view->targetSection()->saveButton()->click();
    drainEvents();
    ASSERT_EQ(library.saved().size(), 1);
    EXPECT_EQ(library.saved().front().result, translate("Hello"));
    EXPECT_EQ(view->targetSection()->saveButton()->systemName(), "bookmark.fill");
    // The message shown after copying or saving goes by itself after this time.
    advance(1500ms);
    EXPECT_FALSE(view->targetSection()->isToastShown());

    view->divider()->swapButton()->click();
    advance(0ms);
    // The new pair has to reach three places: the model, the picker of the source section, and the
    // announcement for screen readers.
    EXPECT_EQ(model().direction(),
              TranslationDirection(TranslationLanguage{"es"}, TranslationLanguage{"en"}));
    EXPECT_EQ(view->sourceSection()->picker()->direction().source.rawValue, "es");
    EXPECT_TRUE(announcements.contains("Spanish to English"));
}

TEST_F(ContentViewTest, AClickOnSaveLetsTheFilledBookmarkScaleInAndTheKeyboardDoesNot) {
    makeView(false, TranslationDirection(TranslationLanguage{"en"}, TranslationLanguage{"es"}));
    pasteIntoEditor("Hello");
    advance(100ms);
    advance(200ms);
    ASSERT_EQ(face(), Face::result);
    ActionIconButton* save = view->targetSection()->saveButton();

    pointerEvent = true;
    QTest::mouseClick(save, Qt::LeftButton, {}, QPoint(12, 12));
    drainEvents();
    ASSERT_EQ(save->systemName(), "bookmark.fill");
    // Read straight after the click, while the scale is still on its way to 1.
    EXPECT_LT(save->layers().front().scale, 1) << "the new icon scales in";

    advance(1500ms);
    // Lets real time pass as well, so that the motion of the first save does not run into the
    // check of the second.
    QTest::qWait(200);
    pointerEvent = false;
    // Saving toggles. The entry has to be removed first, so that the shortcut below saves again
    // and brings the filled icon back.
    save->click(); // unsaves
    drainEvents();
    ASSERT_EQ(save->systemName(), "bookmark");
    // The same action as the click above, reached by the shortcut and with pointerEvent off.
    QTest::keyClick(view, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    drainEvents();
    ASSERT_EQ(save->systemName(), "bookmark.fill");
    EXPECT_EQ(save->layers().front().scale, 1) << "saved by key: no scale";
}

TEST_F(ContentViewTest, TheCopyHintGoesWithTheResultItsSelectionIsIn) {
    makeView(false, TranslationDirection(TranslationLanguage{"en"}, TranslationLanguage{"es"}));
    pasteIntoEditor("Hello");
    advance(100ms);
    advance(200ms);
    ASSERT_EQ(face(), Face::result);
    result().finalText()->selectAll();
    drainEvents();
    EXPECT_EQ(view->targetSection()->statusLabel()->accessibleName(),
              "Ctrl+C copies selection · Ctrl+Shift+C copies all");

    // Puts the caret behind "Hello", so that the typed text extends it. The selection in the
    // result is not touched by this; it goes with the result.
    view->sourceSection()->editor()->textView()->moveCursor(QTextCursor::End);
    typeIntoEditor(" there");
    ASSERT_NE(face(), Face::result);
    EXPECT_EQ(view->targetSection()->statusLabel()->accessibleName(), "")
        << "the selected result is gone: nothing would be copied";
}

TEST_F(ContentViewTest, DamagedSettingsShowEveryFailureWithTheFileUntilMended) {
    const QString path = directory.filePath(QStringLiteral("defaults.json"));
    const auto write = [&](const QByteArray& contents) {
        QFile file(path);
        // Leaves the lambda only, so the test itself would run on with the file as it was.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner); // as the user's own file is
    };
    makeView(false, TranslationDirection(TranslationLanguage{"en"}, TranslationLanguage{"es"}));
    // Cut off in the middle of a key, so the file as a whole is no JSON. The favourites fail to
    // load as well, although their own entry is complete.
    write("{\"tolvane.favoritePairs\": [\"v2|en|es\"], \"tolvane.savedTr");
    library.load();
    drainEvents();
    // Asks the label anew at each call, as its text changes during the test.
    const auto status = [&] { return view->targetSection()->statusLabel()->accessibleName(); };
    for (const QString& part : {TranslationLibrary::savedLoadMessage, TranslationLibrary::favoritesLoadMessage,
                                QStringLiteral("File: ") + path})
        EXPECT_TRUE(status().contains(part)) << status().toStdString();

    // Storing the chosen pair needs the same damaged file, so the change adds a third failure to
    // the two from loading.
    model().chooseTargetLanguage(TranslationLanguage{"fr"});
    drainEvents();
    EXPECT_TRUE(status().startsWith("The language pair could not be saved.")) << "a change that cannot be saved says so";
    EXPECT_TRUE(status().endsWith("File: " + path));
    EXPECT_TRUE(status().contains(TranslationLibrary::savedLoadMessage)) << "and the load failures stay";
    EXPECT_TRUE(status().contains(TranslationLibrary::favoritesLoadMessage));
    // Three failures share one cause, and repeating it for each would fill the line.
    EXPECT_EQ(status().count("The settings file is damaged at line 1"), 1) << "its cause is said once";

    // An empty object is valid JSON with nothing stored in it, so loading succeeds.
    write("{}");
    library.load();
    drainEvents();
    // The path ends the message of any of these failures, so its absence shows that the message
    // about the pair has gone too.
    EXPECT_FALSE(status().contains(path)) << "mended: " << status().toStdString();
}

TEST_F(ContentViewTest, APairThatCannotBeStoredSaysWhy) {
    makeView(false, TranslationDirection(TranslationLanguage{"en"}, TranslationLanguage{"es"}));
    const QString path = directory.filePath(QStringLiteral("defaults.json"));
    // Another Tolvane holding the file past the lock's wait.
    const int lock = ::open(QFile::encodeName(path + ".lock").constData(), O_RDWR | O_CREAT, 0600);
    // The view writes through a descriptor of its own, and a flock held on this one keeps it out
    // although both are in one process.
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    const auto release = qScopeGuard([&] { ::close(lock); });

    model().chooseTargetLanguage(TranslationLanguage{"fr"});
    // The write has already been given up when chooseTargetLanguage returns; this lets the status
    // line take up the failure.
    drainEvents();
    EXPECT_EQ(view->targetSection()->statusLabel()->accessibleName(),
              "The language pair could not be saved. The settings file could not be written: another Tolvane "
              "held it longer than 1 s. File: " +
                  path);
}

// What is wrong with a damaged settings file reaches the screen whole, in both windows: the path
// to the file gives way, never the reason, and the lines the status takes come out of the result
// area above it, not from under the buttons beside it.
TEST_F(ContentViewTest, ADamagedSettingsFileIsShownWithItsWholeReason) {
    for (const bool isQuickPanel : {false, true}) {
        SCOPED_TRACE(isQuickPanel ? "Quick Panel" : "main window");
        makeView(isQuickPanel, TranslationDirection(TranslationLanguage{"en"}, TranslationLanguage{"es"}));
        // A finished translation fills the result area, so that the status has to take its room
        // from an area in use.
        pasteIntoEditor("Good morning");
        advance(100ms);
        advance(200ms);
        ASSERT_TRUE(damageSettingsFile());
        drainEvents();

        const QStringList failures = library.failures();
        ASSERT_FALSE(failures.isEmpty());
        EXPECT_TRUE(failures.last().contains("line 3")) << failures.last().toStdString();
        const QLabel* status = view->targetSection()->statusLabel();
        // The label's text carries its own line breaks, so each piece is one line on screen and
        // has to fit the label's width by itself.
        const QStringList lines = status->text().split(u'\n');
        EXPECT_GT(lines.size(), 1) << "a reason this long needs more than one line";
        for (const QString& line : lines)
            EXPECT_LE(status->fontMetrics().horizontalAdvance(line), status->width()) << line.toStdString();
        const QString shown = lines.join(u' ');
        // Checked from both ends: the reasons have to be there word for word, while the middle of
        // the path may be shortened as long as the file's name is left.
        EXPECT_TRUE(shown.startsWith(failures.join(u' ') + " File: ")) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith("defaults.json")) << shown.toStdString();

        TargetTranslationSection& section = *view->targetSection();
        const QRect area = section.result()->geometry();
        // Mapped to the section, so that it can be compared with the result area, whose geometry
        // is in the section's coordinates.
        const QRect statusBox(status->mapTo(&section, QPoint()), status->size());
        // The lines stand centred in the label, so the first begins below the label's top by half
        // of the unused height. A box at 100 that is 60 high with three lines of 16 gives 100 +
        // (60 - 48) / 2 = 106.
        const int firstLineTop =
            statusBox.top() + (statusBox.height() - lines.size() * status->fontMetrics().lineSpacing()) / 2;
        EXPECT_LE(area.bottom(), firstLineTop) << "the result area ends above the status";
        // The casts give the braced list a single element type to loop over.
        for (const QWidget* button :
             {static_cast<QWidget*>(section.saveButton()), static_cast<QWidget*>(section.copyButton())})
            EXPECT_FALSE(QRect(button->mapTo(&section, QPoint()), button->size()).intersects(statusBox));
    }
}

TEST_F(ContentViewTest, SupportedPairShowsGuidanceAndUnsupportedPairItsNotice) {
    const TranslationDirection supported(TranslationLanguage{"en"}, TranslationLanguage{"ko"});
    const TranslationDirection unsupported(TranslationLanguage{"ko"}, TranslationLanguage{"ja"});
    // Set before the view is made, so that its first question about a pair already finds these
    // answers.
    availability[supported.id()] = AvailabilityStatus::supported;
    availability[unsupported.id()] = AvailabilityStatus::unsupported;
    makeView(false, supported);

    pasteIntoEditor("Hello");
    // Just the check: a supported pair waits for preparation, so there is no translation to wait
    // for.
    advance(100ms);
    ASSERT_EQ(face(), Face::guidance);
    PreparationGuidance& guidance = *result().guidance();
    EXPECT_EQ(guidance.messageLabel()->text(), "English and Korean need to be prepared before translation.");
    EXPECT_EQ(view->targetSection()->statusLabel()->text(), "") << "preparing hides the status";

    model().applyDirection(unsupported);
    // A change of pair is checked at once with the same text, without a typing pause.
    advance(100ms);
    ASSERT_EQ(face(), Face::unsupported);
    EXPECT_EQ(result().unsupportedPair()->text(), "Korean → Japanese");
}

TEST_F(ContentViewTest, PublishesCommandsThatFollowTheView) {
    makeView(false);
    // A snapshot of the moment. The test fetches it again after each change instead of expecting
    // this one to follow.
    auto commands = view->translationCommands();
    ASSERT_TRUE(commands);
    EXPECT_TRUE(commands->canSwap);
    EXPECT_TRUE(commands->canChooseLanguage);
    EXPECT_FALSE(commands->canCopy) << "nothing to copy yet";

    pasteIntoEditor("Hello");
    advance(100ms);
    advance(200ms);
    commands = view->translationCommands();
    EXPECT_TRUE(commands->canCopy);

    // Ctrl+2 opens the target's menu at its picker; choosing the source's language reverses the pair.
    view->perform(PanelKeyCommand::chooseTarget);
    // The fixture records the menu instead of opening it, so the test can look at its items and
    // choose from it by hand.
    ASSERT_EQ(presentedMenus.size(), 1u);
    const PresentedMenu& menu = presentedMenus.front();
    EXPECT_EQ(menu.side, LanguageMenuModel::Side::target);
    EXPECT_EQ(menu.items, LanguageMenuModel::makeItems(catalog, model().direction(), menu.side, true));
    // English is the source now. Taking it as the target as well would leave a pair of one
    // language with itself, so English to Indonesian becomes Indonesian to English.
    menu.select(TranslationLanguage{"en"});
    menu.completion();
    drainEvents();
    EXPECT_EQ(model().direction(),
              TranslationDirection(TranslationLanguage{"id"}, TranslationLanguage{"en"}));

    // The last argument says that the text is still being composed; until that ends, the pair must
    // not change under it.
    model().editSource("Hello", TranslationInputOrigin::typing, true); // an input method composes
    drainEvents();
    commands = view->translationCommands();
    EXPECT_FALSE(commands->canSwap);
    EXPECT_FALSE(commands->canChooseLanguage);
    view->perform(PanelKeyCommand::chooseSource);
    // Still the one menu from before: the command was dropped, not put off.
    EXPECT_EQ(presentedMenus.size(), 1u) << "no menu while composing";
}

TEST_F(ContentViewTest, QuickPanelPublishesNoCommands) {
    makeView(true);
    EXPECT_FALSE(view->translationCommands());
}

TEST_F(ContentViewTest, SectionHeightsFollowTheWindow) {
    struct GeometryCase {
        bool isQuickPanel;
        int panel;
        int source;
        int result;
    };
    // The source and result heights add up to the panel's: 140 + 150 = 290 in the Quick Panel and
    // 153 + 153 = 306 in the main window.
    for (const auto& c : {GeometryCase{true, 290, 140, 150}, GeometryCase{false, 306, 153, 153}}) {
        SCOPED_TRACE(c.isQuickPanel ? "Quick Panel" : "main window");
        makeView(c.isQuickPanel);
        // A margin of 12 on either side makes the 24. The top at 48 is the 12 above the window
        // controls, their height of 24 and 12 more below them.
        EXPECT_EQ(view->panel()->geometry(), QRect(12, 48, view->width() - 24, c.panel));
        // In the panel's coordinates, as is the next, so the result section starts exactly where
        // the source section ends.
        EXPECT_EQ(view->sourceSection()->geometry(), QRect(0, 0, view->width() - 24, c.source));
        EXPECT_EQ(view->targetSection()->geometry(), QRect(0, c.source, view->width() - 24, c.result));
        // The divider lies over the seam and begins 10 pixels above it, at 130 and 143.
        EXPECT_EQ(view->divider()->geometry().top(), c.source - 10);
        EXPECT_EQ(view->windowControls()->geometry(), QRect(12, 12, 62, 24));
    }
}

TEST_F(ContentViewTest, ReturnInTheEditorAddsALine) {
    makeView(false);
    // Shortcuts and keyboard focus work in the active window, which a test has to choose itself.
    QApplication::setActiveWindow(view);
    QTest::keyClicks(view->sourceSection()->editor()->textView(), "one");
    QTest::keyClick(view->sourceSection()->editor()->textView(), Qt::Key_Return);
    QTest::keyClicks(view->sourceSection()->editor()->textView(), "two");
    drainEvents();
    EXPECT_EQ(model().sourceText(), "one\ntwo");

    // The window's shortcuts are live all the same: Ctrl+Shift+H saves the translation.
    advance(400ms);
    advance(100ms);
    advance(200ms);
    // Sent to the editor, not to the window: the text view must let this key through to the
    // shortcut instead of taking it as input.
    QTest::keyClick(view->sourceSection()->editor()->textView(), Qt::Key_H,
                    Qt::ControlModifier | Qt::ShiftModifier);
    drainEvents();
    EXPECT_EQ(library.saved().size(), 1);
}

TEST_F(ContentViewTest, QuickPanelOffersTheReplacementAndReturnReplaces) {
    makeView(true, TranslationDirection(TranslationLanguage{"en"}, TranslationLanguage{"es"}));
    QApplication::setActiveWindow(view);
    // The hint before any text is handed over; the replacement below puts its own in this place.
    EXPECT_EQ(view->targetSection()->statusLabel()->text(), "Ctrl+Return opens Tolvane");
    ASSERT_NE(view->header()->gear(), nullptr);

    OriginalText original;
    const SelectedTextRequest request{QStringLiteral("Hello"), SelectedTextRequest::Mode::replace,
                                      QStringLiteral("Mail"), SelectedTextRequest::Origin::service};
    // The test keeps a share of the session, so the outcome can still be read after the view is
    // done with it.
    auto session = std::make_shared<ReplaceSession>(request, original);
    // The way selected text reaches an open view. It is translated without a typing pause, so the
    // check and the translation are all there is to wait for.
    NotificationCenter::shared().post(notificationName::translateSelectedText,
                                      QVariant::fromValue(SelectedTextIntake{request, session}));
    advance(100ms);
    advance(200ms);
    ASSERT_EQ(face(), Face::result);
    TargetTranslationSection& target = *view->targetSection();
    // isVisibleTo asks whether the button would show with the view, so the answer does not depend
    // on the window itself being on screen.
    EXPECT_TRUE(target.primaryButton()->isVisibleTo(view));
    EXPECT_EQ(target.primaryButton()->accessibleName(), "Replace");
    EXPECT_TRUE(target.primaryButton()->isEnabled());
    EXPECT_EQ(target.statusLabel()->text(), "In Mail · Esc keeps the original");
    EXPECT_FALSE(view->divider()->swapButton()->isEnabled()) << "no swapping while replacing";
    EXPECT_EQ(view->divider()->swapButton()->accessibleDescription(), "Not available while replacing");

    // Sent to the divider because Return in the editor can add a line; from elsewhere in the view
    // it confirms the replacement.
    QTest::keyClick(view->divider(), Qt::Key_Return);
    drainEvents();
    // The session holds the translated text and the panel has asked to close once; both belong to
    // a finished replacement.
    EXPECT_EQ(session->outcome(), ReplaceSession::Outcome(ReplaceSession::Replaced{translate("Hello")}));
    EXPECT_EQ(panelCloses, 1);
}

TEST_F(ContentViewTest, QuickPanelOpenedOnAnEmptyClipboardAsksForText) {
    // Put in place before makeView, so that the view has it from the start.
    guidance.shortcutDescription = [] { return std::optional<QString>("Ctrl+Alt+C"); };
    makeView(true);
    // Posted without any text, as when the shortcut finds nothing to translate.
    NotificationCenter::shared().post(notificationName::showTranslatorShortcut);
    drainEvents();
    TargetTranslationSection& target = *view->targetSection();
    EXPECT_TRUE(target.emptyClipboardBlock()->isVisibleTo(view));
    // The request for text takes the place of the result area, so the two must not show together.
    EXPECT_FALSE(target.result()->isVisibleTo(view));

    QTest::keyClick(view, Qt::Key_Escape);
    drainEvents();
    EXPECT_EQ(panelCloses, 1);
}

TEST_F(ContentViewTest, TheSidebarTakesItsRoomOnlyWhileShown) {
    makeView(false);
    EXPECT_FALSE(view->sidebar()->isVisibleTo(view));
    EXPECT_EQ(view->panel()->x(), 12);
    EXPECT_EQ(view->sidebarToggle()->help(), "Show sidebar");

    model().toggleSidebar(); // as the keyboard does: at once
    drainEvents();
    EXPECT_TRUE(view->sidebar()->isVisibleTo(view));
    // The parent is the column that gives the sidebar its room: 232 wide and as high as the
    // window, 48 + 306 + 12 = 366.
    EXPECT_EQ(view->sidebar()->parentWidget()->geometry(), QRect(0, 0, 232, 366));
    EXPECT_EQ(view->panel()->x(), 232 + 12);
    EXPECT_EQ(view->sidebarToggle()->help(), "Hide sidebar");
    EXPECT_TRUE(readAccessible(view->sidebarToggle()).state.expanded);
    EXPECT_EQ(readAccessible(view->sidebarToggle()).value, "Expanded");

    // Closing has to give the whole width back: the panel returns to its margin of 12.
    model().toggleSidebar();
    drainEvents();
    EXPECT_FALSE(view->sidebar()->isVisibleTo(view));
    EXPECT_EQ(view->panel()->x(), 12);
}

} // namespace
} // namespace tolvane::test
