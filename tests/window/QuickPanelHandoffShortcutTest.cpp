/*
 * Sends key events to a focused source editor in a small active window and counts how often the
 * hand-off callback runs. A competing action sits on the same key, so the tests can tell who took
 * a press: the counter, the action's signal or the editor's text. The window must be active and
 * the editor focused before a key is sent, since Qt matches shortcuts against the active window.
 */
#include "window/QuickPanelHandoffShortcut.h"

#include "window/TranslationSourceEditor.h"

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

// The Quick Panel in miniature: an editor, a button shortcut on Ctrl+Return (as the preparation
// guidance has) and the hand-off key.
class QuickPanelHandoffShortcutTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&panel);
        editor = new TranslationSourceEditor;
        layout->addWidget(editor);
        shortcut = new QuickPanelHandoffShortcut(&panel, [this] { ++handoffs; });
        buttonShortcut = new QAction(&panel);
        buttonShortcut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
        panel.addAction(buttonShortcut);
        panel.show();
        QApplication::setActiveWindow(&panel);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
        editor->textView()->setFocus();
    }

    // Owns the editor through its layout and the action as its parent, so neither pointer is
    // deleted here.
    QWidget panel;
    TranslationSourceEditor* editor = nullptr;
    QuickPanelHandoffShortcut* shortcut = nullptr;
    QAction* buttonShortcut = nullptr;
    int handoffs = 0;
};

TEST_F(QuickPanelHandoffShortcutTest, CtrlReturnAndCtrlEnterHandOffAndNothingElseSeesThem) {
    QSignalSpy button(buttonShortcut, &QAction::triggered);
    QTest::keyClick(editor->textView(), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(editor->textView(), Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    // A held key hands off again: the view refuses what it must.
    QTest::keyPress(editor->textView(), Qt::Key_Return, Qt::ControlModifier);
    // The first true means a press and the last one marks it as auto-repeat, with no release since
    // the press above. Two clicks, that press and this repeat make the four hand-offs.
    QTest::simulateEvent(editor->textView(), true, Qt::Key_Return, Qt::ControlModifier, {}, true);
    EXPECT_EQ(handoffs, 4);
    EXPECT_EQ(button.count(), 0);
    EXPECT_EQ(editor->textView()->toPlainText(), "") << "no line break reached the editor";
}

TEST_F(QuickPanelHandoffShortcutTest, OtherModifiersReachTheEditor) {
    for (Qt::KeyboardModifiers modifiers :
         {Qt::ControlModifier | Qt::ShiftModifier, Qt::ControlModifier | Qt::AltModifier,
          Qt::KeyboardModifiers(Qt::ShiftModifier)})
        QTest::keyClick(editor->textView(), Qt::Key_Return, modifiers);
    EXPECT_EQ(handoffs, 0);
}

TEST_F(QuickPanelHandoffShortcutTest, AnotherActiveWindowKeepsItsKeys) {
    QWidget mainWindow;
    auto* field = new TranslationSourceEditor(&mainWindow);
    mainWindow.show();
    QApplication::setActiveWindow(&mainWindow);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    // The panel is still shown and its shortcut still exists; only the active window differs from
    // the other tests.
    QTest::keyClick(field->textView(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(handoffs, 0);
}

} // namespace
