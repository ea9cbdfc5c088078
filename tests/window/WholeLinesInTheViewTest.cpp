// In the translation view itself, after a paste and after a swap: both views show whole lines at the
// top, in the main window and the Quick Panel alike.
#include "TranslationViewFixture.h"

#include "window/ResultTextView.h"
#include "window/SourceTranslationSection.h"
#include "window/TargetTranslationSection.h"
#include "window/TranslationResult.h"
#include "window/TranslationSourceEditor.h"
#include "window/TranslationTextView.h"

#include <QScrollBar>

namespace tolvane::test {
namespace {

class WholeLinesInTheViewTest : public TranslationViewFixture {
protected:
    QTextEdit* source() const { return view->sourceSection()->editor()->textView(); }
    QTextEdit* result() const { return view->targetSection()->result()->finalText(); }

    // The source cuts its viewport to whole lines; the result shows all its height and ends its
    // scroll range on a whole line instead.
    void expectWholeLines(const QTextEdit* text, int line, const std::string& name) {
        const QScrollBar* bar = text->verticalScrollBar();
        EXPECT_GT(bar->maximum(), 0) << name << ": the text is longer than the view";
        EXPECT_EQ(bar->value() % line, 0) << name << ": scrolled to " << bar->value();
        if (text == result())
            EXPECT_EQ(bar->maximum() % line, 0) << name << ": a range of " << bar->maximum();
        else
            EXPECT_EQ(text->viewport()->height() % line, 0)
                << name << ": a viewport of " << text->viewport()->height();
    }
};

TEST_F(WholeLinesInTheViewTest, AfterAPasteAndASwapBothViewsStartWithAWholeLine) {
    const QString longText = QStringLiteral(
        "The library opens at nine tomorrow. Bring the book you borrowed last week, and ask at the desk about "
        "the reading group that meets on Thursdays in the room upstairs, where the windows look out over the "
        "river. Coffee is served after the first hour, and newcomers are always welcome to join in. The group "
        "reads one novel a month and meets again on the first Thursday of the next month to talk it over.");
    for (const bool isQuickPanel : {false, true}) {
        const std::string surface = isQuickPanel ? "quick panel" : "main window";
        makeView(isQuickPanel, TranslationDirection(TranslationLanguage{"en"}, TranslationLanguage{"es"}));
        model().editSource(longText, TranslationInputOrigin::paste, false);
        advance(availabilityDelay);
        advance(translationDelay);
        expectWholeLines(source(), 22, surface + " source after a paste");
        const int resultLine = static_cast<int>(static_cast<ResultTextView*>(result())->textStyle().lineHeight());
        expectWholeLines(result(), resultLine, surface + " result after a paste");
        if (isQuickPanel) {
            // The Quick Panel's result section is 150 high: less the inset above the picker (24),
            // the picker (16), the spacing (16) and the bar's room (32), 62 px show the text.
            const QWidget* area = view->targetSection()->result();
            EXPECT_EQ(area->height(), 62);
            EXPECT_GE(result()->viewport()->height(), area->height() - 2) << "the whole area shows text";
        }
        const QString name = isQuickPanel ? "quick-panel" : "main";
        view->grab().save(outputDirectory() + QStringLiteral("/whole-lines-%1-after-paste.png").arg(name));

        ASSERT_TRUE(model().swapLanguages());
        advance(availabilityDelay);
        advance(translationDelay);
        expectWholeLines(source(), 22, surface + " source after a swap");
        expectWholeLines(result(), resultLine, surface + " result after a swap");
        view->grab().save(outputDirectory() + QStringLiteral("/whole-lines-%1-after-swap.png").arg(name));
    }
}

} // namespace
} // namespace tolvane::test
