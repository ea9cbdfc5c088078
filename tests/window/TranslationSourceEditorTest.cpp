/*
 * Drives a real source editor with simulated keys, clipboard, drag and input-method events, and
 * compares the signals it emits with what its view and document hold. The fixture puts the editor
 * and a button in an active window and records edits, selection changes and focus changes in
 * lists. Edits are expected as soon as the input has been handled, whereas selection and focus
 * reports arrive on a later turn of the event loop, so those tests drain events before they look.
 * Text set by the host takes another path: it changes the document without adding to the recorded
 * edits.
 */
#include "window/TranslationSourceEditor.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

using namespace tolvane;
using Origin = TranslationInputOrigin;

namespace {

struct Edit {
    QString text;
    Origin origin;
    bool composing;
    // Compares text, origin and composing flag together, so an expected list of edits also fixes
    // how many reports came and in what order.
    bool operator==(const Edit&) const = default;
};

// GoogleTest finds this operator by the argument's type and uses it to print an Edit when a
// comparison fails; the origin appears as its number.
std::ostream& operator<<(std::ostream& out, const Edit& edit) {
    return out << '"' << edit.text.toStdString() << "\" origin " << static_cast<int>(edit.origin)
               << " composing " << edit.composing;
}

// An editor and a button in an active window, with every edit recorded.
class EditorFixture : public ::testing::Test {
protected:
    // A widget gets keyboard focus only in an active window, so the window is shown and activated
    // before the view is focused. The fatal assertion keeps the test body from running if
    // activation fails.
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        // Adding the editor and the button to the layout makes them children of the window, which
        // deletes them; the fixture's pointers only borrow them.
        editor = new TranslationSourceEditor;
        button = new QPushButton(QStringLiteral("Replace"));
        layout->addWidget(editor);
        layout->addWidget(button);
        window.resize(400, 200);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        view()->setFocus();
        QObject::connect(editor, &TranslationSourceEditor::edited,
                         [this](const QString& text, Origin origin, bool composing) {
                             edits.append({text, origin, composing});
                         });
        QObject::connect(editor, &TranslationSourceEditor::selectionPresenceChanged,
                         [this](bool has) { selections.append(has); });
        QObject::connect(editor, &TranslationSourceEditor::focusChanged,
                         [this](bool has) { focus.append(has); });
        // Focus reports come late, so the one caused by focusing the view above may arrive only
        // now. Draining and then clearing lets a test start from an empty focus list.
        test::drainEvents();
        focus.clear();
    }

    TranslationTextView* view() const { return editor->textView(); }

    // The clipboard takes ownership of the data, so callers pass a fresh heap object and must not
    // delete it or use it afterwards.
    void pasteByKey(QMimeData* data) {
        QGuiApplication::clipboard()->setMimeData(data);
        QTest::keyClick(view(), Qt::Key_V, Qt::ControlModifier);
    }

    // The preedit is the marked text still being composed and the commit is the text to insert for
    // good. A null commit leaves the event without one, so a call with a preedit alone is a
    // composition step.
    void inputMethod(const QString& preedit, const QString& commit = QString()) {
        QInputMethodEvent event(preedit, {});
        if (!commit.isNull()) event.setCommitString(commit);
        QCoreApplication::sendEvent(view(), &event);
    }

    QWidget window;
    TranslationSourceEditor* editor = nullptr;
    QPushButton* button = nullptr;
    QList<Edit> edits;
    QList<bool> selections;
    QList<bool> focus;
};

TEST_F(EditorFixture, TypingReportsOnceAsTyping) {
    QTest::keyClick(view(), Qt::Key_H);
    EXPECT_EQ(edits, QList<Edit>({{QStringLiteral("h"), Origin::typing, false}}));
    QTest::keyClick(view(), Qt::Key_Backspace);
    EXPECT_EQ(edits.size(), 2);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(edits.last(), (Edit{QString(), Origin::typing, false}));
}

TEST_F(EditorFixture, PastingReportsAsPasteAndTakesOnlyPlainText) {
    // The clipboard offers both forms, so the plain words in the report do not by themselves show
    // that the bold was dropped; the look into the document's HTML does.
    auto* rich = new QMimeData;
    rich->setHtml(QStringLiteral("<b>Bold</b> words"));
    rich->setText(QStringLiteral("Bold words"));
    pasteByKey(rich);
    EXPECT_EQ(edits, QList<Edit>({{QStringLiteral("Bold words"), Origin::paste, false}}));
    EXPECT_FALSE(view()->toHtml().contains(QLatin1String("font-weight:700")));

    pasteByKey(new QMimeData); // an empty clipboard changes nothing and says nothing
    EXPECT_EQ(edits.size(), 1);

    // The leading line break puts the pasted words in a block of their own, so the last block
    // checked below is one that the paste created.
    auto* lines = new QMimeData;
    lines->setText(QStringLiteral("\nsecond line"));
    pasteByKey(lines);
    EXPECT_EQ(edits.last(), (Edit{QStringLiteral("Bold words\nsecond line"), Origin::paste, false}));
    // Pasted lines keep the editor's line height.
    EXPECT_EQ(view()->document()->lastBlock().blockFormat().lineHeight(), 22);
}

// The editor keeps the text beside its document rather than copying it out on every key: after
// every kind of change, what it reports is what the document itself holds.
TEST_F(EditorFixture, EveryChangeReportsTheDocumentsOwnText) {
    const auto paste = [this](const QString& text) {
        auto* data = new QMimeData;
        data->setText(text);
        pasteByKey(data);
    };
    // Selects from position 5 to the end of the word there, which may be only part of it: in
    // "one", a line break, "two", position 5 falls after the t, and "wo" is selected.
    const auto selectWord = [this] {
        QTextCursor cursor = view()->textCursor();
        cursor.setPosition(5);
        cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        view()->setTextCursor(cursor);
    };
    struct Step {
        const char* name;
        std::function<void()> run;
    };
    // The steps run in order on one document, and later ones build on earlier ones: redo needs the
    // undo before it, and the replaced word needs the text pasted first.
    const Step steps[] = {
        {"paste of line ends of every kind and a no-break space",
         [&] { paste(QStringLiteral("one\r\ntwo\u2029three\u2028four\u00A0five\n\nsix")); }},
        {"typing at the end", [&] { QTest::keyClicks(view(), QStringLiteral(" seven")); }},
        {"a longer paste, then a key once the view has had time to itself",
         [&] {
             // Nine characters repeated 30 times make a paste of 270. Processing events before the
             // full stop gives work the view put off until the next turn a chance to run, so the
             // key meets the state it leaves behind.
             paste(QStringLiteral(" and more").repeated(30));
             QCoreApplication::processEvents();
             QTest::keyClick(view(), Qt::Key_Period);
         }},
        {"a word replaced in the middle",
         [&] {
             selectWord();
             QTest::keyClicks(view(), QStringLiteral("TWO"));
         }},
        {"undo", [&] { QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier); }},
        {"redo", [&] { QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"a line break typed in the middle",
         [&] {
             view()->moveCursor(QTextCursor::Start);
             QTest::keyClick(view(), Qt::Key_Return);
         }},
        {"a paste over a selection",
         [&] {
             selectWord();
             paste(QStringLiteral("a\nb"));
         }},
        {"the host's text, then a key",
         [&] {
             // Setting the host's text reports no edit, so a key has to follow before the last
             // recorded edit can match the document again.
             editor->setText(QStringLiteral("from the host\nsecond"));
             QTest::keyClick(view(), Qt::Key_X);
         }},
        {"everything deleted",
         [&] {
             view()->selectAll();
             QTest::keyClick(view(), Qt::Key_Delete);
         }},
    };
    // Both the reported text and the view's own copy are compared with a fresh read of the
    // document. A step that changed the document silently would fail too, because the last edit
    // would still hold the older text.
    for (const Step& step : steps) {
        step.run();
        ASSERT_FALSE(edits.isEmpty()) << step.name;
        EXPECT_EQ(edits.last().text, view()->toPlainText()) << step.name;
        EXPECT_EQ(view()->currentText(), view()->toPlainText()) << step.name;
    }
}

TEST_F(EditorFixture, ADropCountsAsTyping) {
    // Unlike the clipboard, drag events only borrow their data, so it can live on the stack as
    // long as it outlasts the drop.
    QMimeData data;
    data.setText(QStringLiteral("dropped"));
    // Qt delivers drags to the viewport of a scrolling view, and a drop is preceded by an enter
    // and a move, so the three are sent there in that order.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view()->viewport(), &enter);
    QDragMoveEvent move(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view()->viewport(), &move);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view()->viewport(), &drop);
    EXPECT_EQ(edits, QList<Edit>({{QStringLiteral("dropped"), Origin::typing, false}}));
}

TEST_F(EditorFixture, AnInputMethodCompositionIsReportedWithItsMarkedText) {
    // The recorded keystrokes are cleared so that the counts below cover the composition alone.
    QTest::keyClicks(view(), QStringLiteral("a "));
    edits.clear();
    inputMethod(QStringLiteral("ka"));
    // The document holds only "a " at this point; the marked "ka" is joined to it in the report,
    // which is flagged as composing.
    EXPECT_EQ(edits, QList<Edit>({{QStringLiteral("a ka"), Origin::typing, true}}));
    inputMethod(QStringLiteral("ka")); // a step that changes nothing says nothing
    EXPECT_EQ(edits.size(), 1);

    // The host's text waits while the composition is open.
    editor->setText(QStringLiteral("replaced"));
    EXPECT_EQ(view()->currentText(), QStringLiteral("a ka"));

    // An empty preedit with a commit string ends the composition: one more edit arrives, with the
    // flag off and the user's text rather than the host's. After that the host's text is accepted.
    inputMethod(QString(), QStringLiteral("か"));
    EXPECT_EQ(edits.last(), (Edit{QStringLiteral("a か"), Origin::typing, false}));
    EXPECT_EQ(edits.size(), 2);
    editor->setText(QStringLiteral("replaced"));
    EXPECT_EQ(view()->toPlainText(), QStringLiteral("replaced"));
}

TEST_F(EditorFixture, TheHostsTextReplacesOnlyWhatDiffers) {
    QTest::keyClicks(view(), QStringLiteral("hello"));
    // Selecting the first character gives the next call something to disturb: replacing the text
    // outright would lose the selection and the undo history.
    view()->moveCursor(QTextCursor::Start);
    view()->moveCursor(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    edits.clear();

    editor->setText(QStringLiteral("hello"));
    EXPECT_TRUE(view()->textCursor().hasSelection());
    EXPECT_TRUE(view()->document()->isUndoAvailable());

    // A text that does differ is put in whole: the cursor lands at its end, position 4 in "hola",
    // the undo history is emptied, and no edit is reported back to the host.
    editor->setText(QStringLiteral("hola"));
    EXPECT_EQ(view()->toPlainText(), QStringLiteral("hola"));
    EXPECT_EQ(view()->textCursor().position(), 4);
    EXPECT_FALSE(view()->document()->isUndoAvailable());
    EXPECT_TRUE(edits.isEmpty());
}

// The same word is given with a single é and then with e and a combining accent, four code units
// against five. The second call must count as no change, so the selection stays and the document
// keeps its first form.
TEST_F(EditorFixture, ATextThatDiffersOnlyInNormalisationIsTheSameText) {
    editor->setText(QStringLiteral("caf\u00e9"));
    view()->selectAll();
    editor->setText(QStringLiteral("cafe\u0301"));
    EXPECT_TRUE(view()->textCursor().hasSelection());
    EXPECT_EQ(view()->toPlainText(), QStringLiteral("caf\u00e9"));
}

// After a long change the view readies room for the next one on the next turn, in the undo history
// too: the user's own undo and redo steps stay as they were, and nothing is reported.
TEST_F(EditorFixture, RoomReadiedAfterALongChangeKeepsTheUsersUndoAndRedo) {
    const auto undo = [this] { QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier); };
    const auto redo = [this] { QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); };
    QTest::keyClicks(view(), QStringLiteral("short"));
    auto* lines = new QMimeData;
    // 500 lines of 22 characters, line breaks included, make a paste of 11,000.
    lines->setText(QStringLiteral("\na line of pasted text").repeated(500));
    pasteByKey(lines);
    const QString pasted = view()->toPlainText();
    const qsizetype reported = edits.size();

    // The deferred work runs here. It must add no report, and the undo after it must take back the
    // whole paste rather than a step of the view's own.
    test::drainEvents();
    EXPECT_EQ(edits.size(), reported);
    undo();
    EXPECT_EQ(view()->toPlainText(), QStringLiteral("short"));

    // Readied again for the short text, with the paste still to redo.
    test::drainEvents();
    redo();
    EXPECT_EQ(view()->toPlainText(), pasted);
    // The first undo removes the paste again and the second removes "short", typed as one undo
    // step. With the undo and redo before them, that makes the four reports counted below.
    undo();
    undo();
    EXPECT_EQ(view()->toPlainText(), QString());
    EXPECT_EQ(edits.size(), reported + 4);
}

// Counts the paints a widget receives.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    // Returning false passes the event on, so the widget still paints while it is being counted.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST_F(EditorFixture, AKeyOverALongTextPaintsOnTheNextTurnAndTheKeysAfterItStillPaint) {
    PaintCounter viewport(view()->viewport());
    auto* lines = new QMimeData;
    // 15,000 lines of 22 characters make 330,000. With all of it selected, the key below replaces
    // the entire text, and draining first keeps paints caused by the paste and the selection out
    // of the count.
    lines->setText(QStringLiteral("a line of pasted text\n").repeated(15000));
    pasteByKey(lines);
    QTest::keyClick(view(), Qt::Key_A, Qt::ControlModifier);
    test::drainEvents();
    const int beforeKey = viewport.paints;

    QTest::keyClick(view(), Qt::Key_X);
    // A paint during this call would mean that the key itself had to wait for it. The paint is
    // expected only once the event loop runs on, which the wait below allows.
    QCoreApplication::sendPostedEvents(); // what the key's own pass of the event loop delivers
    EXPECT_EQ(viewport.paints, beforeKey);
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewport.paints > beforeKey; }));

    // A second key must bring a paint of its own, which shows that putting off the first did not
    // leave the view without updates.
    const int beforeNextKey = viewport.paints;
    QTest::keyClick(view(), Qt::Key_Y);
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewport.paints > beforeNextKey; }));
    EXPECT_EQ(view()->toPlainText(), QStringLiteral("xy"));
}

TEST_F(EditorFixture, TabParksOnTheExitViewWhereReturnAddsNothingAndShiftTabReturns) {
    // The view asks this function whether Tab may reach controls such as buttons. Answering no
    // here makes the result independent of the machine's setting and sends Tab to the exit view.
    view()->fullKeyboardAccess = [] { return false; };
    QTest::keyClicks(view(), QStringLiteral("text"));
    editor->setLeavesOnTab(true);

    QTest::keyClick(view(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), editor->exitView());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(view()->toPlainText(), QStringLiteral("text"));

    // With Control held as well, the key must not count as the way back to the text.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_NE(QApplication::focusWidget(), view());

    // The key before may have moved the focus, so it is put back on the exit view before plain
    // Shift+Tab is tried.
    editor->exitView()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), view());
    EXPECT_EQ(view()->toPlainText(), QStringLiteral("text"));
}

TEST_F(EditorFixture, TabInsertsATabUnlessItLeavesAndThenFollowsKeyboardAccess) {
    QTest::keyClick(view(), Qt::Key_Tab);
    EXPECT_EQ(edits, QList<Edit>({{QStringLiteral("\t"), Origin::typing, false}}));

    editor->setLeavesOnTab(true);
    // With keyboard access answered as on, Tab skips the exit view and goes to the next control,
    // the button.
    view()->fullKeyboardAccess = [] { return true; };
    QTest::keyClick(view(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), button);
}

TEST_F(EditorFixture, SelectionAndFocusAreReportedOnTheNextTurn) {
    QTest::keyClicks(view(), QStringLiteral("hello"));
    // The selection changes twice within one turn, yet only one report is expected, because what
    // is reported is whether there is a selection and not its extent.
    QTest::keyClick(view(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(view(), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_TRUE(selections.isEmpty());
    test::drainEvents();
    EXPECT_EQ(selections, QList<bool>{true});
    QTest::keyClick(view(), Qt::Key_Right);
    test::drainEvents();
    EXPECT_EQ(selections, (QList<bool>{true, false}));

    button->setFocus();
    test::drainEvents();
    EXPECT_EQ(focus, QList<bool>{false});
    // A request for focus also waits for the next turn, so the button still has it straight after
    // the call.
    editor->setFocused(true);
    EXPECT_EQ(QApplication::focusWidget(), button);
    test::drainEvents();
    EXPECT_EQ(QApplication::focusWidget(), view());
    editor->setFocused(false);
    test::drainEvents();
    EXPECT_NE(QApplication::focusWidget(), view());
}

// The editor has no parent and is not shown, so no active window can give its view the focus, and
// the request has to pass without effect.
TEST(TranslationSourceEditorTest, WantingFocusOutsideAWindowDoesNothing) {
    TranslationSourceEditor editor;
    editor.setFocused(true);
    test::drainEvents();
    EXPECT_FALSE(editor.textView()->hasFocus());
}

} // namespace
