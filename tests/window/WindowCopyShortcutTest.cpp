/*
 * Sends real key events to a small window and checks who gets Ctrl+C. There are three possible
 * takers: the shortcut under test, the menu action, and the text view's own copy. Signal spies
 * tell the first two apart. The shortcut writes to a clipboard in memory while the system
 * clipboard holds a known text, so a copy made by the text view would show up there.
 */
#include "window/WindowCopyShortcut.h"

#include "window/ResultTextView.h"
#include "window/TranslationSourceEditor.h"

#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

// A translation window in miniature: editor, result, a button, a Ctrl+C menu action and the
// copy shortcut writing to a clipboard in memory.
class CopyFixture : public ::testing::Test {
protected:
    // The layout hands the widgets to the window, which deletes them. A fatal failure here skips
    // the test body.
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        editor = new TranslationSourceEditor;
        result = new ResultTextView;
        button = new QPushButton(QStringLiteral("Save"));
        layout->addWidget(editor);
        layout->addWidget(result);
        layout->addWidget(button);
        shortcut = new WindowCopyShortcut(&window, memory.clipboard());
        menuCopy = new QAction(QStringLiteral("Copy"), &window);
        menuCopy->setShortcut(QKeySequence::Copy);
        window.addAction(menuCopy);
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        // Focus and window shortcuts work only in an active window, so no key may be sent before
        // this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        editor->setText(QStringLiteral("Good morning"));
        result->render(QStringLiteral("Buenos días"), false, false);
        QGuiApplication::clipboard()->setText(QStringLiteral("the user's clipboard"));
    }

    // Focus moves first, so the widget that receives the key is also the window's focus widget, as
    // with a real key press.
    void press(QWidget* focused, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key_C, modifiers);
    }

    // Declared before the window and so destroyed after it: the clipboard outlives whatever the
    // window still owns.
    MemoryClipboard memory;
    QWidget window;
    TranslationSourceEditor* editor = nullptr;
    ResultTextView* result = nullptr;
    QPushButton* button = nullptr;
    WindowCopyShortcut* shortcut = nullptr;
    QAction* menuCopy = nullptr;
};

// Positions 0 to 6 select "Buenos" out of "Buenos días", so copying the whole result would give a
// different text.
TEST_F(CopyFixture, ASelectionIsCopiedAloneAsPlainText) {
    QSignalSpy copied(shortcut, &WindowCopyShortcut::selectionCopied);
    QSignalSpy whole(shortcut, &WindowCopyShortcut::copyWholeResult);
    QSignalSpy menu(menuCopy, &QAction::triggered);
    QTextCursor cursor = result->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    result->setTextCursor(cursor);

    press(result);
    EXPECT_EQ(memory.content, QStringLiteral("Buenos"));
    EXPECT_EQ(copied.count(), 1);
    EXPECT_EQ(whole.count(), 0);
    EXPECT_EQ(menu.count(), 0); // the key never reached the menu
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the user's clipboard"));
}

// The counts add up over the presses. The shortcut only emits a signal here; zero writes show that
// copying the whole translation is left to the receiver.
TEST_F(CopyFixture, WithoutASelectionTheWholeTranslationIsAskedFor) {
    QSignalSpy whole(shortcut, &WindowCopyShortcut::copyWholeResult);
    press(editor->textView());
    EXPECT_EQ(whole.count(), 1);
    press(button);
    EXPECT_EQ(whole.count(), 2);
    press(editor->textView(), Qt::ControlModifier | Qt::KeypadModifier); // keypad flag does not matter
    EXPECT_EQ(whole.count(), 3);
    EXPECT_EQ(memory.writes, 0);
}

TEST_F(CopyFixture, ARefusedClipboardIsAFailureNotACopy) {
    memory.refusesWrites = true;
    QSignalSpy copied(shortcut, &WindowCopyShortcut::selectionCopied);
    QSignalSpy failed(shortcut, &WindowCopyShortcut::selectionFailed);
    // The selection is "Good morning", which differs from the text SetUp put on the system
    // clipboard, so a copy by the view itself could not go unnoticed.
    editor->textView()->selectAll();
    press(editor->textView());
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(copied.count(), 0);
    // Consumed all the same: the text view's own copy did not run.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the user's clipboard"));
}

// The last entry in the list is no modifier at all, a plain C.
TEST_F(CopyFixture, OtherModifiersAndOtherWindowsAreLeftAlone) {
    QSignalSpy whole(shortcut, &WindowCopyShortcut::copyWholeResult);
    QSignalSpy copied(shortcut, &WindowCopyShortcut::selectionCopied);
    for (Qt::KeyboardModifiers modifiers :
         {Qt::ControlModifier | Qt::ShiftModifier, Qt::ControlModifier | Qt::AltModifier,
          Qt::ControlModifier | Qt::MetaModifier, Qt::KeyboardModifiers()})
        press(editor->textView(), modifiers);
    EXPECT_EQ(whole.count(), 0);

    QWidget settings;
    // The same type as the main editor, so only the window it sits in differs.
    auto* field = new TranslationSourceEditor(&settings);
    settings.show();
    settings.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&settings));
    press(field->textView());
    EXPECT_EQ(whole.count(), 0);
    EXPECT_EQ(copied.count(), 0);
}

TEST_F(CopyFixture, AReleasedShortcutNoLongerInterceptsTheKey) {
    QSignalSpy menu(menuCopy, &QAction::triggered);
    delete shortcut;
    // A text view claims Ctrl+C for its own copy before menu shortcuts see it. The button does
    // not, so once the shortcut is gone the key can reach the menu action.
    press(button);
    EXPECT_EQ(menu.count(), 1);
    EXPECT_EQ(memory.writes, 0);
}

} // namespace
