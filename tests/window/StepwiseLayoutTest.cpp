// A long text is laid out between events, never in one go: a long paste leaves the text below the
// first screenfuls to later steps and shows the caret at its end once they get there, unless the
// reader scrolled meanwhile; a long result is laid out the same way.
#include "window/ResultTextView.h"
#include "window/TranslationSourceEditor.h"
#include "window/TranslationTextView.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

// Some 200,000 characters in paragraphs: far more than a step lays out.
QString longProse() {
    QString text;
    for (int paragraph = 0; text.size() < 200'000; ++paragraph)
        text += QStringLiteral("Paragraph %1 tells of the river, the bridge and the old mill by the water. ")
                    .arg(paragraph)
                    .repeated(6) +
                QStringLiteral("\n\n");
    return text + QStringLiteral("The end.");
}

bool isLaidOut(const QTextEdit& view) {
    return view.document()->lastBlock().layout()->lineCount() > 0;
}

bool showsTheEnd(const QTextEdit& view) {
    const QScrollBar* bar = view.verticalScrollBar();
    return bar->maximum() > 0 && bar->value() == bar->maximum();
}

class StepwiseLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        editor.resize(360, 200);
        editor.show();
        view()->setFocus();
        test::drainEvents();
    }

    TranslationTextView* view() { return editor.textView(); }

    void paste(const QString& text) {
        QApplication::clipboard()->setText(text);
        view()->paste();
    }

    TranslationSourceEditor editor;
};

TEST_F(StepwiseLayoutTest, ALongPasteIsLaidOutInStepsAndThenShowsItsEnd) {
    paste(longProse());
    EXPECT_FALSE(isLaidOut(*view())) << "the paste itself lays out only the first screenfuls";
    EXPECT_EQ(view()->verticalScrollBar()->value(), 0);

    ASSERT_TRUE(test::waitUntil([&] { return isLaidOut(*view()); }));
    test::drainEvents();
    EXPECT_TRUE(showsTheEnd(*view())) << "the caret at the end comes into sight";
    EXPECT_EQ(view()->textCursor().position(), view()->document()->characterCount() - 1);
}

// Qt's key handling brings the caret into sight after every key, which after a paste would lay the
// whole text out at once.
TEST_F(StepwiseLayoutTest, ALongPasteByKeyIsLaidOutInStepsToo) {
    QApplication::clipboard()->setText(longProse());
    QTest::keyClick(view(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(view()->document()->characterCount(), longProse().size() + 1);
    EXPECT_FALSE(isLaidOut(*view()));
    ASSERT_TRUE(test::waitUntil([&] { return isLaidOut(*view()); }));
    test::drainEvents();
    EXPECT_TRUE(showsTheEnd(*view()));
}

TEST_F(StepwiseLayoutTest, AShortPasteShowsItsEndAtOnce) {
    paste(QStringLiteral("A line of text.\n").repeated(40));
    EXPECT_TRUE(showsTheEnd(*view()));
}

TEST_F(StepwiseLayoutTest, ScrollingDuringTheLayoutKeepsTheReaderWhereTheyScrolled) {
    paste(longProse());
    QCoreApplication::processEvents(); // the scroll bar takes in the first screenfuls
    ASSERT_FALSE(isLaidOut(*view()));
    view()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    const int scrolled = view()->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);

    ASSERT_TRUE(test::waitUntil([&] { return isLaidOut(*view()); }));
    test::drainEvents();
    EXPECT_EQ(view()->verticalScrollBar()->value(), scrolled);
}

TEST_F(StepwiseLayoutTest, TheHostsLongTextIsLaidOutInStepsToo) {
    editor.setText(longProse());
    EXPECT_FALSE(isLaidOut(*view()));
    ASSERT_TRUE(test::waitUntil([&] { return isLaidOut(*view()); }));
    test::drainEvents();
    EXPECT_TRUE(showsTheEnd(*view()));
}

TEST(StepwiseResultLayoutTest, ALongResultIsLaidOutInStepsFromItsTop) {
    ResultTextView view;
    view.resize(360, 200);
    view.show();
    test::drainEvents();
    view.render(longProse(), false, false);
    EXPECT_FALSE(isLaidOut(view));
    ASSERT_TRUE(test::waitUntil([&] { return isLaidOut(view); }));
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
    EXPECT_GT(view.verticalScrollBar()->maximum(), 0);
}

// Only the end changes when a result turns pending (the loading dots) or back: the text laid out
// stays laid out, instead of being laid out anew from its top.
TEST(StepwiseResultLayoutTest, ALaidOutResultTurningPendingKeepsItsLayout) {
    ResultTextView view;
    view.resize(360, 200);
    view.show();
    test::drainEvents();
    const QString text = longProse();
    view.render(text, false, false);
    ASSERT_TRUE(test::waitUntil([&] { return isLaidOut(view); }));
    view.render(text, true, false);
    EXPECT_TRUE(isLaidOut(view));
    EXPECT_TRUE(view.hasIndicator());
    view.render(text, false, false);
    EXPECT_TRUE(isLaidOut(view));
}

} // namespace
