/*
 * Tests the sidebar of the main window together with the model and library behind it: how it opens
 * and closes, what a click on a favourite or a saved translation does, and how rows are removed.
 * Library entries are mostly put in place before makeView, then the sidebar is opened and its rows
 * are clicked with simulated mouse events. The tests then compare the rows, the model's phase and
 * the status line. Rows are fetched from the sidebar again after a change instead of being kept,
 * as a change may rebuild the list.
 */
#include "support/AccessibleReading.h"
#include "TranslationViewFixture.h"

#include "window/design/HoverIconButton.h"
#include "window/SourceTranslationSection.h"
#include "window/TargetTranslationSection.h"
#include "window/design/TolvaneLabel.h"
#include "window/TranslationHeader.h"
#include "window/sidebar/TranslationSidebar.h"
#include "window/sidebar/TranslationSidebarColumn.h"
#include "window/sidebar/TranslationSidebarRow.h"
#include "window/TranslationSourceEditor.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>
#include <QVariantAnimation>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tolvane::test {
namespace {

// Neither pair is the English to Indonesian that makeView(false) starts with, so a model that
// reports one of them was really switched by the test.
const TranslationDirection englishToJapanese = TranslationDirection::englishToJapanese();
const TranslationDirection englishToSpanish{TranslationLanguage{"en"}, TranslationLanguage{"es"}};

class ContentViewSidebarTest : public TranslationViewFixture {
protected:
    // This toggles, so call it only while the sidebar is closed. The drain lets the view follow
    // the model before the rows are used.
    TranslationSidebar& openSidebar() {
        view->toggleSidebarAnimated();
        drainEvents();
        return *view->sidebar();
    }
    // Hovering shows the row's trash button; without motion it can be clicked at once.
    static void clickTrash(TranslationSidebarRow& row) {
        row.setReduceMotion(true);
        // Sent directly to the row, as no real pointer enters it in a test.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&row, &enter);
        QTest::mouseClick(row.removeButton(), Qt::LeftButton);
        drainEvents();
    }
    // The waits of typed text, in the order they happen: the pause after the last key, the
    // availability check, the translation. Pasted text has no pause, so the tests that paste
    // advance through the last two themselves.
    void advanceThroughTranslation() {
        advance(400ms);
        advance(availabilityDelay);
        advance(translationDelay);
    }
};

TEST_F(ContentViewSidebarTest, TheKeyboardTogglesTheSidebarAtOnceAndAClickSlidesIt) {
    makeView(false);
    TranslationSidebarColumn& column = *view->sidebarColumn();
    EXPECT_EQ(column.width(), 0);
    EXPECT_FALSE(view->sidebar()->isVisible());
    EXPECT_EQ(view->sidebarToggle()->help(), "Show sidebar");

    // click() sends no mouse event and pointerEvent is not set yet, so this takes the path without
    // motion.
    view->sidebarToggle()->click(); // Space on the focused toggle, or a screen reader's press
    drainEvents();
    EXPECT_TRUE(model().isSidebarVisible());
    EXPECT_EQ(column.transition().state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(column.width(), 232);
    EXPECT_TRUE(view->sidebar()->isVisible());
    // The main column starts 12 pixels to the right of the sidebar's column, at 244 when it is
    // open and at 12 when it is closed.
    EXPECT_EQ(view->header()->x(), 232 + 12);
    EXPECT_EQ(view->sidebarToggle()->help(), "Hide sidebar");
    EXPECT_TRUE(readAccessible(view->sidebarToggle()).state.expanded);
    EXPECT_EQ(readAccessible(view->sidebarToggle()).value, "Expanded");

    // From here on clicks count as the pointer's, which is what makes the column slide.
    pointerEvent = true;
    QTest::mouseClick(view->sidebarToggle(), Qt::LeftButton, {}, QPoint(12, 12));
    drainEvents();
    EXPECT_FALSE(model().isSidebarVisible());
    ASSERT_EQ(column.transition().state(), QAbstractAnimation::Running);
    EXPECT_EQ(column.transition().duration(), 180);
    // Moves the animation to half of its 180 ms without waiting for real time to pass.
    column.transition().setCurrentTime(90);
    EXPECT_GT(column.width(), 0);
    // A point in the middle of what is left of the column: at a width of 100 it would be x = 50.
    // childAt finds the widget a click there would reach.
    QWidget* under = view->childAt(QPoint(column.width() / 2, 150));
    EXPECT_FALSE(under == view->sidebar() || view->sidebar()->isAncestorOf(under))
        << "a sidebar on its way out takes no clicks";
    EXPECT_EQ(view->header()->x(), column.width() + 12) << "the main column moves along";
    // The end of the animation, where the sidebar also has to be hidden and not just squeezed to
    // no width.
    column.transition().setCurrentTime(180);
    EXPECT_EQ(column.width(), 0);
    EXPECT_EQ(view->header()->x(), 12);
    EXPECT_FALSE(view->sidebar()->isVisible());
    EXPECT_TRUE(readAccessible(view->sidebarToggle()).state.collapsed);
    EXPECT_FALSE(readAccessible(view->sidebarToggle()).state.expanded);
    EXPECT_EQ(readAccessible(view->sidebarToggle()).value, "Collapsed");

    // Opening takes 220 ms, longer than the 180 ms of closing.
    QTest::mouseClick(view->sidebarToggle(), Qt::LeftButton, {}, QPoint(12, 12));
    EXPECT_EQ(column.transition().duration(), 220);
}

TEST_F(ContentViewSidebarTest, ChoosingAFavouriteClearsTheTextAndTranslatesInItsPair) {
    library.toggleFavorite(englishToJapanese);
    makeView(false);
    // Needed for the focus checks and typing below: Qt gives the keyboard focus to widgets of the
    // active window.
    QApplication::setActiveWindow(view);
    model().editSource(QStringLiteral("Good morning"), TranslationInputOrigin::paste, false);
    advance(availabilityDelay);
    advance(translationDelay);
    ASSERT_TRUE(model().currentResult());
    TranslationSidebar& sidebar = openSidebar();
    // The text belongs to another pair, so the favourite does not stand for what is on screen.
    EXPECT_FALSE(sidebar.favoriteRows().at(0)->isSelected());

    QTest::mouseClick(sidebar.favoriteRows().at(0)->selectButton(), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(model().sourceText(), "");
    EXPECT_EQ(model().direction(), englishToJapanese);
    EXPECT_EQ(model().phase(), TranslationPhase::idle());
    EXPECT_TRUE(model().sourceFocused());
    EXPECT_TRUE(sidebar.favoriteRows().at(0)->isSelected()) << "the blank editor's pair is the favourite's";

    QTest::keyClicks(view->sourceSection()->editor()->textView(), "Good night");
    drainEvents();
    // The pair is still the favourite's, but the row is marked only while the editor is blank.
    EXPECT_FALSE(sidebar.favoriteRows().at(0)->isSelected());
    advanceThroughTranslation();
    ASSERT_TRUE(model().currentResult());
    EXPECT_EQ(model().currentResult()->direction, englishToJapanese);
    EXPECT_EQ(model().currentResult()->result, translate("Good night"));
}

TEST_F(ContentViewSidebarTest, ChoosingASavedTranslationShowsItWithoutTranslating) {
    // Kept in a variable so that the phase can be compared with this very entry, not with one made
    // anew from the same texts.
    const auto saved = SavedTranslation::make(englishToSpanish, "Thank you", "Gracias");
    library.save(saved);
    makeView(false);
    TranslationSidebar& sidebar = openSidebar();
    EXPECT_FALSE(sidebar.savedRows().at(0)->isSelected());

    QTest::mouseClick(sidebar.savedRows().at(0)->selectButton(), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(model().sourceText(), "Thank you");
    EXPECT_EQ(model().direction(), englishToSpanish);
    EXPECT_EQ(model().phase(), TranslationPhase::success(saved));
    EXPECT_EQ(view->targetSection()->statusLabel()->text(), "Saved translation");
    EXPECT_TRUE(sidebar.savedRows().at(0)->isSelected());
    // Long enough for a typed translation to finish, so a request that had started by mistake
    // would have replaced the phase by now.
    advanceThroughTranslation();
    EXPECT_EQ(model().phase(), TranslationPhase::success(saved)) << "no request started";
}

TEST_F(ContentViewSidebarTest, WhileTranslatingTheListIgnoresClicks) {
    library.toggleFavorite(englishToJapanese);
    makeView(false);
    TranslationSidebar& sidebar = openSidebar();
    // A paste starts the request at once; no time is advanced, so it is still under way when the
    // list is clicked.
    model().editSource(QStringLiteral("Good morning"), TranslationInputOrigin::paste, false);
    drainEvents();
    EXPECT_FALSE(sidebar.list()->isEnabled());
    QTest::mouseClick(sidebar.favoriteRows().at(0)->selectButton(), Qt::LeftButton);
    EXPECT_EQ(model().sourceText(), "Good morning");
    advance(availabilityDelay);
    advance(translationDelay);
    EXPECT_TRUE(sidebar.list()->isEnabled());
}

TEST_F(ContentViewSidebarTest, RemovingARowAndALibraryWriteError) {
    library.toggleFavorite(englishToJapanese);
    library.save(SavedTranslation::make(englishToSpanish, "Thank you", "Gracias"));
    makeView(false);
    TranslationSidebar& sidebar = openSidebar();

    // The settings file can still be written here, which shows that the trash button works before
    // the lock makes it fail.
    clickTrash(*sidebar.savedRows().at(0));
    EXPECT_TRUE(library.saved().isEmpty());
    EXPECT_TRUE(sidebar.savedRows().isEmpty());
    ASSERT_NE(sidebar.savedEmptyText(), nullptr);

    // The settings file can no longer be written: another writer holds it and does not let go.
    const QString path = directory.filePath(QStringLiteral("defaults.json"));
    // A flock belongs to the open file, not to the process, so this second descriptor keeps out
    // the library's own even though both are in this program.
    const int held = ::open(QFile::encodeName(path + ".lock").constData(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(held, 0);
    // Also lets go when an ASSERT leaves the test early; closing the descriptor drops the lock.
    const auto letGo = qScopeGuard([held] { ::close(held); });
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // The click returns after the library has given up waiting for the lock, so the error is there
    // to be read right away.
    clickTrash(*sidebar.favoriteRows().at(0));
    const QString failure =
        "Could not update favorite pairs. Try again. The settings file could not be written: "
        "another Tolvane held it longer than 1 s. File: " +
        path;
    ASSERT_NE(view->sidebar()->errorMessage(), nullptr);
    EXPECT_EQ(view->sidebar()->errorMessage()->text(), failure);
    EXPECT_EQ(view->sidebar()->favoriteRows().size(), 1) << "the refused change leaves the row";
    // The failure is given in the status line too, whole in its accessible name.
    EXPECT_EQ(view->targetSection()->statusLabel()->accessibleName(), failure);
}

} // namespace
} // namespace tolvane::test
