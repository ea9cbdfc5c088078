#include "TranslationViewFixture.h"
#include "support/AccessibleReading.h"

#include "window/NativeWindowControls.h"
#include "window/ResultTextView.h"
#include "window/SourceTranslationSection.h"
#include "window/TargetTranslationSection.h"
#include "window/TranslationDivider.h"
#include "window/TranslationFocusOrder.h"
#include "window/TranslationHeader.h"
#include "window/TranslationResult.h"
#include "window/TranslationSourceEditor.h"
#include "window/design/ActionIconButton.h"
#include "window/design/TolvaneFocusRing.h"
#include "window/design/HoverIconButton.h"
#include "window/sidebar/TranslationSidebar.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace tolvane::test {
namespace {

class KeyboardFocusTest : public TranslationViewFixture {
protected:
    TranslationTextView* editor() { return view->sourceSection()->editor()->textView(); }

    void translate(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        editor()->setFocus(Qt::MouseFocusReason);
        editor()->paste();
        advance(100ms);
        advance(200ms);
        ASSERT_EQ(view->targetSection()->result()->currentFace(), TranslationResult::Face::result);
    }

    QString focusedName() {
        QWidget* focused = QApplication::focusWidget();
        return focused ? readAccessible(focused).name : QStringLiteral("(nothing)");
    }

    // The names met pressing `key` `count` times from where the focus is.
    QStringList walk(Qt::Key key, Qt::KeyboardModifiers modifiers, int count) {
        QStringList names;
        for (int step = 0; step < count; ++step) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            drainEvents();
            names << focusedName();
        }
        return names;
    }
};

TEST_F(KeyboardFocusTest, CtrlTabLeavesTheEditorAndTabWalksTheViewInReadingOrder) {
    makeView(false, TranslationDirection(TranslationLanguage{"en"}, TranslationLanguage{"es"}));
    translate("Hello");
    ASSERT_TRUE(editor()->hasFocus());

    QTest::keyClick(editor(), Qt::Key_Tab);
    EXPECT_TRUE(editor()->hasFocus()) << "Tab belongs to the text";
    EXPECT_TRUE(editor()->toPlainText().endsWith('\t'));
    QTest::keyClick(editor(), Qt::Key_Backspace);
    advance(500ms);
    advance(300ms);

    QTest::keyClick(editor(), Qt::Key_Tab, Qt::ControlModifier);
    drainEvents();
    EXPECT_EQ(focusedName(), "Swap languages");
    const QStringList expected{
        "Target language", "Translation result", "Save translation", "Copy full translation",
        "Close",           "Minimize",           "Maximize",         "Show sidebar",
        "Favorite English → Spanish", "Source language", "Source text"};
    EXPECT_EQ(walk(Qt::Key_Tab, Qt::NoModifier, int(expected.size())), expected);

    // Backwards from the editor, by Shift+Tab and by Ctrl+Shift+Tab.
    editor()->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(walk(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 2),
              QStringList({"Source language", "Favorite English → Spanish"}));
    EXPECT_EQ(walk(Qt::Key_Backtab, Qt::ShiftModifier, 1), QStringList({"Show sidebar"}));
}

TEST_F(KeyboardFocusTest, EveryStopShowsTheRingOnlyWhileFocusCameFromTheKeyboard) {
    makeView(false, TranslationDirection(TranslationLanguage{"en"}, TranslationLanguage{"es"}));
    library.toggleFavorite(TranslationDirection(TranslationLanguage{"en"}, TranslationLanguage{"es"}));
    translate("Hello");
    view->targetSection()->saveButton()->click();
    model().toggleSidebar();
    drainEvents();

    const QList<QWidget*> stops = TranslationFocusOrder::stops(*view);
    ASSERT_GE(stops.size(), 17);
    for (QWidget* stop : stops) {
        SCOPED_TRACE(readAccessible(stop).name.toStdString());
        // The editor marks its focus with its caret.
        if (stop == editor()) continue;
        EXPECT_FALSE(readAccessible(stop).name.isEmpty()) << "every stop has a name";
        stop->setFocus(Qt::TabFocusReason);
        TolvaneFocusRing::noteKeyboardMove(*stop);
        ASSERT_TRUE(TolvaneFocusRing::isShown(*stop));
        const QImage ringed = stop->grab().toImage();
        // A press anywhere in the window hides the ring.
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(600, 350));
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(600, 350));
        ASSERT_TRUE(stop->hasFocus());
        EXPECT_FALSE(TolvaneFocusRing::isShown(*stop));
        EXPECT_NE(ringed, stop->grab().toImage()) << "the ring changes what the control looks like";
    }
}

TEST_F(KeyboardFocusTest, WindowButtonsAndSaveNameThemselvesAndTheirKeys) {
    makeView(false);
    NativeWindowControls* controls = view->windowControls();
    EXPECT_EQ(readAccessible(controls->maximizeButton()).name, "Maximize");
    for (QAbstractButton* button :
         {controls->closeButton(), controls->minimizeButton(), controls->maximizeButton()})
        EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(readAccessible(view->targetSection()->saveButton()).description, "Control Shift H");
    EXPECT_EQ(readAccessible(view->targetSection()->copyButton()).description, "Control Shift C");
}

} // namespace
} // namespace tolvane::test
