#include "TranslationViewFixture.h"
#include "core/NotificationCenter.h"
#include "core/ReplaceSession.h"
#include "core/SelectedTextIntake.h"
#include "platform/gui/Appearance.h"
#include "support/AccessibleReading.h"
#include "support/FocusRingContrast.h"

#include "window/NativeWindowControls.h"
#include "window/PreparationGuidance.h"
#include "window/ResultTextView.h"
#include "window/SourceTranslationSection.h"
#include "window/TargetTranslationSection.h"
#include "window/TranslationDivider.h"
#include "window/TranslationFocusOrder.h"
#include "window/TranslationHeader.h"
#include "window/TranslationResult.h"
#include "window/TranslationSourceEditor.h"
#include "window/design/ActionIconButton.h"
#include "window/design/HoverIconButton.h"
#include "window/design/ReturnPressesButtons.h"
#include "window/design/TolvaneActionButton.h"
#include "window/design/TolvaneFocusRing.h"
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

// The Quick Panel opens with the focus where the next key acts: on the translation, which a screen
// reader then reads at once, and from where Return replaces; never on the star or the window's
// buttons, also when it opens again on new text.
TEST_F(KeyboardFocusTest, TheQuickPanelOpensOnItsTranslationAndReturnReplaces) {
    ReturnPressesButtons::install();
    makeView(true, TranslationDirection(TranslationLanguage{"en"}, TranslationLanguage{"es"}));
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    // Nothing to translate yet: the focus waits on the result area's heading, which a screen reader
    // can read, not on a nameless helper.
    EXPECT_EQ(view->window()->focusWidget(), view->targetSection()->result()->heading());

    OriginalText original;
    for (const QString& text : {QStringLiteral("Hello"), QStringLiteral("Good night")}) {
        SCOPED_TRACE(text.toStdString());
        const SelectedTextRequest request{text, SelectedTextRequest::Mode::replace, QStringLiteral("Mail"),
                                          SelectedTextRequest::Origin::shortcut};
        auto session = std::make_shared<ReplaceSession>(request, original);
        NotificationCenter::shared().post(notificationName::translateSelectedText,
                                          QVariant::fromValue(SelectedTextIntake{request, session}));
        advance(100ms);
        // Return before the translation is there replaces nothing and opens nothing.
        QTest::keyClick(view->window()->focusWidget(), Qt::Key_Return);
        drainEvents();
        EXPECT_TRUE(session->isPending());
        EXPECT_TRUE(presentedMenus.empty());

        advance(200ms);
        ResultTextView* translation = view->targetSection()->result()->finalText();
        ASSERT_TRUE(translation->isVisible());
        EXPECT_EQ(view->window()->focusWidget(), translation);
        EXPECT_EQ(readAccessible(translation).name, "Translation result");
        EXPECT_EQ(readAccessible(translation).text, TranslationViewFixture::translate(text));

        QTest::keyClick(translation, Qt::Key_Return);
        drainEvents();
        EXPECT_EQ(session->outcome(),
                  ReplaceSession::Outcome(ReplaceSession::Replaced{TranslationViewFixture::translate(text)}));
        // The panel closes, as its controller does, and opens again on the next text.
        view->hide();
        view->show();
        QApplication::setActiveWindow(view);
        ASSERT_EQ(QApplication::focusWidget(), translation);
    }

    // Opened on an empty clipboard: on the button that says what to do.
    ASSERT_EQ(view->window()->focusWidget(), view->targetSection()->result()->finalText());
    NotificationCenter::shared().post(notificationName::showTranslatorShortcut);
    drainEvents();
    ASSERT_TRUE(view->targetSection()->emptyClipboardBlock()->isVisible());
    EXPECT_EQ(readAccessible(view->window()->focusWidget()).name, "How to Use Tolvane");
}

// A control that starts a request gives way while it runs (disabled, or its page hidden). The focus
// waits in the result area, never on a window button where the next Space would close the window,
// and goes to the control that takes its place once the request has ended.
TEST_F(KeyboardFocusTest, AControlThatGivesWayHandsTheFocusToWhatTakesItsPlace) {
    ReturnPressesButtons::install();
    struct GiveWayCase {
        const char* name;
        bool isQuickPanel;
        bool byClick;
    };
    const GiveWayCase cases[] = {
        {"main window, Space", false, false},
        {"main window, click", false, true},
        {"Quick Panel, Space", true, false},
        {"Quick Panel, click", true, true},
    };
    const TranslationDirection englishKorean(TranslationLanguage{"en"}, TranslationLanguage{"ko"});
    availability[englishKorean.id()] = AvailabilityStatus::supported;
    for (const GiveWayCase& c : cases) {
        SCOPED_TRACE(c.name);
        outcome = TranslationOperation::Outcome::preparationFailed({QStringLiteral("tolvane.packagekit"), 2});
        makeView(c.isQuickPanel, englishKorean);
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view));
        model().editSource(QStringLiteral("Hello"), TranslationInputOrigin::paste, false);
        advance(100ms);
        QAbstractButton* prepare = view->targetSection()->result()->guidance()->button();
        ASSERT_EQ(prepare->text(), "Prepare Languages");
        if (c.isQuickPanel) {
            EXPECT_EQ(QApplication::focusWidget(), prepare) << "the panel opens on what it offers";
        }

        QStringList focused;
        const auto connection =
            QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) {
                focused << (now ? readAccessible(now).name : QStringLiteral("(nothing)"));
            });
        for (const char* title : {"Prepare Languages", "Try Again"}) {
            SCOPED_TRACE(title);
            ASSERT_EQ(prepare->text(), title);
            if (c.byClick) {
                QTest::mouseClick(prepare, Qt::LeftButton);
            } else {
                prepare->setFocus(Qt::TabFocusReason);
                QTest::keyClick(prepare, Qt::Key_Space);
            }
            drainEvents();
            ASSERT_EQ(model().phase(), TranslationPhase::checkingPreparation());
            EXPECT_EQ(focusedName(), "Checking language availability…");
            advance(100ms);
            advance(200ms);
            ASSERT_EQ(model().phase(), TranslationPhase::preparationFailed());
            EXPECT_EQ(QApplication::focusWidget(), prepare);
            EXPECT_EQ(focusedName(), "Try Again");
        }
        QObject::disconnect(connection);
        for (QWidget* control :
             {view->windowControls()->closeButton(), view->windowControls()->minimizeButton(),
              view->windowControls()->maximizeButton()})
            EXPECT_FALSE(focused.contains(readAccessible(control).name)) << focused.join(", ").toStdString();
        EXPECT_TRUE(view->isVisible());

        // The translation takes the place of the failure row's Try Again.
        outcome = TranslationOperation::Outcome::failed({QStringLiteral("apertium"), 3});
        availability.erase(englishKorean.id());
        model().editSource(QStringLiteral("Hello again"), TranslationInputOrigin::paste, false);
        advance(100ms);
        advance(200ms);
        ASSERT_EQ(view->targetSection()->result()->currentFace(), TranslationResult::Face::failure);
        outcome.reset();
        QAbstractButton* retry = nullptr;
        for (auto* button : view->targetSection()->result()->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->text() == "Try Again") retry = button;
        ASSERT_TRUE(retry);
        retry->setFocus(Qt::TabFocusReason);
        QTest::keyClick(retry, Qt::Key_Space);
        drainEvents();
        EXPECT_EQ(focusedName(), "Translating");
        advance(100ms);
        advance(200ms);
        EXPECT_EQ(QApplication::focusWidget(), view->targetSection()->result()->finalText());
        availability[englishKorean.id()] = AvailabilityStatus::supported;
        window.reset();
    }
}

// The swap button is disabled while the swapped pair translates; the focus comes back to it.
TEST_F(KeyboardFocusTest, TheSwapButtonGetsTheFocusBackOnceTheSwapHasTranslated) {
    makeView(false, TranslationDirection(TranslationLanguage{"en"}, TranslationLanguage{"es"}));
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    translate("Hello");
    QAbstractButton* swap = view->divider()->swapButton();
    swap->setFocus(Qt::TabFocusReason);
    QTest::keyClick(swap, Qt::Key_Space);
    drainEvents();
    ASSERT_EQ(model().direction().source, TranslationLanguage{"es"});
    EXPECT_NE(focusedName(), "Close");
    advance(100ms);
    advance(200ms);
    ASSERT_TRUE(swap->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), swap);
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
