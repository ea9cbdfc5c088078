/*
 * Drives a sidebar over an in-memory library and checks both directions: what the library and the
 * view state put on screen, and what clicks and keys send back. SetUp keeps a raw pointer to the
 * storage, so a test can refuse writes or plant stored bytes behind the library's back. The
 * callbacks from makeSidebar append to two lists, which stand for the view that would act on a
 * choice. A change in the library rebuilds rows, so a row pointer taken earlier may no longer be
 * the row on screen.
 */
#include "window/sidebar/TranslationSidebar.h"

#include "window/MemoryLibraryStorage.h"
#include "core/TranslationLibrary.h"
#include "support/AccessibleReading.h"
#include "support/TestSupport.h"
#include "window/AppSettingsActions.h"
#include "window/design/HoverIconButton.h"
#include "window/sidebar/TranslationSidebarRow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

const TranslationDirection englishToSpanish{{"en"}, {"es"}};
const TranslationDirection englishToJapanese{{"en"}, {"ja"}};
const TranslationDirection spanishToEnglish{{"es"}, {"en"}};

class TranslationSidebarTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<test::MemoryLibraryStorage>();
        storage = owned.get();
        library = std::make_unique<TranslationLibrary>(std::move(owned));
    }

    // The fields of the state are the current direction, whether its pair counts as selected,
    // whether the view is busy, and the ID of the selected saved translation. By default the pair
    // is selected, the view is idle and no saved translation is marked.
    TranslationSidebar& makeSidebar(TranslationSidebar::ViewState state = {
                                        englishToSpanish, true, false, {}}) {
        sidebar = std::make_unique<TranslationSidebar>(
            *library, state, [this](const TranslationDirection& pair) { selectedPairs.append(pair); },
            [this](const SavedTranslation& saved) { selectedTranslations.append(saved); });
        sidebar->resize(TranslationSidebar::sidebarWidth, 600);
        sidebar->show();
        return *sidebar;
    }

    // Returns the very record that was stored, so a test can compare it or use its ID later. With
    // a sidebar already built, the call also changes the rows on screen.
    SavedTranslation save(const QString& source, const QString& result) {
        const auto translation = SavedTranslation::make(englishToSpanish, source, result);
        library->save(translation);
        return translation;
    }

    // Hovering a row shows its trash button, at once here so a click can follow.
    static void clickTrash(TranslationSidebarRow& row) {
        // Without this the trash button would still be fading in when the click comes. The click
        // may take the row out of the list, so callers ask the view for its rows again afterwards.
        row.setReduceMotion(true);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&row, &enter);
        QTest::mouseClick(row.removeButton(), Qt::LeftButton);
    }

    // Owned by the library, which received it in SetUp. The sidebar is declared after the library,
    // so it is destroyed first and does not outlive the library it refers to.
    test::MemoryLibraryStorage* storage = nullptr;
    std::unique_ptr<TranslationLibrary> library;
    std::unique_ptr<TranslationSidebar> sidebar;
    QList<TranslationDirection> selectedPairs;
    QList<SavedTranslation> selectedTranslations;
};

TEST_F(TranslationSidebarTest, ShowMoreRevealsTheRestOfASectionForGood) {
    // Six favorites against five shown, and below seven saved texts against six shown: each
    // section hides exactly one row, the smallest case that needs Show More.
    for (const char* target : {"es", "ja", "id", "fr", "de", "it"})
        library->toggleFavorite({{"en"}, {target}});
    for (int i = 0; i < 7; ++i)
        save(QStringLiteral("text %1").arg(i), QStringLiteral("texto %1").arg(i));
    auto& view = makeSidebar();
    EXPECT_EQ(view.favoriteRows().size(), 5);
    EXPECT_EQ(view.savedRows().size(), 6);
    ASSERT_NE(view.favoritesShowMore(), nullptr);
    ASSERT_NE(view.savedShowMore(), nullptr);

    QTest::mouseClick(view.savedShowMore(), Qt::LeftButton);
    EXPECT_EQ(view.savedRows().size(), 7);
    EXPECT_EQ(view.savedShowMore(), nullptr);
    // The sections open up separately: the favorites are still cut at five.
    EXPECT_EQ(view.favoriteRows().size(), 5);

    // Folding and unfolding keeps the long list.
    QTest::mouseClick(view.savedHeader(), Qt::LeftButton, {}, QPoint(40, 20));
    EXPECT_TRUE(view.savedRows().isEmpty());
    QTest::mouseClick(view.savedHeader(), Qt::LeftButton, {}, QPoint(40, 20));
    EXPECT_EQ(view.savedRows().size(), 7);
}

TEST_F(TranslationSidebarTest, ALongListBuildsItsRowsAsTheyScrollIntoView) {
    // The records go into the storage in one piece instead of through 300 saves. This also keeps
    // them in the order written, so the last row is number 299, whereas save() puts the newest
    // first.
    QList<SavedTranslation> records;
    for (int i = 0; i < 300; ++i)
        records.append(SavedTranslation::make(englishToSpanish, QStringLiteral("text %1").arg(i),
                                              QStringLiteral("texto %1").arg(i)));
    storage->saved = SavedTranslation::encodeList(records);
    // The library does not notice a change made directly in its storage until it loads again.
    library->load();
    auto& view = makeSidebar();
    QTest::mouseClick(view.savedShowMore(), Qt::LeftButton);
    // How many rows are built at first depends on the visible height, so the test asks only that
    // it is fewer than 300.
    const auto built = view.savedRows().size();
    EXPECT_LT(built, 300);

    auto* scrollArea = view.findChild<QScrollArea*>();
    ASSERT_NE(scrollArea, nullptr);
    auto* scrollBar = scrollArea->verticalScrollBar();
    // Reaching the bottom makes the list build more rows, which moves the bottom further down.
    // Each step lets pending events run and then jumps to the new maximum. The limit of 50 steps
    // ends the loop if the list stops growing, and the assertion after it then fails.
    for (int step = 0; step < 50 && view.savedRows().size() < 300; ++step) {
        test::drainEvents();
        scrollBar->setValue(scrollBar->maximum());
    }
    ASSERT_EQ(view.savedRows().size(), 300);
    EXPECT_EQ(view.savedRows().last()->title(), "EN → ES · texto 299");

    // Removing a row far down keeps the list where it was scrolled.
    test::drainEvents();
    const int scrolled = scrollBar->value();
    ASSERT_GT(scrolled, 0);
    clickTrash(*view.savedRows().last());
    EXPECT_EQ(library->saved().size(), 299);
    // The list stood at its very bottom, so losing its last row may shorten the scroll range by
    // one row. A larger jump would mean that the rebuild lost the position.
    EXPECT_GE(scrollBar->value(), scrolled - TranslationSidebarRow::rowHeight);
}

TEST_F(TranslationSidebarTest, RowsKeepTheirWidthWhenTheListScrolls) {
    save("one", "uno");
    auto& view = makeSidebar();
    // Low enough for the list to overflow later, even though the saved section shows only its
    // first rows until Show More is pressed.
    view.resize(TranslationSidebar::sidebarWidth, 260);
    test::drainEvents();
    const int fullWidth = view.savedRows().front()->width();
    for (int i = 0; i < 30; ++i)
        save(QString("text %1").arg(i), QString("texto %1").arg(i));
    // Lets the layout settle first, since the scroll range and the row width are read straight
    // from the widgets.
    test::drainEvents();
    auto* list = qobject_cast<QAbstractScrollArea*>(view.list());
    ASSERT_GT(list->verticalScrollBar()->maximum(), 0) << "the list scrolls";
    EXPECT_EQ(view.savedRows().front()->width(), fullWidth) << "the scroll bar lies over the rows";
}

TEST_F(TranslationSidebarTest, FoldingASectionHidesItsRowsAndEmptyText) {
    library->toggleFavorite(englishToJapanese);
    auto& view = makeSidebar();
    ASSERT_NE(view.savedEmptyText(), nullptr);
    EXPECT_EQ(view.savedEmptyText()->text(), "Save a result with the bookmark.");
    EXPECT_TRUE(test::readAccessible(view.favoritesHeader()).state.expandable);
    EXPECT_TRUE(test::readAccessible(view.favoritesHeader()).state.expanded);

    QTest::mouseClick(view.favoritesHeader(), Qt::LeftButton, {}, QPoint(40, 20));
    EXPECT_FALSE(view.favoritesExpanded());
    EXPECT_TRUE(view.favoriteRows().isEmpty());
    EXPECT_TRUE(test::readAccessible(view.favoritesHeader()).state.collapsed);
    EXPECT_EQ(test::readAccessible(view.favoritesHeader()).value, "Collapsed");

    QTest::mouseClick(view.savedHeader(), Qt::LeftButton, {}, QPoint(40, 20));
    EXPECT_EQ(view.savedEmptyText(), nullptr);
    // Only the title row takes clicks, not the space above it.
    QTest::mouseClick(view.savedHeader(), Qt::LeftButton, {}, QPoint(40, 4));
    // The section was already folded, so a click taken by the space above the title would have
    // opened it again.
    EXPECT_FALSE(view.savedExpanded());
}

TEST_F(TranslationSidebarTest, ChoosingARowHandsItToTheView) {
    library->toggleFavorite(englishToJapanese);
    const auto saved = save("Good morning", "Buenos días");
    auto& view = makeSidebar();

    QTest::mouseClick(view.favoriteRows().at(0)->selectButton(), Qt::LeftButton);
    QTest::mouseClick(view.savedRows().at(0)->selectButton(), Qt::LeftButton);
    // Comparing whole lists also catches a second call or a call with the wrong pair.
    EXPECT_EQ(selectedPairs, QList<TranslationDirection>{englishToJapanese});
    ASSERT_EQ(selectedTranslations.size(), 1);
    EXPECT_EQ(selectedTranslations.at(0), saved);
}

TEST_F(TranslationSidebarTest, RowsShowTheViewsSelection) {
    library->toggleFavorite(englishToSpanish);
    library->toggleFavorite(englishToJapanese);
    const auto first = save("one", "uno");
    save("two", "dos");
    auto& view = makeSidebar({englishToSpanish, true, false, first.id});
    // Reads the favorites before the saved rows, so the expected lists name the pair first.
    const auto selectedRows = [&] {
        QStringList titles;
        for (const auto* row : view.favoriteRows() + view.savedRows())
            if (row->isSelected()) titles.append(row->title());
        return titles;
    };
    EXPECT_EQ(selectedRows(), (QStringList{"English → Spanish", "EN → ES · uno"}));

    // Typing in the editor ends the pair's selection; another translation moves the saved one. The
    // rows stay: only their marks change.
    const auto rows = view.favoriteRows() + view.savedRows();
    // Only the second field differs for the pair: the direction is still English to Spanish, but
    // it no longer counts as chosen.
    view.setViewState({englishToSpanish, false, false, std::nullopt});
    EXPECT_TRUE(selectedRows().isEmpty());
    // Index 0 is the newest record, "two", so the mark moves from "uno" to "dos".
    view.setViewState({englishToJapanese, true, false, library->saved().at(0).id});
    EXPECT_EQ(selectedRows(), (QStringList{"English → Japanese", "EN → ES · dos"}));
    // Compares pointers, not titles: rows rebuilt with the same text would fail here.
    EXPECT_EQ(view.favoriteRows() + view.savedRows(), rows);
}

TEST_F(TranslationSidebarTest, TheTrashButtonRemovesTheRow) {
    library->toggleFavorite(englishToJapanese);
    save("one", "uno");
    const auto kept = save("two", "dos");
    auto& view = makeSidebar();

    // The newest record comes first, so index 1 is "one" and the record that must survive is
    // "two".
    clickTrash(*view.savedRows().at(1));
    ASSERT_EQ(library->saved().size(), 1);
    EXPECT_EQ(library->saved().at(0), kept);
    EXPECT_EQ(view.savedRows().size(), 1);

    clickTrash(*view.favoriteRows().at(0));
    EXPECT_TRUE(library->favorites().isEmpty());
    ASSERT_NE(view.favoritesEmptyText(), nullptr);
    EXPECT_EQ(view.favoritesEmptyText()->text(), "Star a language pair to keep it here.");
}

// Space on a control that rebuilds the list keeps the keyboard in the list: on the same control,
// or on the one that took the place of a removed row, or on its section's title when none is left.
TEST_F(TranslationSidebarTest, SpaceOnAListActionKeepsTheFocusInTheList) {
    library->toggleFavorite(englishToJapanese);
    save("one", "uno");
    save("two", "dos");
    auto& view = makeSidebar();
    // Focus changes need an active window, and activation may arrive later, hence the wait before
    // the first key.
    QApplication::setActiveWindow(&view);
    ASSERT_TRUE(test::waitUntil([&] { return view.isActiveWindow(); }));
    // Returns the widget that holds the focus after the key has done its work. The pressed control
    // may be gone by then, so the checks compare the result with controls asked from the view
    // anew.
    const auto press = [](QWidget* control) {
        control->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control, Qt::Key_Space);
        return QApplication::focusWidget();
    };

    QWidget* focused = press(view.favoritesHeader());
    EXPECT_EQ(focused, view.favoritesHeader());
    EXPECT_FALSE(view.favoritesExpanded());
    focused = press(view.favoritesHeader());
    EXPECT_EQ(focused, view.favoritesHeader());
    EXPECT_TRUE(view.favoritesExpanded());

    // The newest saved translation is the first row; removing it leaves the older one in its place.
    focused = press(view.savedRows().at(0)->removeButton());
    EXPECT_EQ(focused, view.savedRows().at(0)->removeButton());
    EXPECT_EQ(view.savedRows().at(0)->title(), "EN → ES · uno");
    // Focus put there by the sidebar itself must light the row as well, or the focused trash
    // button would be invisible.
    EXPECT_TRUE(view.savedRows().at(0)->isActive());
    focused = press(view.savedRows().at(0)->removeButton());
    // No saved row is left to take the focus, so it falls back to the title of the same section,
    // not to a favorite.
    EXPECT_EQ(focused, view.savedHeader());

    focused = press(view.favoriteRows().at(0)->removeButton());
    EXPECT_EQ(focused, view.favoritesHeader());
    EXPECT_TRUE(library->favorites().isEmpty());
}

TEST_F(TranslationSidebarTest, AStaleRowNeitherStarsAgainNorRemovesANewerRecord) {
    library->toggleFavorite(englishToJapanese);
    const auto saved = save("one", "uno");
    auto& view = makeSidebar();
    auto* favoriteRow = view.favoriteRows().at(0);
    auto* savedRow = view.savedRows().at(0);
    // Emitting the signal opens the row's menu without a real right click. Both menus are opened
    // before the library changes, so their actions still refer to the old state.
    emit favoriteRow->customContextMenuRequested(QPoint(5, 5));
    auto* menu = favoriteRow->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().at(0)->text(), "Unfavorite Pair");
    emit savedRow->customContextMenuRequested(QPoint(5, 5));
    auto* savedMenu = savedRow->findChild<QMenu*>();
    ASSERT_NE(savedMenu, nullptr);
    EXPECT_EQ(savedMenu->actions().at(0)->text(), "Remove from Saved");

    // Meanwhile the other window unstars the pair, then removes the translation and saves it anew.
    library->toggleFavorite(englishToJapanese);
    library->remove(saved);
    // Same texts, but a new record made by a second call to make(): an action that looked for its
    // target by text would remove it.
    save("one", "uno");

    menu->actions().at(0)->trigger();
    savedMenu->actions().at(0)->trigger();
    // An action that merely toggled would have starred the pair again, as it was already unstarred
    // when the action ran.
    EXPECT_TRUE(library->favorites().isEmpty());
    EXPECT_EQ(library->saved().size(), 1);
}

TEST_F(TranslationSidebarTest, ALibraryErrorShowsAboveTheListUntilReloaded) {
    library->toggleFavorite(englishToJapanese);
    auto& view = makeSidebar();
    EXPECT_EQ(view.errorMessage(), nullptr);

    // Set only now, because the favorite above had to be stored first.
    storage->failsWrites = true;
    clickTrash(*view.favoriteRows().at(0));
    ASSERT_NE(view.errorMessage(), nullptr);
    EXPECT_EQ(view.errorMessage()->text(), "Could not update favorite pairs. Try again.");
    // The refused change leaves the row in place.
    EXPECT_EQ(view.favoriteRows().size(), 1);

    // Writing works again, but the message stays until the reload button is pressed.
    storage->failsWrites = false;
    QTest::mouseClick(view.reloadButton(), Qt::LeftButton);
    test::drainEvents();
    EXPECT_EQ(view.errorMessage(), nullptr);
}

TEST_F(TranslationSidebarTest, AnUnreadableSectionShowsNoEmptyText) {
    // Only the saved translations are damaged. The favorites are readable and empty, so their
    // section still shows its hint, while the saved one must not suggest that nothing was ever
    // saved.
    storage->saved = QByteArray("not json");
    library->load();
    auto& view = makeSidebar();
    ASSERT_NE(view.errorMessage(), nullptr);
    EXPECT_EQ(view.errorMessage()->text(),
              "Saved translations could not be loaded. Original data is preserved.");
    EXPECT_EQ(view.savedEmptyText(), nullptr);
    EXPECT_NE(view.favoritesEmptyText(), nullptr);
}

TEST_F(TranslationSidebarTest, WhileTheViewIsBusyTheListIgnoresClicks) {
    library->toggleFavorite(englishToJapanese);
    // The third field marks the view as busy. The same click is repeated at the end with it off,
    // which shows that this flag alone held the choice back.
    auto& view = makeSidebar({englishToSpanish, true, true, {}});
    QTest::mouseClick(view.favoriteRows().at(0)->selectButton(), Qt::LeftButton);
    EXPECT_TRUE(selectedPairs.isEmpty());

    // The settings stay within reach.
    int settingsShown = 0;
    AppSettingsActions::shared().present = [&](QScreen* screen) {
        // The sidebar names no screen when it opens the settings.
        EXPECT_EQ(screen, nullptr);
        ++settingsShown;
    };
    QTest::mouseClick(view.settingsButton(), Qt::LeftButton);
    // The actions object lives as long as the process, while the callback refers to a local
    // counter, so it has to be taken out before the test ends.
    AppSettingsActions::shared().present = nullptr;
    EXPECT_EQ(settingsShown, 1);

    view.setViewState({englishToSpanish, true, false, {}});
    QTest::mouseClick(view.favoriteRows().at(0)->selectButton(), Qt::LeftButton);
    EXPECT_EQ(selectedPairs.size(), 1);
}

TEST_F(TranslationSidebarTest, ARowIsRebuiltWhenTheOtherWindowChangesTheLibrary) {
    auto& view = makeSidebar();
    EXPECT_TRUE(view.savedRows().isEmpty());
    save("one", "uno");
    // No events are drained after the save, so the new row has to be there by the time save()
    // returns.
    ASSERT_EQ(view.savedRows().size(), 1);
    EXPECT_EQ(view.savedRows().at(0)->title(), "EN → ES · uno");
}

} // namespace
} // namespace tolvane
