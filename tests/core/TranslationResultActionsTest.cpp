/*
 * Drives the view model through the fixture and checks what a user sees, hears and keeps after
 * acting on a translation: copying, saving, swapping, retrying and picking languages. The tests
 * make a view, usually paste text and advance time until a result is there, then press and
 * compare. Outcomes reach the user by separate routes, the status line, the success feedback and
 * the announcements, so a test often checks that one of them changed while another stayed empty.
 * What is checked right after a press, with no advance in between, cannot be the work of a
 * timeout.
 */
#include "TranslationViewFixture.h"

#include "core/NotificationCenter.h"
#include "platform/PackageKitInstaller.h"

using namespace tolvane;
using namespace tolvane::test;
using Message = TranslationSuccessFeedback::Message;

namespace {

class TranslationResultActionsTest : public TranslationViewFixture {
protected:
    // Brings the view to a finished translation. A failed ASSERT_TRUE returns from this helper
    // alone, and the calling test runs on without a result.
    void translate(const QString& text) {
        paste(text);
        advance(1s);
        ASSERT_TRUE(view->currentResult());
    }
};

// A successful copyFullTranslation would end the replace session and close the panel. When the
// write is refused, neither may happen, or the user would lose the replacement and have nothing on
// the clipboard in exchange.
TEST_F(TranslationResultActionsTest, ARefusedCopyIsReportedAndKeepsTheClipboardAndTheReplacement) {
    makeView(TranslationViewModel::Surface::quickPanel);
    const SelectedTextRequest request{"Good morning", SelectedTextRequest::Mode::replace, std::nullopt,
                                      SelectedTextRequest::Origin::service};
    // The test keeps its own pointer to the session, so that it can ask for its state after the
    // view has acted on it.
    auto session = std::make_shared<ReplaceSession>(request);
    NotificationCenter::shared().post(notificationName::translateSelectedText,
                                      QVariant::fromValue(SelectedTextIntake{request, session}));
    advance(1s);
    // Set after the translation has finished, with the announcements cleared, so that what is
    // checked below comes from the copy and not from the translation's arrival.
    clipboard.content = QStringLiteral("the user's own text");
    clipboard.refusesWrites = true;
    announcements.clear();

    view->copyFullTranslation();
    EXPECT_EQ(view->status(), "Couldn’t copy. Try again.");
    EXPECT_EQ(clipboard.content, "the user's own text");
    EXPECT_FALSE(view->successFeedback().message);
    EXPECT_TRUE(announcements.isEmpty());
    EXPECT_TRUE(session->isPending());
    EXPECT_EQ(panelCloses, 0);
    EXPECT_EQ(recordedOutcomes().last(), DiagnosticOutcome::resultCopyFailed);

    // The next copy that goes through must also take the failure message off the status line.
    clipboard.refusesWrites = false;
    view->copyResult();
    EXPECT_EQ(view->status(), "");
    EXPECT_EQ(clipboard.content, "GOOD MORNING");
}

// The success line lasts 1500 ms, and a second copy starts that time anew. With copies at 0 s and
// 1 s the line ends at 2.5 s; had the first copy's timer stayed in force, it would end at 1.5 s,
// only 500 ms after the second.
TEST_F(TranslationResultActionsTest, TwoCopiesWithinTheSuccessTimeKeepTheLineForItsWholeTimeAfterTheSecond) {
    makeView();
    translate("Hello");
    view->copyResult();
    advance(1s);
    view->copyResult();
    advance(1499ms);
    EXPECT_EQ(view->successFeedback().message, Message::copied);
    advance(1ms);
    EXPECT_FALSE(view->successFeedback().message);
    // The displayed message outlives the message itself, so the text is still known after the line
    // has ended.
    EXPECT_EQ(view->successFeedback().displayedMessage, Message::copied);
    // The line on screen did not change with the second copy, but each copy is spoken.
    EXPECT_EQ(announcements.count("Translation copied"), 2);
}

// No time passes between the copy and the typing, so the edit itself has to end the line, and it
// does so with the animated flag off.
TEST_F(TranslationResultActionsTest, TypingClearsTheSuccessLineAtOnce) {
    makeView();
    translate("Hello");
    view->copyResult();
    type("Hello!");
    EXPECT_FALSE(view->successFeedback().message);
    EXPECT_FALSE(view->successFeedback().animated);
}

// One method both saves and removes, depending on whether the current result is saved. Saving
// answers in the success feedback and removing in the status line, and each must clear the other's
// message: the second press drops the saved feedback, the third empties the status.
TEST_F(TranslationResultActionsTest, SavingTogglesBetweenSavedAndRemoved) {
    makeView();
    translate("Hello");
    view->toggleSaved();
    EXPECT_EQ(view->successFeedback().message, Message::saved);
    EXPECT_EQ(library.saved().size(), 1);
    view->toggleSaved();
    EXPECT_EQ(view->status(), "Removed from saved");
    EXPECT_FALSE(view->successFeedback().message);
    EXPECT_TRUE(library.saved().isEmpty());
    view->toggleSaved();
    EXPECT_EQ(view->status(), "");
    EXPECT_EQ(view->successFeedback().message, Message::saved);
    EXPECT_EQ(announcements.count("Saved"), 2);
}

// Another Tolvane on the same settings file saves or removes the same translation just before the
// press, too late for this window to show it: the press still does what its button showed, and the
// status line says the file already held that.
TEST_F(TranslationResultActionsTest, APressThatAnotherTolvaneForestalledSaysSoAndTheNextPressWrites) {
    makeView();
    translate("Hello");
    // A second defaults object and library over the same file play the other process; they share
    // nothing in memory with the fixture's library.
    UserDefaults otherDefaults(directory.filePath(QStringLiteral("defaults.json")));
    TranslationLibrary other(std::make_unique<DefaultsTranslationLibraryStorage>(otherDefaults));
    // A copy of the result, so that both libraries are asked about the same translation
    // throughout.
    const auto shown = *view->currentResult();

    // No events are drained between the other library's save and the press, so this window still
    // offers to save. The press finds the translation there already, and must not turn into a
    // removal.
    ASSERT_EQ(other.save(shown).kind, TranslationLibrary::Change::Kind::saved);
    view->toggleSaved();
    EXPECT_EQ(view->status(), "Already saved");
    EXPECT_TRUE(library.isSaved(shown));
    view->toggleSaved();
    EXPECT_EQ(view->status(), "Removed from saved");

    // The mirror case. Draining lets this window learn of the save and offer removal; the other
    // library's removal that follows is again not drained, so the press comes too late.
    ASSERT_EQ(other.save(shown).kind, TranslationLibrary::Change::Kind::saved);
    drainEvents();
    ASSERT_TRUE(library.isSaved(shown));
    ASSERT_EQ(other.remove(shown).kind, TranslationLibrary::Change::Kind::removed);
    view->toggleSaved();
    EXPECT_EQ(view->status(), "Translation is no longer saved");
    EXPECT_FALSE(library.isSaved(shown));
    view->toggleSaved();
    EXPECT_EQ(view->successFeedback().message, Message::saved);
    // A third defaults object reads the file afresh, which proves that the last press was written
    // and not merely remembered by the library in use.
    UserDefaults rereadDefaults(directory.filePath(QStringLiteral("defaults.json")));
    EXPECT_TRUE(TranslationLibrary(std::make_unique<DefaultsTranslationLibraryStorage>(rereadDefaults))
                    .isSaved(shown));
}

// The text is typed and no time advanced, so there is no result to save when the press comes.
TEST_F(TranslationResultActionsTest, SavingWithoutACurrentResultDoesNothing) {
    makeView();
    type("Hello");
    view->toggleSaved();
    EXPECT_TRUE(library.saved().isEmpty());
    EXPECT_EQ(view->status(), "");
}

TEST_F(TranslationResultActionsTest, ASwapSpeaksTheNewPairAndARefusedOneSaysNothing) {
    makeView();
    view->swapAndAnnounce();
    EXPECT_EQ(announcements, QStringList{"Spanish to English"});
    // The last argument marks the text as still being composed in an input method. A swap is
    // refused in that state, and the list of announcements stays as it was.
    view->editSource("にほ", TranslationInputOrigin::typing, true);
    view->swapAndAnnounce();
    EXPECT_EQ(announcements, QStringList{"Spanish to English"});
}

TEST_F(TranslationResultActionsTest, TranslatingAgainPreparesOrChecksAgainByThePhase) {
    engine.status = AvailabilityStatus::supported;
    engine.outcome = TranslationOperation::Outcome::needsPreparation();
    makeView();
    paste("Hello");
    advance(1s);
    EXPECT_EQ(view->phase(), TranslationPhase::needsPreparation());
    // The phase comes from the availability check alone; no text has been handed to the engine.
    EXPECT_TRUE(engine.translated.isEmpty());

    // Builds the expected sentence from the fixture's wall clock with the system's locale and time
    // zone, so that the test passes wherever it runs.
    const auto spoken = [this](bool repeated) {
        const NotReadyCheck check{repeated, wallClock};
        return check.announcement(check.timeText(QLocale::system(), QTimeZone::systemTimeZone()));
    };
    view->retryTranslation(); // prepares
    // Runs what is due at once, so that the passing phase can be seen before the second below
    // completes the check.
    advance(0ms);
    EXPECT_EQ(view->phase(), TranslationPhase::checkingPreparation());
    advance(1s);
    EXPECT_EQ(view->phase(), TranslationPhase::preparationIncomplete());
    EXPECT_EQ(view->notReadyCheck(), (NotReadyCheck{false, wallClock}));
    EXPECT_EQ(announcements.last(), spoken(false));

    view->retryTranslation(); // checks again
    advance(1s);
    EXPECT_EQ(view->notReadyCheck(), (NotReadyCheck{true, wallClock}));
    EXPECT_EQ(announcements.last(), spoken(true));
    // One call for each of the two retries, and none for the paste.
    EXPECT_EQ(engine.translated.size(), 2);
}

TEST_F(TranslationResultActionsTest, PreparingShowsTheInstallationsProgressThenWhatIsLeftToDoByHand) {
    engine.status = AvailabilityStatus::supported;
    makeView(TranslationViewModel::Surface::main, false);
    paste("Hello");
    advance(1s);
    ASSERT_EQ(view->phase(), TranslationPhase::needsPreparation());

    // A step without a percentage or detail shows just the package; the second step adds both,
    // giving 40% and the name being downloaded.
    engine.preparationSteps = {{"apertium-eng-cat", std::nullopt, ""}, {"apertium-eng-cat", 40, "cg3"}};
    engine.preparationError = TranslationError{TranslationError::Kind::failure, kPackageErrorDomain,
                                               qint64(PackageError::noAuthorizationPrompt), "no agent"};
    view->retryTranslation();
    advance(150ms); // the availability check, then the first step
    EXPECT_EQ(view->phase(), TranslationPhase::checkingPreparation());
    EXPECT_EQ(view->preparationStatus(), "Installing apertium-eng-cat…");
    advance(100ms);
    EXPECT_EQ(view->preparationStatus(), "Installing apertium-eng-cat… 40% (downloading cg3)");
    advance(1s);
    // What is left to do goes with the phase, into the guidance and to a hand-off, and nothing else
    // is said: the generic advice to try again cannot help.
    const QString byHand = "No password prompt could be shown. Install apertium-eng-cat with your package manager.";
    EXPECT_EQ(view->phase(), TranslationPhase::preparationFailed(byHand));
    EXPECT_EQ(view->preparationStatus(), "");
    EXPECT_EQ(announcements.last(), byHand);

    // Any other failure leaves the guidance's own message alone.
    engine.preparationError->code = qint64(PackageError::installFailed);
    // Nothing but the error's code differs from the first run, so the phase carrying its own text
    // depends on that code.
    view->retryTranslation();
    advance(1s);
    EXPECT_EQ(view->phase(), TranslationPhase::preparationFailed());
    EXPECT_EQ(view->preparationStatus(), "");
    EXPECT_EQ(
        announcements.last(),
        "Couldn’t prepare these languages. Try again or check language downloads in your package manager.");
}

// Choosing a language already on the other side would leave both sides equal, so the pair turns
// round instead: English to Indonesian becomes Indonesian to English. Spanish is on neither side,
// so it replaces the source and leaves English as the target.
TEST_F(TranslationResultActionsTest, ChoosingTheOtherSidesLanguageSwaps) {
    makeView();
    view->chooseTargetLanguage(TranslationLanguage::indonesian());
    EXPECT_EQ(view->direction(),
              (TranslationDirection{TranslationLanguage::english(), TranslationLanguage::indonesian()}));
    view->chooseSourceLanguage(TranslationLanguage::indonesian());
    EXPECT_EQ(view->direction(), TranslationDirection::indonesianToEnglish());
    view->chooseSourceLanguage(TranslationLanguage{"es"});
    EXPECT_EQ(view->direction(),
              (TranslationDirection{TranslationLanguage{"es"}, TranslationLanguage::english()}));
}

} // namespace
