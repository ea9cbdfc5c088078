// The source and result views scroll by whole lines: after a paste or a swap (the host replaces the
// text, the caret goes to its end) and after any scroll, the first visible line is a whole one, and
// a view with more text below fades its bottom.
#include "window/ResultTextView.h"
#include "window/TranslationSourceEditor.h"
#include "window/TranslationTextView.h"
#include "window/design/TolvanePalette.h"

#include "support/TestSupport.h"

#include <QScrollBar>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

const QString longText = QStringLiteral(
    "The library opens at nine. Bring the book you borrowed last week, and ask at the desk about the reading "
    "group that meets on Thursdays in the room upstairs, where the windows look out over the river and the "
    "old bridge. Coffee is served after the first hour, and newcomers are always welcome to join in.");

// Whole lines at the top. With more text below, the source's viewport holds whole lines only; the
// result's fills its view, and its scroll range ends on a whole line.
void expectWholeLines(const QTextEdit& view, int lineHeight, const char* name) {
    const QScrollBar* bar = view.verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0) << name << ": the text must be longer than the view";
    EXPECT_EQ(bar->value() % lineHeight, 0) << name << ": scrolled to " << bar->value();
    if (qobject_cast<const ResultTextView*>(&view))
        EXPECT_EQ(bar->maximum() % lineHeight, 0) << name << ": a range of " << bar->maximum();
    else
        EXPECT_EQ(view.viewport()->height() % lineHeight, 0)
            << name << ": viewport " << view.viewport()->height();
}

TEST(WholeLineScrollingTest, TheSourceShowsWholeLinesAfterAReplacedTextAndAnyScroll) {
    TranslationSourceEditor editor;
    editor.resize(300, 97); // room for four lines and a bit
    editor.show();
    auto* view = editor.textView();
    const int line = 22;
    for (int height : {97, 103, 120}) {
        editor.resize(300, height);
        editor.setText(longText + QString::number(height)); // as after a paste or a swap
        test::drainEvents();
        EXPECT_EQ(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum())
            << "the caret at the end stays in view";
        expectWholeLines(*view, line, "replaced");
    }
    view->verticalScrollBar()->setValue(31);
    test::drainEvents();
    expectWholeLines(*view, line, "dragged");
    view->grab().save(test::outputDirectory() + QStringLiteral("/whole-lines-source.png"));
}

// The result is read, not written: it shows all the height it is given, the top of the next line
// under the fade, and still comes to rest on whole lines, also at the end of the text.
TEST(WholeLineScrollingTest, TheResultFillsItsHeightRestsOnWholeLinesAndFadesWhileMoreLiesBelow) {
    ManualClock clock;
    ResultTextView view(nullptr, clock);
    view.resize(300, 90);
    view.show();
    view.render(longText, false, false);
    test::drainEvents();
    const int line = static_cast<int>(view.textStyle().lineHeight());
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
    expectWholeLines(view, line, "rendered");
    EXPECT_GE(view.viewport()->height(), view.height() - line / 2)
        << "the room below the last whole line shows";

    const QImage top = view.grab().toImage();
    const QColor panel = TolvanePalette::color(TolvanePalette::Token::panel);
    const QPoint bottomLeft(1, view.viewport()->geometry().bottom() - 1);
    // The last visible line fades into the panel's colour.
    EXPECT_LT(std::abs(top.pixelColor(bottomLeft).lightness() - panel.lightness()), 40);

    view.verticalScrollBar()->setValue(line + 5);
    test::drainEvents();
    expectWholeLines(view, line, "scrolled");
    view.grab().save(test::outputDirectory() + QStringLiteral("/whole-lines-result.png"));
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    test::drainEvents();
    expectWholeLines(view, line, "at the end");
    view.grab().save(test::outputDirectory() + QStringLiteral("/whole-lines-result-end.png"));
}

} // namespace
