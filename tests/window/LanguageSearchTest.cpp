#include "TranslationViewFixture.h"

#include "window/LanguagePicker.h"
#include "window/SourceTranslationSection.h"
#include "window/TargetTranslationSection.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

namespace tolvane::test {
namespace {

// Typing a language's name in an open language menu: a space inside the name continues the
// search instead of ending it or choosing the line under it.
class LanguageSearchTest : public TranslationViewFixture {
protected:
    // Opens the side's menu, types `typed` a key at a time into whichever menu is open, and
    // presses Return.
    void typeInMenu(LanguageMenuModel::Side side, const QString& typed) {
        LanguagePicker* picker = side == LanguageMenuModel::Side::source ? view->sourceSection()->picker()
                                                                         : view->targetSection()->picker();
        picker->openMenu();
        ASSERT_TRUE(waitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
        for (const QChar key : typed) {
            QWidget* menu = QApplication::activePopupWidget();
            ASSERT_NE(menu, nullptr) << "the menu closed before " << QString(key).toStdString();
            QTest::keyClick(menu, key.toLatin1());
            drainEvents();
        }
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
        drainEvents();
    }
};

TEST_F(LanguageSearchTest, ANameWithASpaceIsFoundInEveryLanguageMenu) {
    const TranslationDirection englishSpanish(TranslationLanguage{"en"}, TranslationLanguage{"es"});
    using Side = LanguageMenuModel::Side;
    struct Case {
        bool isQuickPanel;
        Side side;
        const char* typed;
        const char* chosen;
    };
    const Case cases[] = {
        {false, Side::source, "Norwegian B", "nb"},          {false, Side::target, "Norwegian B", "nb"},
        {true, Side::source, "Norwegian B", "nb"},           {true, Side::target, "Norwegian B", "nb"},
        {false, Side::source, "norwegian n", "nn"},          {false, Side::target, "Portuguese (B", "pt-BR"},
        {true, Side::source, "Portuguese (Brazil", "pt-BR"}, {true, Side::target, "Norwegian Nyn", "nn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.isQuickPanel ? "Quick Panel " : "main window ")
                                        << (c.side == Side::source ? "source: " : "target: ") << c.typed);
        makeView(c.isQuickPanel, englishSpanish);
        typeInMenu(c.side, QString::fromLatin1(c.typed));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        const TranslationDirection now = model().direction();
        EXPECT_EQ((c.side == Side::source ? now.source : now.target).rawValue, c.chosen);
    }
}

// A space after a whole name that no longer name goes on from stays part of the search: the line found
// stays highlighted, nothing is chosen, and the search does not start over at the space.
TEST_F(LanguageSearchTest, ASpaceThatContinuesNoNameLeavesTheLineFound) {
    makeView(false, TranslationDirection(TranslationLanguage{"en"}, TranslationLanguage{"es"}));
    typeInMenu(LanguageMenuModel::Side::source, QStringLiteral("Catalan "));
    EXPECT_EQ(model().direction().source.rawValue, "ca");
}

} // namespace
} // namespace tolvane::test
