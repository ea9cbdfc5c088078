/*
 * Checks what a person is told while a language pair is not ready: the message, the action button
 * and the footnote. The first test asks the static functions row by row, without building an
 * instance. The second builds one and takes it through three phases with setFields, so it also
 * covers what has to be cleared from the call before.
 */
#include "window/PreparationGuidance.h"

#include "window/design/TolvaneActionButton.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(PreparationGuidanceTest, TextsAndActionPerPhaseAndSurface) {
    using Footnote = PreparationGuidance::Footnote;
    struct GuidanceCase {
        TranslationPhase phase;
        bool isQuickPanel;
        QString message;
        PreparationGuidance::ActionButton button;
        Footnote footnote;
    };
    const Footnote checking{Footnote::Kind::text, "You can keep this window open while Tolvane checks."};
    const Footnote link{Footnote::Kind::languagesLink, "Manage Translation Languages…"};
    const Footnote packageManager{Footnote::Kind::packageManagerLink, "Open Package Manager"};
    // Passed into preparationFailed, this text has to come back unchanged as the message. It also
    // turns the button from "Try Again" to "Check Again" and the footnote from the languages link
    // to the package manager link.
    const QString byHand = "PackageKit isn’t available. Install apertium-eng-cat with your package manager.";
    // The button's first flag is false only in the checking rows. Its second is true only for the
    // main window outside checking, the same pattern the shortcut follows in the next test.
    const std::vector<GuidanceCase> cases{
        {TranslationPhase::needsPreparation(),
         false,
         "English and Spanish need to be prepared before translation.",
         {"Prepare Languages", true, true},
         {Footnote::Kind::text,
          "Apertium provides these on-device languages. Your system guides any required downloads."}},
        {TranslationPhase::needsPreparation(),
         true,
         "English and Spanish need to be prepared before translation.",
         {"Prepare Languages", true, false},
         {}},
        {TranslationPhase::checkingPreparation(),
         false,
         "Checking language availability…",
         {"Checking…", false, false},
         checking},
        {TranslationPhase::checkingPreparation(),
         true,
         "Checking language availability…",
         {"Checking…", false, false},
         checking},
        {TranslationPhase::preparationIncomplete(),
         false,
         "Your system may still be downloading these languages.",
         {"Check Again", true, true},
         link},
        {TranslationPhase::preparationFailed(),
         true,
         "Couldn’t prepare these languages. Try again or check language downloads in your package manager.",
         {"Try Again", true, false},
         link},
        // Tolvane could not even ask the package manager: the user installs the package, then checks.
        {TranslationPhase::preparationFailed(byHand),
         false,
         byHand,
         {"Check Again", true, true},
         packageManager},
        {TranslationPhase::preparationFailed(byHand),
         true,
         byHand,
         {"Check Again", true, false},
         packageManager},
    };
    // Both surfaces can share one message, so the trace adds the surface to tell the failing row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString() + (c.isQuickPanel ? " (Quick Panel)" : " (main window)"));
        EXPECT_EQ(PreparationGuidance::message(c.phase, "English", "Spanish"), c.message);
        EXPECT_EQ(PreparationGuidance::actionButton(c.phase, c.isQuickPanel), c.button);
        EXPECT_EQ(PreparationGuidance::footnote(c.phase, c.isQuickPanel), c.footnote);
    }
}

TEST(PreparationGuidanceTest, ShowsTheNotReadyCheckOnlyAfterAPreparationThatDidNotFinish) {
    PreparationGuidance guidance([] {});
    // The same check goes into the first two calls, so the label's disappearance in the second
    // cannot come from missing data.
    const NotReadyCheck check{true, QDateTime(QDate(2026, 1, 31), QTime(15, 41))};
    guidance.setFields({TranslationPhase::preparationIncomplete(), "English", "Spanish", false, check});
    // The widget is never shown, so isVisible would be false throughout; isHidden tells whether
    // the label itself was hidden.
    EXPECT_FALSE(guidance.notReadyLabel()->isHidden());
    EXPECT_TRUE(guidance.notReadyLabel()->text().startsWith("Still not ready · checked at "));
    EXPECT_TRUE(guidance.notReadyLabel()->accessibleName().startsWith("Still not ready, checked at "));
    EXPECT_EQ(guidance.button()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Return));

    guidance.setFields({TranslationPhase::preparationFailed(), "English", "Spanish", true, check});
    EXPECT_TRUE(guidance.notReadyLabel()->isHidden());
    EXPECT_TRUE(guidance.button()->shortcut().isEmpty())
        << "Ctrl+Return opens the main window from the Quick Panel";

    // This is the main window again, so the missing shortcut comes from the phase and not from the
    // surface.
    guidance.setFields({TranslationPhase::checkingPreparation(), "English", "Spanish", false, std::nullopt});
    EXPECT_FALSE(guidance.button()->isEnabled());
    EXPECT_TRUE(guidance.button()->shortcut().isEmpty());
}

} // namespace
} // namespace tolvane
