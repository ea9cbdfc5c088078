/*
 * Checks one sidebar row on its own: when its trash button shows, what its two buttons call and
 * what a screen reader is told. makeRow builds the row with callbacks that count selections and
 * removals, and hover() sends enter and leave events straight to the row, so no real pointer is
 * needed. Entering the row does not enter its trash button, so tests of the tooltip send that
 * button an event of its own. Time is moved by hand, through the manual clock for the tooltip and
 * the animation's own position for the fade.
 */
#include "support/AccessibleReading.h"
#include "window/sidebar/TranslationSidebarRow.h"

#include "platform/Clock.h"
#include "window/design/TolvaneTooltip.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>
#include <QShortcut>
#include <QTest>
#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

class TranslationSidebarRowTest : public ::testing::Test {
protected:
    TranslationSidebarRow& makeRow(QString title = QStringLiteral("English → Spanish")) {
        row = std::make_unique<TranslationSidebarRow>(
            title, QStringLiteral("help"), false, QStringLiteral("Unfavorite pair"), [this] { ++selects; },
            [this] { ++removes; }, nullptr, clock);
        // Makes the tooltip treat the window as the key one, so it can show whether or not the
        // test window is really active.
        row->removalTooltip().isWindowKey = [](const QWidget*) { return true; };
        // The geometry test counts on this width of 196.
        row->resize(196, TranslationSidebarRow::rowHeight);
        row->show();
        return *row;
    }

    void hover(bool inside) {
        if (inside) {
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(row.get(), &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(row.get(), &leave);
        }
    }

    ManualClock clock;
    std::unique_ptr<TranslationSidebarRow> row;
    int selects = 0;
    int removes = 0;
};

TEST_F(TranslationSidebarRowTest, WithoutHoverOrFocusTheTrashButtonIsInvisibleAndInert) {
    auto& view = makeRow();
    EXPECT_FALSE(view.isActive());
    EXPECT_EQ(view.removalOpacity(), 0);
    // Clicks on its place reach the row, which ignores them.
    EXPECT_NE(view.childAt(view.removeButton()->geometry().center()), view.removeButton());
    // The trash button keeps its place: the select button ends 4 + 24 px before the row's end.
    EXPECT_EQ(view.removeButton()->geometry(), QRect(196 - 4 - 24, 4, 24, 24));
    // QRect::right() is the last pixel inside, hence the extra 1: the trash button starts at 196 -
    // 4 - 24 = 168, and the select button ends at 167, with no gap or overlap.
    EXPECT_EQ(view.selectButton()->geometry().right(), 196 - 4 - 24 - 1);
}

TEST_F(TranslationSidebarRowTest, HoverFadesTheTrashButtonInAndLeavingTakesItAway) {
    auto& view = makeRow();
    hover(true);
    EXPECT_TRUE(view.isActive());
    auto* fade = view.findChild<QVariantAnimation*>();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->state(), QAbstractAnimation::Running);
    EXPECT_EQ(fade->duration(), 120);
    // Jumps to the end of the fade rather than waiting 120 ms of real time.
    fade->setCurrentTime(120);
    EXPECT_EQ(view.removalOpacity(), 1);
    QTest::mouseClick(view.removeButton(), Qt::LeftButton);
    EXPECT_EQ(removes, 1);

    QEvent enterTrash(QEvent::Enter);
    QApplication::sendEvent(view.removeButton(), &enterTrash);
    EXPECT_TRUE(view.isRemovalHovered());
    // Only the row gets a leave event here, so the row itself has to clear the hover of its trash
    // button.
    hover(false);
    EXPECT_FALSE(view.isActive());
    EXPECT_FALSE(view.isRemovalHovered());
}

TEST_F(TranslationSidebarRowTest, RestingOnTheTrashButtonShowsItsLabelWithoutKeyCaps) {
    auto& view = makeRow();
    view.setReduceMotion(true);
    hover(true);
    QEvent enterTrash(QEvent::Enter);
    QApplication::sendEvent(view.removeButton(), &enterTrash);
    // Stops 1 ms short of the delay: at 449 ms there is no panel, and the next millisecond brings
    // it to 450.
    clock.advance(std::chrono::milliseconds(449));
    EXPECT_EQ(view.removalTooltip().panel(), nullptr);
    clock.advance(std::chrono::milliseconds(1));
    ASSERT_NE(view.removalTooltip().panel(), nullptr);
    EXPECT_EQ(view.removalTooltip().panel()->text(), "Unfavorite pair");
    EXPECT_TRUE(view.removalTooltip().panel()->keys().isEmpty());

    hover(false);
    EXPECT_EQ(view.removalTooltip().panel(), nullptr);
}

TEST_F(TranslationSidebarRowTest, WithReduceMotionTheTrashButtonShowsAtOnce) {
    auto& view = makeRow();
    view.setReduceMotion(true);
    hover(true);
    EXPECT_EQ(view.removalOpacity(), 1);
}

TEST_F(TranslationSidebarRowTest, KeyboardFocusShowsTheTrashButtonWithoutHover) {
    auto& view = makeRow();
    // Qt gives the keyboard focus to a widget only in the active window, so the row is made active
    // first.
    QApplication::setActiveWindow(&view);
    view.selectButton()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(view.keyboardFocus(), TranslationSidebarRow::Action::select);
    // Reduce Motion is not set here, yet the opacity is 1 right after the focus arrives: keyboard
    // focus skips the fade that hover starts.
    EXPECT_EQ(view.removalOpacity(), 1);
    QTest::mouseClick(view.removeButton(), Qt::LeftButton);
    EXPECT_EQ(removes, 1);
}

TEST_F(TranslationSidebarRowTest, ScreenReadersHearTheTitleAndTheRemovalLabel) {
    auto& view = makeRow();
    EXPECT_EQ(view.selectButton()->accessibleName(), "English → Spanish");
    const test::AccessibleReading select = test::readAccessible(view.selectButton());
    EXPECT_TRUE(select.state.selectable);
    EXPECT_FALSE(select.state.selected);
    EXPECT_EQ(select.value, "Not selected");
    view.setSelected(true);
    EXPECT_TRUE(test::readAccessible(view.selectButton()).state.selected);
    EXPECT_EQ(test::readAccessible(view.selectButton()).value, "Selected");
    // The removal label alone would sound the same on several rows, so the title is part of the
    // button's name.
    EXPECT_EQ(view.removeButton()->accessibleName(), "Unfavorite pair: English → Spanish");
    QTest::mouseClick(view.selectButton(), Qt::LeftButton);
    EXPECT_EQ(selects, 1);
}

TEST_F(TranslationSidebarRowTest, ReturnAndSpaceChooseAFocusedRow) {
    auto& view = makeRow();
    // A window-wide Return shortcut, as the translation view has for its primary button.
    int windowReturns = 0;
    // A shortcut covers its parent's whole window by default, so it competes with the focused
    // button for Return. The count of 0 below shows that the button claims the key first.
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Return), row.get());
    QObject::connect(shortcut, &QShortcut::activated, [&] { ++windowReturns; });
    view.selectButton()->setFocus(Qt::TabFocusReason);
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        QTest::keyClick(view.selectButton(), key);
    // One selection for each of the three keys: a key lost to the shortcut would leave 2, and one
    // handled twice would give 4.
    EXPECT_EQ(selects, 3);
    EXPECT_EQ(windowReturns, 0);
}

} // namespace
} // namespace tolvane
