/*
 * Checks the panel's arithmetic without building a window: a content height becomes a panel
 * height, and a split divides that between source and result.
 */
#include "window/TranslationPanelLayout.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace Layout = TranslationPanelLayout;

TEST(TranslationPanelLayoutTest, TheMainWindowDividesItsPanelBySplit) {
    struct Case {
        const char* name;
        bool expanded;
        TranslationSplit split;
        qreal contentHeight;
        Layout::SectionHeights expected;
    };
    // A content height of 366 leaves a panel of 306. Forty per cent of that is 122.4, so the
    // source takes 122 and the result the remaining 184; rounding one part alone keeps the sum at
    // 306.
    const std::vector<Case> cases{
        {"Quick Panel, whatever the split", false, TranslationSplit::fortySixty(), 350, {140, 150}},
        {"even", true, TranslationSplit::even(), 366, {153, 153}},
        {"forty-sixty rounds 122.4 down", true, TranslationSplit::fortySixty(), 366, {122, 184}},
        {"forty-sixty rounds 2.5 up", true, TranslationSplit::fortySixty(), 66.25, {3, 3.25}},
        {"a short source", true, TranslationSplit::sourceFits(102), 366, {102, 204}},
        {"a source capped at half", true, TranslationSplit::sourceFits(200), 366, {153, 153}},
        {"a taller window", true, TranslationSplit::even(), 600, {270, 270}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Layout::sectionHeights(c.expanded, c.split, Layout::panelHeight(c.contentHeight)),
                  c.expected);
    }
    EXPECT_EQ(Layout::panelHeight(350), 290);
    EXPECT_EQ(Layout::panelHeight(366), 306);
}

TEST(TranslationPanelLayoutTest, TheSplitIsChosenInTheRoomTheSidebarLeaves) {
    // The width loses 24 either way, and 232 more when the flag is true: 728 - 24 - 232 = 472.
    EXPECT_EQ(Layout::splitSpace(QSizeF(728, 366), true), QSizeF(472, 306));
    EXPECT_EQ(Layout::splitSpace(QSizeF(728, 366), false), QSizeF(704, 306));
}

} // namespace
} // namespace tolvane
