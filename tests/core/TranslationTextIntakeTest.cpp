/*
 * Checks how text reaches the view from outside, by selection, shortcut or hand-off, and how the
 * replace session that may come with a selection ends. Requests arrive as posted notifications,
 * and the helpers drain events so that the view has handled them before a test looks. A session
 * stays pending until it is answered with a replacement or cancelled with a reason, and the tests
 * hold their own pointer to see which it was. Text that arrives while the view is translating or
 * composing is turned away and leaves the current work untouched.
 */
#include "TranslationViewFixture.h"

#include "core/NotificationCenter.h"

using namespace tolvane;
using namespace tolvane::test;
using Reason = ReplaceSession::Reason;
using Mode = SelectedTextRequest::Mode;
using Origin = SelectedTextRequest::Origin;

namespace {

class TranslationTextIntakeTest : public TranslationViewFixture {
protected:
    TranslationViewModel& makePanel() { return makeView(TranslationViewModel::Surface::quickPanel); }

    // Posts a selection as the view would receive it. A session exists only in replace mode; in
    // another mode the intake carries null, and null is returned.
    std::shared_ptr<ReplaceSession> sendSelectedText(const QString& text, Origin origin = Origin::service,
                                                     Mode mode = Mode::replace) {
        const SelectedTextRequest request{text, mode, QStringLiteral("Mail"), origin};
        auto session = mode == Mode::replace ? std::make_shared<ReplaceSession>(request, original) : nullptr;
        NotificationCenter::shared().post(notificationName::translateSelectedText,
                                          QVariant::fromValue(SelectedTextIntake{request, session}));
        drainEvents();
        return session;
    }

    // Without a notice the notification carries an empty QVariant, which stands for a plain press.
    void pressShortcut(std::optional<PanelNotice> notice = std::nullopt) {
        NotificationCenter::shared().post(notificationName::showTranslatorShortcut,
                                          notice ? QVariant::fromValue(*notice) : QVariant());
        drainEvents();
    }

    // Given to each session that sendSelectedText makes, and read after a replacement to check the
    // text that was replaced.
    OriginalText original;
};

// Clipboard text made up of whitespace counts as empty. The second that passes before the checks
// would be enough for a translation to start, so zero availability checks means that none did.
TEST_F(TranslationTextIntakeTest, TheShortcutOnAnEmptyClipboardAsksForTextAndStartsNothing) {
    guidance.shortcutDescription = [] { return std::optional<QString>("Ctrl+Alt+C"); };
    makePanel();
    clipboard.content = QStringLiteral(" \n ");
    pressShortcut();
    advance(1s);
    EXPECT_TRUE(view->clipboardNeedsText());
    EXPECT_EQ(view->configuredShortcut(), QStringLiteral("Ctrl+Alt+C"));
    EXPECT_EQ(recordedOutcomes(), QList{DiagnosticOutcome::clipboardNoText});
    EXPECT_EQ(engine.availabilityChecks, 0);

    type("Hello"); // the next input change clears the request for text
    EXPECT_FALSE(view->clipboardNeedsText());
}

// The source field keeps the clipboard text exactly, blank lines included; trimming applies to
// what the engine is given.
TEST_F(TranslationTextIntakeTest, TheShortcutTakesClipboardTextUntrimmedAndTranslatesItTrimmed) {
    makePanel();
    clipboard.content = QStringLiteral("\n\nGood morning\n\n");
    const PanelNotice notice{"exclamationmark.circle", "Used your clipboard instead.", true};
    pressShortcut(notice);
    EXPECT_EQ(view->sourceText(), "\n\nGood morning\n\n");
    EXPECT_EQ(view->shortcutNotice(), notice);
    EXPECT_EQ(announcements, QStringList{notice.text});
    advance(1s);
    EXPECT_EQ(engine.translated, QStringList{"Good morning"});
    EXPECT_EQ(view->panelNotice(), notice);
}

// After 50 ms the pasted text is still being translated. The press is dropped whole: neither the
// clipboard text nor the notice that came with it is shown or spoken.
TEST_F(TranslationTextIntakeTest, TheShortcutWhileTranslatingDoesNothing) {
    makePanel();
    paste("Hello");
    advance(50ms);
    clipboard.content = QStringLiteral("Other");
    pressShortcut(PanelNotice{"clock", "A notice", false});
    EXPECT_EQ(view->sourceText(), "Hello");
    EXPECT_FALSE(view->shortcutNotice());
    EXPECT_TRUE(announcements.isEmpty());
}

// The session is cancelled for both origins, so that whoever waits on it gets an answer. Only the
// service origin is also told in words; for the shortcut the status stays empty and nothing is
// spoken.
TEST_F(TranslationTextIntakeTest, SelectedTextArrivingWhileBusyIsRefusedAsBusy) {
    struct Case {
        Origin origin;
        QString said;
    };
    for (const Case& c :
         {Case{Origin::service, "Still translating, so nothing was replaced."}, Case{Origin::shortcut, ""}}) {
        makePanel();
        // The announcements outlive the view of the previous round, so they are cleared before
        // each case.
        announcements.clear();
        paste("Hello");
        advance(50ms);
        const auto session = sendSelectedText("Other", c.origin);
        EXPECT_TRUE(session->isCancelled(Reason::busy));
        EXPECT_EQ(view->status(), c.said);
        EXPECT_EQ(announcements, c.said.isEmpty() ? QStringList() : QStringList{c.said});
        advance(1s);
        ASSERT_TRUE(view->currentResult()); // the running translation went on
        EXPECT_EQ(view->currentResult()->source, "Hello");
    }
}

// A pending session does not make the panel busy once its translation is done. The newer selection
// takes over, and the older session is cancelled so that it is not left without an answer.
TEST_F(TranslationTextIntakeTest, SelectedTextOnAFreePanelSupersedesThePendingSessionAndTranslates) {
    makePanel();
    const auto first = sendSelectedText("First");
    advance(1s);
    const auto second = sendSelectedText("Second");
    EXPECT_TRUE(first->isCancelled(Reason::superseded));
    EXPECT_TRUE(second->isPending());
    EXPECT_EQ(view->replaceSession(), second);
    advance(1s);
    EXPECT_EQ(view->currentResult()->source, "Second");

    // The shortcut brings no session of its own, so the pending one ends and the view is left with
    // none.
    pressShortcut();
    EXPECT_TRUE(second->isCancelled(Reason::superseded));
    EXPECT_EQ(view->replaceSession(), nullptr);
}

// An outcome is final. Neither a second replace nor the closing of the panel, which cancels a
// pending session, may alter it, and the panel is closed once.
TEST_F(TranslationTextIntakeTest, ReplacingAnswersTheSessionOnceAndClosesThePanel) {
    makePanel();
    const auto session = sendSelectedText("Good morning");
    advance(1s);
    EXPECT_TRUE(announcements.contains("Ready to replace"));
    view->replaceWithResult();
    EXPECT_EQ(session->outcome(), ReplaceSession::Outcome(ReplaceSession::Replaced{"GOOD MORNING"}));
    EXPECT_EQ(original.text(), "Good morning");
    EXPECT_EQ(view->replaceSession(), nullptr);
    EXPECT_EQ(panelCloses, 1);

    view->replaceWithResult(); // nothing left to answer
    EXPECT_EQ(panelCloses, 1);
    NotificationCenter::shared().post(notificationName::closeQuickPanel);
    drainEvents();
    EXPECT_EQ(session->outcome(), ReplaceSession::Outcome(ReplaceSession::Replaced{"GOOD MORNING"}));
}

// New text would destroy the unfinished composition, so composing refuses a selection just as a
// running translation does.
TEST_F(TranslationTextIntakeTest, SelectedTextArrivingWhileComposingIsRefusedAsBusy) {
    makePanel();
    view->editSource("にほ", TranslationInputOrigin::typing, true);
    const auto session = sendSelectedText("Other");
    EXPECT_TRUE(session->isCancelled(Reason::busy));
    EXPECT_EQ(view->sourceText(), "にほ");
    EXPECT_EQ(view->replaceSession(), nullptr);
}

TEST_F(TranslationTextIntakeTest, ClosingThePanelCancelsAsClosedInTheQuickPanelOnly) {
    makePanel();
    const auto session = sendSelectedText("Good morning");
    NotificationCenter::shared().post(notificationName::closeQuickPanel);
    drainEvents();
    EXPECT_TRUE(session->isCancelled(Reason::closed));
    EXPECT_EQ(panelCloses, 1);

    // The main window has no panel to close. Both ways of closing are tried on it, and the count
    // stays at the one close from the panel above.
    makeView(TranslationViewModel::Surface::main);
    view->cancelReplaceAndClose();
    NotificationCenter::shared().post(notificationName::closeQuickPanel);
    drainEvents();
    EXPECT_EQ(panelCloses, 1);
}

// Two copies with different reach: copyResult leaves the session pending and the panel open, while
// copyFullTranslation ends both.
TEST_F(TranslationTextIntakeTest, CopyingTheWholeTranslationCancelsAsCopiedAndConfirmsWhereThePanelWas) {
    makePanel();
    const auto session = sendSelectedText("Good morning");
    advance(1s);
    view->copyResult(); // the copy button only copies
    EXPECT_TRUE(session->isPending());
    EXPECT_EQ(view->successFeedback().message, TranslationSuccessFeedback::Message::copied);
    EXPECT_EQ(panelCloses, 0);

    view->copyFullTranslation();
    EXPECT_TRUE(session->isCancelled(Reason::copied));
    EXPECT_EQ(view->replaceSession(), nullptr);
    EXPECT_EQ(panelCloses, 1);
    EXPECT_EQ(confirmations, QStringList{"Translation copied"});
    // The panel is gone by the time the confirmation shows, so it is given the frame the panel
    // had.
    EXPECT_EQ(confirmationFrames, QList{QRect(100, 100, 480, 350)});
    EXPECT_EQ(announcements.last(), "Translation copied");
    EXPECT_EQ(clipboard.content, "GOOD MORNING");
}

TEST_F(TranslationTextIntakeTest, OpeningInTheMainWindowCancelsAsHandedOffAndTheMainWindowTakesTheWork) {
    makePanel();
    const auto session = sendSelectedText("Good morning");
    advance(1s);
    // Copied before the hand-off, because that sets the panel back to idle and its result would no
    // longer be there to compare.
    const SavedTranslation result = *view->currentResult();

    view->openInMainWindow(); // no main window has been on screen yet
    // A failed opening must leave the session pending, so that the user can still replace from the
    // panel.
    EXPECT_EQ(view->status(), "Could not open the Main Window");
    EXPECT_TRUE(session->isPending());

    int opened = 0;
    // Returning true reports that the window opened; the hand-off goes ahead on that answer.
    router.openMainWindow = [&] {
        ++opened;
        return true;
    };
    view->openInMainWindow();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(session->isCancelled(Reason::handedOff));
    EXPECT_EQ(view->phase(), TranslationPhase::idle());
    EXPECT_TRUE(view->automaticTranslationSuspended());
    EXPECT_EQ(panelCloses, 1);
    advance(1s);
    EXPECT_EQ(engine.availabilityChecks, 1); // the panel does not translate its text again

    // Keeps the panel's view alive while the fixture's pointer takes the main window's view, so
    // both exist as they would in the running program.
    auto panel = std::move(view);
    makeView(TranslationViewModel::Surface::main); // takes the pending hand-off as it comes on screen
    view->applyHandoff();
    EXPECT_EQ(view->sourceText(), "Good morning");
    EXPECT_EQ(view->phase(), TranslationPhase::success(result));
    EXPECT_EQ(view->currentResult(), result);
    // The hand-off is consumed when taken, so it cannot be applied a second time.
    EXPECT_FALSE(router.pending);
    advance(1s);
    // The result travelled with the text, so the one check made for the panel remains the total
    // for both views.
    EXPECT_EQ(engine.availabilityChecks, 1);
}

// A request that is still running cannot move between views, so its text is handed over and
// translated from the start. That makes two availability checks, one for the panel and one for the
// main window.
TEST_F(TranslationTextIntakeTest, AHandedOffRunningRequestIsTranslatedAgainInTheMainWindow) {
    router.openMainWindow = [] { return true; };
    makeView(TranslationViewModel::Surface::main);
    // Set aside so that makePanel does not replace it; this view has to be alive to hear the
    // hand-off notification.
    auto mainWindow = std::move(view);
    makePanel();
    paste("Hello");
    advance(50ms);
    view->openInMainWindow();
    advance(1s); // the notification reaches the main window's view
    EXPECT_EQ(mainWindow->sourceText(), "Hello");
    ASSERT_TRUE(mainWindow->currentResult());
    EXPECT_EQ(engine.availabilityChecks, 2);
}

// The session is over, but the translation is still of use, so the main action turns from
// replacing to copying. The notice may return with a later result, yet the count of its
// announcements must stay at one.
TEST_F(TranslationTextIntakeTest, ATimedOutReplacementOffersCopyAndIsSpokenOncePerSession) {
    makePanel();
    const auto session = sendSelectedText("Good morning");
    advance(1s);
    session->cancel(Reason::timedOut); // the Services wait ran out
    drainEvents();
    const QString timedOut = ReplacePresentation::timedOutNotice().text;
    EXPECT_EQ(view->replacePresentation()->primary, ReplacePresentation::Primary::copy());
    EXPECT_EQ(view->panelNotice(), ReplacePresentation::timedOutNotice());
    EXPECT_EQ(announcements.count(timedOut), 1);

    type("Good morning!"); // the notice goes while there is no result, and comes back with it
    advance(1s);
    EXPECT_EQ(announcements.count(timedOut), 1);
    EXPECT_TRUE(view->canSwap());
}

// The announcement follows the replace action becoming available, not each update of the view.
// Typing takes the result away and with it the action, so the next result is announced and the
// count goes to 2.
TEST_F(TranslationTextIntakeTest, ReadyToReplaceIsSpokenAgainOnlyAfterReplaceWasUnavailable) {
    makePanel();
    sendSelectedText("Good morning");
    advance(1s);
    EXPECT_EQ(announcements.count("Ready to replace"), 1);
    view->setSourceFocused(true); // the status changes, the action does not
    drainEvents();
    EXPECT_EQ(announcements.count("Ready to replace"), 1);
    type("Good morning!");
    advance(1s);
    EXPECT_EQ(announcements.count("Ready to replace"), 2);
}

// Both flags already read false once the panel is made, before any work. The translating flag then
// follows the request: true at 50 ms, false after the result.
TEST_F(TranslationTextIntakeTest, TheQuickPanelControllerSeesBusyAndComposing) {
    makePanel();
    EXPECT_EQ(panelTranslating, false);
    EXPECT_EQ(panelComposing, false);
    paste("Hello");
    advance(50ms);
    EXPECT_EQ(panelTranslating, true);
    advance(1s);
    EXPECT_EQ(panelTranslating, false);
    view->editSource("にほ", TranslationInputOrigin::typing, true);
    drainEvents();
    EXPECT_EQ(panelComposing, true);
}

// The status belongs to both text views together. Clearing the source selection leaves the
// result's in place, so the message stays; clearing that one too removes it.
TEST_F(TranslationTextIntakeTest, ASelectionCopyStatusStaysUntilNeitherViewHasASelection) {
    makeView();
    view->sourceSelectionChanged(true);
    view->resultSelectionChanged(true);
    view->selectionCopied();
    EXPECT_EQ(view->status(), "Selection copied");
    EXPECT_EQ(announcements, QStringList{"Selection copied"});
    view->sourceSelectionChanged(false);
    EXPECT_EQ(view->status(), "Selection copied");
    view->resultSelectionChanged(false);
    EXPECT_EQ(view->status(), "");

    // A failed copy is shown and spoken even though neither view has a selection by now.
    view->selectionCopyFailed();
    EXPECT_EQ(view->status(), "Could not copy selection");
    EXPECT_EQ(announcements.last(), "Could not copy selection");
}

} // namespace
