/*
 * Draws the sidebar in four states and writes a PNG of each, once in light and once in dark. SetUp
 * fills a library over in-memory storage, makeSidebar builds the widget on it, picture() grabs the
 * pixels and save() writes the file. No image is compared with a reference: the assertions guard
 * the state being drawn and the write itself. makeSidebar has to run before picture(), which uses
 * the sidebar it leaves in the fixture.
 */
#include "window/sidebar/TranslationSidebar.h"

#include "window/MemoryLibraryStorage.h"
#include "core/TranslationLibrary.h"
#include "platform/Clock.h"
#include "platform/gui/Appearance.h"
#include "support/TestSupport.h"
#include "window/design/TolvanePalette.h"
#include "window/design/TolvaneTooltip.h"
#include "window/sidebar/TranslationSidebarRow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>
#include <QPainter>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

const TranslationDirection englishToSpanish{{"en"}, {"es"}};

// Pictures of the sidebar in the states people see, in both appearances, for review by eye.
class TranslationSidebarPictureTest : public ::testing::TestWithParam<Appearance> {
protected:
    // The appearance is set before any widget exists, so the sidebar is built and painted in the
    // one under test.
    void SetUp() override {
        CurrentAppearance::instance().set(GetParam());
        auto owned = std::make_unique<test::MemoryLibraryStorage>();
        // The library takes ownership of the storage, so this raw pointer is good only while the
        // library lives.
        storage = owned.get();
        library = std::make_unique<TranslationLibrary>(std::move(owned));
        // The parsed result is dereferenced unchecked: an ID added here must be one that fromID
        // can read.
        for (const char* pair : {"v2|en|es", "v2|es|en", "englishToJapanese"})
            library->toggleFavorite(*TranslationDirection::fromID(pair));
        const QList<std::pair<QString, QString>> texts{
            {"Where is the train station?", "¿Dónde está la estación de tren?"},
            {"The meeting starts at nine tomorrow morning.", "La reunión empieza mañana a las nueve."},
            {"Thank you very much", "Muchas gracias"},
        };
        for (const auto& [source, result] : texts)
            library->save(SavedTranslation::make(englishToSpanish, source, result));
    }
    // The appearance is shared by the whole process, so a dark run would otherwise carry over into
    // the tests after it.
    void TearDown() override { CurrentAppearance::instance().set(Appearance::light); }

    TranslationSidebar& makeSidebar() {
        sidebar = std::make_unique<TranslationSidebar>(
            *library, TranslationSidebar::ViewState{englishToSpanish, true, false, library->saved().at(1).id},
            [](const TranslationDirection&) {}, [](const SavedTranslation&) {}, nullptr, clock);
        sidebar->resize(TranslationSidebar::sidebarWidth, 366);
        sidebar->show();
        test::drainEvents();
        return *sidebar;
    }

    // The sidebar with the floating tooltip, if one shows, drawn where it floats.
    QImage picture(TolvaneTooltip* tooltip = nullptr) {
        test::drainEvents();
        if (!tooltip) return sidebar->grab().toImage();
        // The tooltip may float past the sidebar's edge, over the main column.
        QImage image(sidebar->width() + 60, sidebar->height(), QImage::Format_ARGB32_Premultiplied);
        image.fill(TolvanePalette::color(TolvanePalette::Token::window));
        QPainter painter(&image);
        painter.drawPixmap(0, 0, sidebar->grab());
        // Turns the tooltip's screen position into sidebar coordinates: with the sidebar at (100,
        // 80) and the tooltip at (290, 120), it is drawn at (190, 40). What falls beyond the extra
        // 60 px is cut off.
        painter.drawPixmap(tooltip->pos() - sidebar->mapToGlobal(QPoint(0, 0)), tooltip->grab());
        return image;
    }

    void save(const QImage& image, const QString& name) {
        const QString suffix = GetParam() == Appearance::dark ? "dark" : "light";
        const QString path = test::outputDirectory() + "/sidebar-" + name + "-" + suffix + ".png";
        ASSERT_TRUE(image.save(path)) << path.toStdString();
    }

    // Members are destroyed from the last up, so the sidebar goes before the library and the clock
    // it was given.
    ManualClock clock;
    test::MemoryLibraryStorage* storage = nullptr;
    std::unique_ptr<TranslationLibrary> library;
    std::unique_ptr<TranslationSidebar> sidebar;
};

TEST_P(TranslationSidebarPictureTest, SelectedRows) {
    makeSidebar();
    save(picture(), "selected");
}

TEST_P(TranslationSidebarPictureTest, HoveredRowWithItsTooltip) {
    auto& view = makeSidebar();
    auto* row = view.favoriteRows().at(1);
    row->setReduceMotion(true);
    row->removalTooltip().isWindowKey = [](const QWidget*) { return true; };
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(row, &enter);
    QEvent enterTrash(QEvent::Enter);
    QApplication::sendEvent(row->removeButton(), &enterTrash);
    // The tooltip waits 450 ms on this clock, so the test moves it by hand instead of sleeping.
    clock.advance(std::chrono::milliseconds(450));
    // Without this check a missing tooltip would go unnoticed, since picture() accepts null and
    // draws the plain sidebar.
    ASSERT_NE(row->removalTooltip().panel(), nullptr);
    save(picture(row->removalTooltip().panel()), "hovered");
}

TEST_P(TranslationSidebarPictureTest, FoldedSection) {
    auto& view = makeSidebar();
    view.favoritesHeader()->click();
    save(picture(), "folded");
}

TEST_P(TranslationSidebarPictureTest, LibraryError) {
    auto& view = makeSidebar();
    // Set after SetUp has stored its favorites and texts, which would otherwise be refused too.
    storage->failsWrites = true;
    library->toggleFavorite(englishToSpanish);
    ASSERT_NE(view.errorMessage(), nullptr);
    save(picture(), "error");
}

INSTANTIATE_TEST_SUITE_P(Appearances, TranslationSidebarPictureTest,
                         ::testing::Values(Appearance::light, Appearance::dark),
                         [](const auto& info) { return info.param == Appearance::dark ? "dark" : "light"; });

} // namespace
} // namespace tolvane
