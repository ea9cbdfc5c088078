/*
 * Checks the styled menu: finding a line by typed letters, scrolling, the mark of the chosen line,
 * and where a picker's menu opens. The search is tested first as a plain function and then through
 * key presses in open menus, where a match may lie in a submenu that has to open. Those tests use
 * real popups and real time, so events are drained after a popup or key press before the state is
 * read.
 */
#include "window/design/StyledMenu.h"

#include "core/TranslationLanguageCatalog.h"
#include "support/TestSupport.h"
#include "window/LanguageMenuPresenter.h"
#include "window/LanguagePicker.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// A menu of languages like the pickers', with most of them in "Other Languages".
struct LanguagesMenu {
    LanguagesMenu() {
        for (const char* name : {"English", "Spanish", "Catalan"}) menu.addAction(name);
        menu.actions().at(1)->setCheckable(true);
        menu.actions().at(1)->setChecked(true);
        others = menu.addMenu(QStringLiteral("Other Languages"));
        for (const char* name : {"Basque", "Esperanto", "Galician", "Swedish", "Ukrainian"}) others->addAction(name);
        others->actions().at(3)->setEnabled(false); // Swedish, refused while swapping is not allowed
    }
    StyledMenu menu;
    // Created by menu.addMenu, so the menu owns it.
    QMenu* others;
};

TEST(StyledMenuTest, TypedLettersFindTheFirstLineStartingWithThem) {
    LanguagesMenu languages;
    struct Case {
        const char* typed;
        const char* found; // empty: none
    };
    // The menu's own lines come before the submenu's, so "e" gives English, and "es" goes on to
    // Esperanto because English no longer fits. Case is ignored. "sw" fits just the disabled
    // Swedish and finds nothing, as does an empty search.
    const Case cases[] = {
        {"s", "Spanish"}, {"CA", "Catalan"}, {"e", "English"}, {"es", "Esperanto"},
        {"g", "Galician"}, {"sw", ""}, {"x", ""}, {"", ""},
    };
    for (const Case& c : cases) {
        QAction* found = StyledMenu::find(languages.menu, c.typed);
        // A null result becomes an empty string, which compares equal to the empty name in the
        // table.
        EXPECT_EQ(found ? found->text() : QString(), QString(c.found)) << c.typed;
    }
}

TEST(StyledMenuTest, TypingInTheOpenMenuGoesToTheLanguageEvenInASubmenu) {
    LanguagesMenu languages;
    languages.menu.popup(QPoint(10, 10));
    test::drainEvents();
    QTest::keyClicks(&languages.menu, "ca");
    EXPECT_EQ(languages.menu.activeAction()->text(), "Catalan");
    // Without the pause the letters would add up to "cau", which no line starts with.
    QTest::qWait(1100); // a pause starts a new search
    QTest::keyClicks(&languages.menu, "u");
    test::drainEvents();
    // The outer menu must have the submenu's own line active, and the submenu the language, or the
    // match would not be in view.
    EXPECT_EQ(languages.menu.activeAction(), languages.others->menuAction());
    ASSERT_TRUE(languages.others->isVisible());
    EXPECT_EQ(languages.others->activeAction()->text(), "Ukrainian");
    languages.menu.close();
}

// Letters typed while "Other Languages" is open add to the same search: the submenu must not start
// a search of its own after the first letter.
TEST(StyledMenuTest, TypedLettersAreOneSearchAcrossTheMenuAndItsSubmenu) {
    StyledMenu menu;
    for (const char* name : {"English", "Catalan"}) menu.addAction(name);
    // The parent gives the menu ownership; addMenu alone does not take it for an existing menu.
    auto* others = new StyledMenu(QStringLiteral("Other Languages"), &menu);
    menu.addMenu(others);
    for (const char* name : {"Afrikaans", "English (United States)", "French", "Portuguese", "Romanian", "Sardinian",
                             "Spanish"})
        others->addAction(name);
    struct Case {
        const char* typed;
        const char* found;
    };
    // "spa" is the telling case: "s" opens the submenu at Sardinian, and the next letters must
    // still count from that "s" to reach Spanish. "eng" must stay on the outer English although
    // the submenu has a line with the same start.
    for (const Case& c : {Case{"spa", "Spanish"}, Case{"cat", "Catalan"}, Case{"fre", "French"},
                          Case{"por", "Portuguese"}, Case{"eng", "English"}}) {
        // The same menu opens again with no pause in between, so letters of the previous case must
        // not carry over: "spacat" would find nothing.
        menu.popup(QPoint(10, 10));
        ASSERT_TRUE(test::waitUntil([&] { return menu.isVisible(); }));
        for (const char* letter = c.typed; *letter; ++letter) {
            // Keys go to the popup on top, as from a real keyboard, so once the submenu opens it
            // receives the remaining letters.
            QTest::keyClick(QApplication::activePopupWidget(), *letter);
            test::drainEvents();
        }
        QMenu* shown = others->isVisible() ? others : &menu;
        ASSERT_NE(shown->activeAction(), nullptr) << c.typed;
        EXPECT_EQ(shown->activeAction()->text(), c.found) << c.typed;
        EXPECT_EQ(QApplication::activePopupWidget(), shown) << c.typed;
        menu.close();
        test::drainEvents();
    }
}

TEST(StyledMenuTest, ALongMenuScrollsInOneColumn) {
    StyledMenu menu;
    for (int line = 0; line < 300; ++line) menu.addAction(QStringLiteral("Language %1").arg(line));
    // Without this style hint QMenu lays out lines that do not fit the screen in further columns.
    EXPECT_TRUE(menu.style()->styleHint(QStyle::SH_Menu_Scrollable, nullptr, &menu));
    menu.popup(QPoint(0, 0));
    test::drainEvents();
    const int column = menu.actionGeometry(menu.actions().first()).x();
    for (QAction* action : menu.actions()) EXPECT_EQ(menu.actionGeometry(action).x(), column);
    EXPECT_LE(menu.height(), menu.screen()->availableGeometry().height());
    menu.close();
}

TEST(StyledMenuTest, OnlyTheChosenLineShowsAMarkAndNoLineABox) {
    StyledMenu menu;
    QAction* chosen = menu.addAction(QStringLiteral("Spanish"));
    chosen->setCheckable(true);
    chosen->setChecked(true);
    QAction* other = menu.addAction(QStringLiteral("English"));
    // Checkable but not checked: the state for which a style may draw an empty box.
    other->setCheckable(true);
    menu.popup(QPoint(0, 0));
    test::drainEvents();
    const QImage image = menu.grab().toImage();
    const auto marks = [&](QAction* action) {
        // The mark's column: the line's start, before its text.
        const QRect line = menu.actionGeometry(action);
        // The line's background is sampled near its right end, clear of mark and text, so the
        // count works with any menu colour.
        const QColor surface = image.pixel(line.right() - 3, line.center().y());
        int count = 0;
        // The 2 px inset keeps the line's own edges out of the count.
        for (int y = line.top() + 2; y < line.bottom() - 1; ++y)
            for (int x = line.left() + 2; x < line.left() + 24; ++x)
                if (QColor(image.pixel(x, y)) != surface) ++count;
        return count;
    };
    EXPECT_GT(marks(chosen), 0);
    EXPECT_EQ(marks(other), 0) << "no empty box beside an unchosen line";
    menu.close();
}

// Offers English and Spanish and calls every pair installed. Both coroutines finish without
// suspending, so the catalog depends on no language service.
class NoLanguages final : public LanguageAvailability {
public:
    QCoro::Task<QStringList> supportedLanguages() override { co_return QStringList{"en", "es"}; }
    QCoro::Task<AvailabilityStatus> status(QString, std::optional<QString>) override {
        co_return AvailabilityStatus::installed;
    }
};

TEST(StyledMenuTest, TheKeyboardsLanguageMenuOpensBelowThePicker) {
    TranslationLanguageCatalog catalog{
        {[] { return std::make_unique<NoLanguages>(); }, [] { return QStringList(); }}};
    QWidget window;
    window.resize(300, 200);
    LanguagePicker picker(LanguagePicker::Side::source, catalog, &window);
    picker.setDirection(TranslationDirection{{"en"}, {"es"}});
    picker.setGeometry(picker.frameFor(QPoint(20, 20), 200));
    window.show();
    test::drainEvents();
    const auto model = picker.menuModel();
    LanguageMenuPresenter::live([] {}).present(LanguageMenuModel::Side::source, model, &picker,
                                               [](const TranslationLanguage&) {}, [] {});
    test::drainEvents();
    // The menu is picked up as the active popup, because the test gets no handle to it from
    // present.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // The picker reaches ringSpace below its label, so that strip is taken off: the menu may cover
    // the strip but not the label.
    const int labelBottom = picker.mapToGlobal(QPoint(0, picker.height() - LanguagePicker::ringSpace)).y();
    EXPECT_GE(menu->geometry().top(), labelBottom) << "the menu leaves its label in view";
    menu->close();
}

} // namespace
} // namespace tolvane
