/*
 * Checks three decisions behind the translation view, with values handed to static functions and
 * no widget shown: which face the result area wears, how much spacing and padding the target
 * section uses, and how the panel's height and width are divided. The first two follow an order of
 * precedence, so their tables include rows where several conditions hold at once. Changing that
 * order, or a number, shows up as a failure that names the row.
 */
#include "window/ContentView.h"
#include "window/PreparationGuidance.h"
#include "window/TargetTranslationSection.h"
#include "window/TranslationPanel.h"
#include "window/TranslationResult.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using Face = TranslationResult::Face;

SavedTranslation translation(const QString& source, const QString& result) {
    return SavedTranslation::make(TranslationDirection::englishToJapanese(), source, result);
}

TEST(TranslationResultTest, ChoosesTheFirstFaceThatApplies) {
    struct FaceCase {
        const char* name;
        TranslationPhase phase;
        bool hasResult;
        TranslationInputOrigin origin;
        bool isTranslating;
        bool isEmpty;
        Face expected;
    };
    using O = TranslationInputOrigin;
    // The order is: failure, then empty source, then the phases of preparation and the unsupported
    // pair, then a current result. What is left depends on the origin: typed text is provisional
    // whether or not a translation runs, while a paste or a change of languages shows the skeleton
    // during one and is pending otherwise.
    const std::vector<FaceCase> cases{
        {"a failure even with an empty source",
         TranslationPhase::failure("Translation couldn’t be completed."), false, O::typing, false, true,
         Face::failure},
        {"nothing to translate", TranslationPhase::needsPreparation(), false, O::paste, false, true,
         Face::heading},
        {"blank source while working", TranslationPhase::working("Translating on-device…"), false, O::typing,
         true, true, Face::heading},
        {"needs preparation", TranslationPhase::needsPreparation(), false, O::paste, false, false,
         Face::guidance},
        {"checking preparation", TranslationPhase::checkingPreparation(), false, O::paste, true, false,
         Face::guidance},
        {"not ready", TranslationPhase::preparationIncomplete(), false, O::typing, false, false,
         Face::guidance},
        {"preparation failed", TranslationPhase::preparationFailed(), false, O::typing, false, false,
         Face::guidance},
        {"unsupported", TranslationPhase::unsupported(), false, O::languageChange, false, false,
         Face::unsupported},
        {"a current result", TranslationPhase::success(translation("Hi", "やあ")), true, O::typing, false,
         false, Face::result},
        {"typed and translating", TranslationPhase::working("Translating on-device…"), false, O::typing, true,
         false, Face::provisional},
        {"typed and waiting for the pause", TranslationPhase::idle(), false, O::typing, false, false,
         Face::provisional},
        {"pasted and translating", TranslationPhase::working("Checking language support…"), false, O::paste,
         true, false, Face::skeleton},
        {"new languages and translating", TranslationPhase::working("Translating on-device…"), false,
         O::languageChange, true, false, Face::skeleton},
        {"pasted, nothing running", TranslationPhase::idle(), false, O::paste, false, false, Face::pending},
    };
    // The name goes into the trace because the rows share one assertion, which would not otherwise
    // tell which of them failed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TranslationResult::Fields fields;
        fields.phase = c.phase;
        // Only a successful phase carries a translation, so the pointer may be followed only in
        // rows that claim a result; a row setting the flag with another phase would dereference
        // nothing.
        if (c.hasResult) fields.result = *c.phase.translation();
        fields.inputOrigin = c.origin;
        fields.isTranslating = c.isTranslating;
        fields.isEmpty = c.isEmpty;
        EXPECT_EQ(TranslationResult::face(fields), c.expected);
    }
}

TEST(TargetTranslationSectionTest, SpacingAndPaddingFollowTheFirstRowThatApplies) {
    struct SpacingCase {
        const char* name;
        TranslationPhase phase;
        bool status;
        bool emptyClipboard;
        bool notice;
        bool replace;
        int spacing;
        int bottom;
        int bar;
    };
    // The last three columns are independent decisions. For the spacing a notice (12) comes before
    // preparation (10); for the padding it is the other way round, so preparing with a notice
    // gives 12 and 8. Preparation gives the small padding only while no status line shows; with
    // one it returns to 32.
    const std::vector<SpacingCase> cases{
        {"plain result", TranslationPhase::idle(), true, false, false, false, 16, 32, 24},
        {"replacement offered", TranslationPhase::idle(), true, false, false, true, 16, 34, 26},
        {"notice", TranslationPhase::idle(), true, false, true, false, 12, 68, 24},
        {"notice and replacement", TranslationPhase::idle(), true, false, true, true, 12, 68, 26},
        {"preparing", TranslationPhase::needsPreparation(), false, false, false, false, 10, 8, 24},
        {"preparing wins over a notice for the padding", TranslationPhase::checkingPreparation(), false,
         false, true, false, 12, 8, 24},
        // The installation's progress in the status line keeps the guidance clear of the bar.
        {"preparing while the status line shows the installation", TranslationPhase::checkingPreparation(),
         true, false, false, false, 10, 32, 24},
        {"unsupported", TranslationPhase::unsupported(), false, false, false, false, 8, 32, 24},
        {"empty clipboard", TranslationPhase::idle(), true, true, false, false, 16, 8, 24},
        {"failure", TranslationPhase::failure("x"), false, false, false, false, 16, 32, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TargetTranslationSection::spacing(c.phase, c.notice), c.spacing);
        EXPECT_EQ(
            TargetTranslationSection::bottomPadding(c.phase, c.status, c.emptyClipboard, c.notice, c.replace),
            c.bottom);
        // The bar depends on the replacement alone: offering it raises the height from 24 to 26.
        // The plain bottom padding grows by the same 2, from 32 to 34, but with a notice it stays
        // at 68.
        EXPECT_EQ(TargetTranslationSection::barHeight(c.replace), c.bar);
    }
}

TEST(TranslationPanelTest, DividesThePanelByTheSplit) {
    struct HeightCase {
        const char* name;
        bool expanded;
        TranslationSplit split;
        qreal panel;
        TranslationPanel::Heights expected;
    };
    // When not expanded, the split is ignored: the source has a fixed 140 and the result takes
    // what remains, so 288 leaves 148. When expanded, a source's own height is used up to half the
    // panel: 102 stays, but 200 is cut to 153, half of 306.
    const std::vector<HeightCase> cases{
        {"the Quick Panel is fixed", false, TranslationSplit::fortySixty(), 290, {140, 150}},
        {"the Quick Panel's result ends with its panel", false, TranslationSplit::even(), 288, {140, 148}},
        {"even", true, TranslationSplit::even(), 306, {153, 153}},
        {"forty-sixty rounds to a whole pixel", true, TranslationSplit::fortySixty(), 306, {122, 184}},
        {"forty-sixty of another height", true, TranslationSplit::fortySixty(), 305, {122, 183}},
        {"a short source keeps its room", true, TranslationSplit::sourceFits(102), 306, {102, 204}},
        {"a tall source is capped at half", true, TranslationSplit::sourceFits(200), 306, {153, 153}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TranslationPanel::sectionHeights(c.expanded, c.split, c.panel), c.expected);
    }
    // The window gives up 60 of its height to reach the panel, so 350 leaves 290 and 366 leaves
    // 306, the panel height used in most of the expanded rows above.
    EXPECT_EQ(ContentView::panelHeight(350), 290);
    EXPECT_EQ(ContentView::panelHeight(366), 306);
    // The width loses 24 in both cases, and a further 232 when the flag is true: 728 - 24 = 704,
    // and 704 - 232 = 472.
    EXPECT_EQ(ContentView::splitWidth(728, true), 472);
    EXPECT_EQ(ContentView::splitWidth(728, false), 704);
}

} // namespace
} // namespace tolvane
