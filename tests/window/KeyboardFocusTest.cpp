#include "TranslationViewFixture.h"
#include "support/AccessibleReading.h"
#include "support/FocusRingContrast.h"
#include "platform/gui/Appearance.h"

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
#include "window/design/ReturnPressesButtons.h"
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
        "Target language, Spanish", "Translation result", "Save translation", "Copy full translation",
        "Close",           "Minimize",           "Maximize",         "Show sidebar",
        "Favorite English → Spanish", "Source language, English", "Source text"};
    EXPECT_EQ(walk(Qt::Key_Tab, Qt::NoModifier, int(expected.size())), expected);

    // Backwards from the editor, by Shift+Tab and by Ctrl+Shift+Tab.
    editor()->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(walk(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 2),
              QStringList({"Source language, English", "Favorite English → Spanish"}));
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

// The ring stands out at least 3:1 from what it is drawn over, at every stop of both windows and in
// both appearances (the accent alone is too light on the light surfaces).
TEST_F(KeyboardFocusTest, EveryStopsRingHasAtLeastThreeToOneContrast) {
    for (const bool quickPanel : {true, false}) {
        SCOPED_TRACE(quickPanel ? "Quick Panel" : "main window");
        makeView(quickPanel, TranslationDirection(TranslationLanguage{"en"}, TranslationLanguage{"es"}));
        translate("Hello");
        if (!quickPanel) {
            // The sidebar, with a favourite and a saved translation, adds its own stops.
            library.toggleFavorite(TranslationDirection(TranslationLanguage{"en"}, TranslationLanguage{"es"}));
            view->targetSection()->saveButton()->click();
            model().toggleSidebar();
            drainEvents();
        }
        for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
            CurrentAppearance::instance().set(appearance);
            for (QWidget* stop : TranslationFocusOrder::stops(*view)) {
                SCOPED_TRACE(readAccessible(stop).name.toStdString() +
                             (appearance == Appearance::dark ? " (dark)" : " (light)"));
                EXPECT_GE(focusRingContrast(*stop), 3.0);
            }
        }
        CurrentAppearance::instance().set(Appearance::light);
    }
}

// Return presses the focused button, as Space does, also where the window has a Return shortcut.
TEST_F(KeyboardFocusTest, ReturnPressesTheFocusedButton) {
    ReturnPressesButtons::install();
    makeView(false, TranslationDirection(TranslationLanguage{"en"}, TranslationLanguage{"es"}));
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    QAbstractButton* star = view->header()->star();
    star->setFocus(Qt::TabFocusReason);
    QTest::keyClick(star, Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] { return model().isFavorite(); }));
    QTest::keyClick(star, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(test::waitUntil([&] { return !model().isFavorite(); }));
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
