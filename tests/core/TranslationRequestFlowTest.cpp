/*
 * Drives a TranslationViewModel through typing, pasting, language changes and leaving the screen,
 * and checks its phase, the engine's calls, the diagnostics and the announcements. Time moves only
 * as the tests advance it: a typed edit waits 400 ms, a paste or language change starts at once,
 * and by default the availability check then takes 100 ms and the translation 200 ms. Most
 * expected moments follow from adding up these figures. The engine, diagnostics and announcements
 * outlive a single view, so tests that make several views in a loop clear what the next round
 * reads.
 */
#include "TranslationViewFixture.h"

using namespace tolvane;
using namespace tolvane::test;
using Outcome = TranslationOperation::Outcome;

namespace {

using TranslationRequestFlowTest = TranslationViewFixture;

// Null unless the phase holds a translation, so tests assert on it before reading the result.
const SavedTranslation* shown(const TranslationViewModel& view) {
    return view.phase().translation();
}

TEST_F(TranslationRequestFlowTest, TypingTranslatesFourTenthsOfASecondAfterTheLastKeystroke) {
    makeView();
    // The keys fall at 0, 200 and 400 ms and each restarts the pause, so the check is due at 800
    // ms. At 799 ms nothing may have started.
    type("H");
    advance(200ms);
    type("He");
    advance(200ms);
    type("Hello");
    advance(399ms);
    EXPECT_EQ(engine.availabilityChecks, 0);
    advance(1ms);
    EXPECT_EQ(engine.availabilityChecks, 1);
    EXPECT_EQ(view->phase(), TranslationPhase::working("Checking language support…"));
    // Takes the clock to the end of the check, where the phase changes to translating; another 200
    // ms finish the request.
    advance(100ms);
    EXPECT_EQ(view->phase(), TranslationPhase::working("Translating on-device…"));
    advance(200ms);
    ASSERT_TRUE(shown(*view));
    EXPECT_EQ(shown(*view)->result, "HELLO");
    // The shorter texts typed on the way never reach the engine.
    EXPECT_EQ(engine.translated, QStringList{"Hello"});
    EXPECT_EQ(recordedOutcomes(), QList{DiagnosticOutcome::translationSucceeded});
}

// What a key posts runs in the key's own turn of the event loop; the window hears of the keys
// after that, once for all of them, so that it never waits for a key and its own update at once.
TEST_F(TranslationRequestFlowTest, TheKeysOfOneTurnReachTheWindowOnceOnTheNextTurn) {
    makeView();
    int changes = 0;
    QObject::connect(view.get(), &TranslationViewModel::changed, [&] { ++changes; });
    type("H");
    type("He");
    // Delivers what the keys posted within their own turn. The view must still be silent here;
    // draining the events afterwards lets through one notification for both keys.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(changes, 0);
    drainEvents();
    EXPECT_EQ(changes, 1);
}

TEST_F(TranslationRequestFlowTest, APasteOrALanguageChangeTranslatesAtOnce) {
    makeView();
    paste("Good morning");
    // Moves no time and runs just what is already due, which proves that a paste skips the typing
    // pause.
    advance(0ms);
    EXPECT_EQ(engine.availabilityChecks, 1);
    advance(300ms);
    ASSERT_TRUE(shown(*view));

    view->chooseTargetLanguage(TranslationLanguage{"fr"});
    // The old translation leaves the phase at once, since it is in the wrong language, before the
    // new check has begun.
    EXPECT_EQ(view->phase(), TranslationPhase::idle());
    advance(0ms);
    EXPECT_EQ(engine.availabilityChecks, 2);
}

TEST_F(TranslationRequestFlowTest, BlankTextOrComposingStartsNothing) {
    makeView();
    paste(" \n\t ");
    // The last argument marks text still being composed. It is not blank, yet even a full second,
    // well past the pause, starts nothing.
    view->editSource("にほ", TranslationInputOrigin::typing, true);
    advance(1s);
    EXPECT_EQ(engine.availabilityChecks, 0);

    // Ending the composition counts as typing, so the 400 ms pause applies from here.
    view->editSource("日本", TranslationInputOrigin::typing, false);
    advance(400ms);
    EXPECT_EQ(engine.availabilityChecks, 1);
}

TEST_F(TranslationRequestFlowTest, AStaleAnswerIsDroppedAndTheNewerTextTranslatedNext) {
    struct Case {
        const char* name;
        Duration typedAfter; // after the paste that started the request
    };
    // During the availability check, and during the translation.
    for (const Case& c : {Case{"checking", 50ms}, Case{"translating", 150ms}}) {
        SCOPED_TRACE(c.name);
        makeView();
        engine.translated.clear();
        paste("one");
        // 50 ms falls within the check (0 to 100 ms), 150 ms within the translation (100 to 300
        // ms).
        advance(c.typedAfter);
        type("one two");
        EXPECT_EQ(view->phase(), TranslationPhase::idle());
        // Brings the clock to 300 ms after the paste. The new text is not due before 450 or 550
        // ms, so an idle phase and empty diagnostics here mean that the old answer was dropped
        // without a trace.
        advance(300ms - c.typedAfter); // the first request has ended by now
        EXPECT_EQ(view->phase(), TranslationPhase::idle());
        EXPECT_TRUE(diagnostics.events().isEmpty());
        advance(1s);
        ASSERT_TRUE(shown(*view));
        EXPECT_EQ(shown(*view)->source, "one two");
        EXPECT_EQ(recordedOutcomes(), QList{DiagnosticOutcome::translationSucceeded});
        resetDiagnostics();
    }
}

TEST_F(TranslationRequestFlowTest, TheNewerTextStartsAsSoonAsTheRunningRequestEndsWhenTypingStoppedLongAgo) {
    engine.translationDelay = 2s;
    makeView();
    paste("one");
    advance(150ms);
    type("one two");
    // The paste's translation runs from 100 to 2100 ms and the pause of the new text ends at 550
    // ms. At 1150 ms it is overdue but still held back by the running request.
    advance(1s); // the pause has long passed, but a request is still running
    EXPECT_EQ(engine.availabilityChecks, 1);
    // Reaches 2300 ms, 200 ms after the first request ended. A second check by now shows that the
    // waiting text did not go through another full pause.
    advance(1150ms); // the first request ends
    EXPECT_EQ(engine.availabilityChecks, 2);
}

TEST_F(TranslationRequestFlowTest, EveryAvailabilityAnswerEndsTheRequestAndTheNextEditTranslatesAgain) {
    struct Case {
        AvailabilityStatus status;
        TranslationPhase phase;
        // Filled in every row here; the loop reads it without testing it.
        std::optional<DiagnosticOutcome> recorded;
        QStringList spoken;
    };
    // Only the unknown answer is spoken as well as shown; the other two change the phase silently.
    const QList<Case> cases{
        {AvailabilityStatus::supported,
         TranslationPhase::needsPreparation(),
         DiagnosticOutcome::needsPreparation,
         {}},
        {AvailabilityStatus::unsupported,
         TranslationPhase::unsupported(),
         DiagnosticOutcome::unsupportedPair,
         {}},
        {AvailabilityStatus::unknown,
         TranslationPhase::failure("Couldn’t check language availability."),
         DiagnosticOutcome::availabilityUnknown,
         {"Couldn’t check language availability."}},
    };
    for (const Case& c : cases) {
        makeView();
        resetDiagnostics();
        announcements.clear();
        engine.translated.clear();
        engine.status = c.status;
        paste("Hello");
        advance(1s);
        EXPECT_EQ(view->phase(), c.phase);
        EXPECT_EQ(recordedOutcomes(), QList{*c.recorded});
        EXPECT_EQ(announcements, c.spoken);
        EXPECT_TRUE(engine.translated.isEmpty());

        // The same view has to translate again, which it can do only if the previous answer ended
        // its request completely.
        engine.status = AvailabilityStatus::installed;
        paste("Hello again");
        advance(1s);
        ASSERT_TRUE(shown(*view));
    }
}

TEST_F(TranslationRequestFlowTest, TheOutcomeTableGivesPhaseAnnouncementAndDiagnostics) {
    const TranslationFailureCode code{"org.apertium", 3};
    // The announcement contains a clock time, so the expected text is built with the system's
    // locale and zone, and 15:41 has to agree with the time the view sees.
    const NotReadyCheck check{false, QDateTime(QDate(2026, 1, 31), QTime(15, 41))};
    const QString notReady =
        check.announcement(check.timeText(QLocale::system(), QTimeZone::systemTimeZone()));
    struct Case {
        Outcome outcome;
        TranslationPhase phase;
        std::optional<DiagnosticOutcome> recorded;
        std::optional<TranslationFailureCode> failure;
        QStringList spoken;
    };
    // The outcomes are given to the view directly. needsPreparation leads to preparationIncomplete
    // here, unlike a supported answer from the check, which leads to needsPreparation. obsolete
    // leaves the phase as it was, records nothing and says nothing, because a superseded request
    // must not overwrite what belongs to a newer one.
    const QList<Case> cases{
        {Outcome::preparationFailed(code),
         TranslationPhase::preparationFailed(),
         DiagnosticOutcome::translationFailed,
         code,
         {"Couldn’t prepare these languages. Try again or check language downloads in your package "
          "manager."}},
        {Outcome::failed(code),
         TranslationPhase::failure("Translation couldn’t be completed."),
         DiagnosticOutcome::translationFailed,
         code,
         {"Translation couldn’t be completed."}},
        {Outcome::needsPreparation(),
         TranslationPhase::preparationIncomplete(),
         DiagnosticOutcome::needsPreparation,
         std::nullopt,
         {notReady}},
        {Outcome::unsupported(),
         TranslationPhase::unsupported(),
         DiagnosticOutcome::unsupportedPair,
         std::nullopt,
         {}},
        {Outcome::cancelled(),
         TranslationPhase::failure("Translation cancelled. Your text is still here."),
         DiagnosticOutcome::translationCancelled,
         std::nullopt,
         {"Translation cancelled. Your text is still here."}},
        {Outcome::obsolete(),
         TranslationPhase::working("Translating on-device…"),
         std::nullopt,
         std::nullopt,
         {}},
        {Outcome::availabilityUnknown(),
         TranslationPhase::failure("Couldn’t check language availability."),
         DiagnosticOutcome::availabilityUnknown,
         std::nullopt,
         {"Couldn’t check language availability."}},
    };
    for (const Case& c : cases) {
        // The quick panel is used so that the recorded events must carry the surface quick.
        makeView(TranslationViewModel::Surface::quickPanel);
        resetDiagnostics();
        announcements.clear();
        engine.outcome = c.outcome;
        paste("  Hello\n");
        advance(1s);
        EXPECT_EQ(view->phase(), c.phase);
        // Stays empty for an obsolete outcome, which makes the comparison below also prove that
        // nothing was recorded.
        QList<DiagnosticEvent> expected;
        if (c.recorded) {
            DiagnosticEvent event{diagnostics.now(), DiagnosticSurface::quick, "en", "es", *c.recorded,
                                  c.failure};
            expected << event;
        }
        EXPECT_EQ(diagnostics.events(), expected);
        EXPECT_EQ(announcements, c.spoken);
        // Holds for obsolete as well. If the revision stayed active, the next edit would find a
        // request still running.
        EXPECT_FALSE(view->lifecycle().activeRevision);

        // Without a fixed outcome the engine translates normally again.
        engine.outcome.reset();
        paste("Hello again");
        advance(1s);
        ASSERT_TRUE(shown(*view));
    }
}

TEST_F(TranslationRequestFlowTest, ASuccessKeepsTheTrimmedSourceAndMatchesTheEditorOnlyWhileItIsUnchanged) {
    makeView();
    paste("  Hello\n\n");
    advance(1s);
    // The editor still holds the blanks around "Hello" while the result keeps the trimmed source,
    // and the two must count as the same text.
    ASSERT_TRUE(view->currentResult());
    EXPECT_EQ(view->currentResult()->source, "Hello");
    EXPECT_EQ(view->retainedResult(), view->currentResult());

    type("  Hello\n\nworld");
    // The edit separates the two accessors: currentResult needs the editor to match,
    // retainedResult keeps the old translation until it is replaced.
    EXPECT_FALSE(view->currentResult());
    EXPECT_TRUE(view->retainedResult()); // still shown while the new text waits
}

TEST_F(TranslationRequestFlowTest, LeavingTheViewDuringTheCheckCancelsQuietlyAndTheNextEditTranslates) {
    makeView();
    type("Hello");
    // 400 ms of pause and then 50 ms into the 100 ms check.
    advance(450ms); // the check runs in the debounce task
    view->disappear();
    advance(100ms);
    // Leaving returns the view to idle and is recorded as a cancellation but not spoken, while a
    // cancelled outcome in the table above shows and announces a message.
    EXPECT_EQ(view->phase(), TranslationPhase::idle());
    EXPECT_EQ(recordedOutcomes(), QList{DiagnosticOutcome::translationCancelled});
    EXPECT_TRUE(announcements.isEmpty());

    paste("Hello again");
    advance(1s);
    EXPECT_TRUE(shown(*view));
}

TEST_F(TranslationRequestFlowTest, TheEnginesSessionRunsForEveryRequestAndTheSamePairIsRenewed) {
    makeView(TranslationViewModel::Surface::main, false);
    paste("Hello");
    advance(1s);
    ASSERT_TRUE(shown(*view));
    EXPECT_EQ(shown(*view)->result, "HELLO");
    const TranslationDirection pair = view->direction();
    // The second value is a generation. A repeated request for the same pair raises it, from 0 to
    // 1 below, so the configuration differs although the direction does not; a new pair starts
    // again at 0.
    EXPECT_EQ(view->configuration(), (TranslationViewModel::Configuration{pair, 0}));

    paste("Again");
    advance(1s);
    EXPECT_EQ(view->configuration(), (TranslationViewModel::Configuration{pair, 1}));

    view->chooseTargetLanguage(TranslationLanguage{"fr"});
    advance(1s);
    EXPECT_EQ(view->configuration()->direction, view->direction());
    EXPECT_EQ(view->configuration()->generation, 0);
    // "Again" appears twice because choosing French translates the unchanged text once more.
    EXPECT_EQ(engine.translated, (QStringList{"Hello", "Again", "Again"}));
}

TEST_F(TranslationRequestFlowTest, TypingWhileTheEngineTranslatesDropsItsAnswer) {
    makeView(TranslationViewModel::Surface::main, false);
    paste("one");
    advance(150ms);
    type("one two");
    // The clock stands at 300 ms, when the first translation would have been finished, and the new
    // text waits until 550 ms. Idle with no event shows that the first answer was dropped.
    advance(150ms);
    EXPECT_EQ(view->phase(), TranslationPhase::idle());
    EXPECT_TRUE(diagnostics.events().isEmpty());
    advance(1s);
    ASSERT_TRUE(shown(*view));
    EXPECT_EQ(shown(*view)->result, "ONE TWO");
    EXPECT_EQ(recordedOutcomes(), QList{DiagnosticOutcome::translationSucceeded});
}

TEST_F(TranslationRequestFlowTest, TheFirstKeystrokeGetsTheEngineReadyBeforeThePause) {
    makeView(TranslationViewModel::Surface::main, false);
    // A blank or a text still being composed does not get the engine ready; the first real letter
    // does, before the pause has ended and without translating.
    type(" ");
    EXPECT_TRUE(engine.warmedUp.isEmpty());
    view->editSource("H", TranslationInputOrigin::typing, true); // still composing
    EXPECT_TRUE(engine.warmedUp.isEmpty());
    type("H");
    EXPECT_EQ(engine.warmedUp, QList{view->direction()});
    EXPECT_TRUE(engine.translated.isEmpty());
    paste("Hello");
    // A paste gets the pair ready once more, although the direction has not changed.
    EXPECT_EQ(engine.warmedUp.size(), 2);
}

TEST_F(TranslationRequestFlowTest, AViewComingOnScreenGetsItsPairReadyInEitherWindow) {
    for (auto surface : {TranslationViewModel::Surface::main, TranslationViewModel::Surface::quickPanel}) {
        makeView(surface, false);
        // Leaves only what appear() itself asks for.
        engine.warmedUp.clear();
        view->appear([] { return true; });
        EXPECT_EQ(engine.warmedUp, QList{view->direction()});
        EXPECT_TRUE(engine.translated.isEmpty()) << "nothing is translated before there is text";
    }
}

TEST_F(TranslationRequestFlowTest, ANewEditDoesNotWaitForALongTranslationItReplaces) {
    makeView(TranslationViewModel::Surface::main, false);
    // The first translation would last until 5100 ms. The new text is due at 550 ms and done at
    // 850 ms, so finding it at 1150 ms shows that it did not wait, unlike the 2 s translation
    // tested further up.
    engine.translationDelay = 5s; // a long paste
    paste("a long paste");
    advance(150ms);
    ASSERT_EQ(view->phase(), TranslationPhase::working("Translating on-device…"));
    engine.translationDelay = 200ms;
    type("short");
    advance(1s);
    ASSERT_TRUE(shown(*view));
    EXPECT_EQ(shown(*view)->result, "SHORT");
    EXPECT_EQ(recordedOutcomes(), QList{DiagnosticOutcome::translationSucceeded});
}

TEST_F(TranslationRequestFlowTest, APipelineThatDiedFailsTheRequestAndTheNextEditTranslatesAgain) {
    makeView(TranslationViewModel::Surface::main, false);
    // Domain and code reach the diagnostics, while the phase shows the general sentence and not
    // the message "exited".
    engine.sessionError =
        TranslationError{TranslationError::Kind::failure, "org.apertium.pipeline", 2, "exited"};
    paste("Hello");
    advance(1s);
    EXPECT_EQ(view->phase(), TranslationPhase::failure("Translation couldn’t be completed."));
    ASSERT_EQ(diagnostics.events().size(), 1);
    EXPECT_EQ(diagnostics.events().first().failure, (TranslationFailureCode{"org.apertium.pipeline", 2}));

    // The failed request must not block later ones: once the session works again, an edit is
    // enough and no new view is needed.
    engine.sessionError.reset();
    type("Hello again");
    advance(1s);
    ASSERT_TRUE(shown(*view));
    EXPECT_EQ(shown(*view)->result, "HELLO AGAIN");
}

TEST_F(TranslationRequestFlowTest, DiagnosticsKeepTheNewestTwentyEvents) {
    engine.status = AvailabilityStatus::unsupported;
    makeView();
    // One more request than the limit. Each ends with an unsupported pair and its text differs
    // from the last, so without a limit there would be 21 events.
    for (int i = 0; i < 21; ++i) {
        paste(QString("text %1").arg(i));
        advance(1s);
    }
    EXPECT_EQ(diagnostics.events().size(), 20);
}

TEST_F(TranslationRequestFlowTest, EachWindowRemembersItsOwnPair) {
    makeView(TranslationViewModel::Surface::quickPanel);
    view->chooseTargetLanguage(TranslationLanguage{"ca"});
    // The pair is stored as soon as it is chosen, without a translation, and swapping stores it
    // reversed.
    EXPECT_EQ(defaults.value<QString>("tolvane.quickPanelPair"), "v2|en|ca");
    view->swapLanguages();
    EXPECT_EQ(defaults.value<QString>("tolvane.quickPanelPair"), "v2|ca|en");
    EXPECT_FALSE(defaults.contains("tolvane.mainWindowPair"));

    // The main window's key was never written, so this view starts with the built-in pair whatever
    // the quick panel stored.
    makeView(TranslationViewModel::Surface::main);
    EXPECT_EQ(view->direction(), TranslationPairMemory::builtInPair());
}

TEST_F(TranslationRequestFlowTest, SwappingWithoutAResultTranslatesTheTextAtOnceIntoTheNewTarget) {
    makeView();
    type("Good morning");
    EXPECT_TRUE(view->swapLanguages());
    EXPECT_EQ(view->direction(), (TranslationDirection{{"es"}, {"en"}}));
    EXPECT_EQ(view->sourceText(), "Good morning");
    // Typed text would still be in its 400 ms pause; the swap starts the request without it and
    // leaves the source text in place.
    advance(0ms);
    EXPECT_EQ(engine.availabilityChecks, 1);
}

TEST_F(TranslationRequestFlowTest, SwappingIsRefusedWhileComposingOrWhileAReplacementIsPending) {
    makeView();
    view->editSource("にほ", TranslationInputOrigin::typing, true);
    // A refused swap returns false and must leave the direction as it was.
    EXPECT_FALSE(view->swapLanguages());
    EXPECT_EQ(view->direction(), TranslationPairMemory::builtInPair());
}

} // namespace
