/*
 * Tests the column that shows and hides the sidebar by changing its own width between 0 and 232.
 * `setShown` takes the wanted state and whether to animate. Without animation the final geometry
 * is there on return; with it, the tests move the transition to chosen times by hand.
 */
#include "window/sidebar/TranslationSidebarColumn.h"

#include "window/MemoryLibraryStorage.h"
#include "core/TranslationLibrary.h"
#include "window/sidebar/TranslationSidebar.h"

#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

class TranslationSidebarColumnTest : public ::testing::Test {
protected:
    // Declared before `column`, so the library exists before the sidebar that takes it and is
    // destroyed after it.
    TranslationLibrary library{std::make_unique<test::MemoryLibraryStorage>()};
    TranslationSidebarColumn column{new TranslationSidebar(
        library, {TranslationDirection::englishToJapanese(), true, false, std::nullopt},
        [](const TranslationDirection&) {}, [](const SavedTranslation&) {})};

    void SetUp() override {
        // Starts at width 0, the hidden state, with a height that the sidebar must fill once
        // shown.
        column.resize(0, 366);
        column.show();
    }
};

TEST_F(TranslationSidebarColumnTest, AHiddenSidebarTakesNoRoomAndCannotBeReached) {
    EXPECT_FALSE(column.isShown());
    EXPECT_EQ(column.width(), 0);
    EXPECT_FALSE(column.sidebar()->isVisible());
}

TEST_F(TranslationSidebarColumnTest, TheKeyboardTogglesAtOnce) {
    column.setShown(true, false);
    EXPECT_EQ(column.transition().state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(column.width(), 232);
    EXPECT_TRUE(column.sidebar()->isVisible());
    EXPECT_EQ(column.sidebar()->geometry(), QRect(0, 0, 232, 366));

    column.setShown(false, false);
    EXPECT_EQ(column.width(), 0);
    EXPECT_FALSE(column.sidebar()->isVisible());
}

TEST_F(TranslationSidebarColumnTest, AClickSlidesInOverAFifthOfASecondAndOutFaster) {
    column.setShown(true, true);
    ASSERT_EQ(column.transition().state(), QAbstractAnimation::Running);
    EXPECT_EQ(column.transition().duration(), 220);
    // The same transition object is used in both directions, so this reference stays good after
    // the later call that hides the sidebar.
    auto& transition = column.transition();
    // Setting the time directly updates the geometry at once, so the checks don't depend on real
    // time.
    transition.setCurrentTime(0);
    EXPECT_EQ(column.width(), 0);
    transition.setCurrentTime(110);
    // Halfway in time the curve is well past halfway: the sidebar is partly in and still 12 px short.
    EXPECT_GT(column.width(), 116);
    EXPECT_LT(column.width(), 232);
    EXPECT_LT(column.sidebar()->x(), 0);
    EXPECT_TRUE(column.sidebar()->isVisible());
    transition.setCurrentTime(220);
    EXPECT_EQ(column.width(), 232);
    EXPECT_EQ(column.sidebar()->x(), 0);

    column.setShown(false, true);
    EXPECT_EQ(column.transition().duration(), 180);
    // The sidebar may only be hidden at the end of the slide, and then it must be, so that it
    // can't take the focus at width 0.
    transition.setCurrentTime(180);
    EXPECT_EQ(column.width(), 0);
    EXPECT_FALSE(column.sidebar()->isVisible());
}

} // namespace
} // namespace tolvane
