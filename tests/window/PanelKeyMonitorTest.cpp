#include "window/PanelKeyMonitor.h"

#include "window/TranslationSourceEditor.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// What Qt's key dispatch does with one press: the shortcut override first (one claimed before it
// reaches the focused widget keeps every menu item and shortcut from firing), then the key press.
struct Press {
    bool claimed = false;  // no shortcut would have fired
    bool consumed = false; // the focused widget never saw the key
};

// Sits on the focused widget, so it sees only what the application-wide filters let through.
class KeyRecorder : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) ++keysSeen;
        if (event->type() == QEvent::ShortcutOverride) ++overridesSeen;
        return false;
    }
    int keysSeen = 0;
    int overridesSeen = 0;
};

// A translation window in miniature: an editor with the monitor behind it. The offscreen platform
// has no X keyboard, so the letters sit at their US positions.
class PanelKeyMonitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        editor = new TranslationSourceEditor;
        layout->addWidget(editor);
        monitor = new PanelKeyMonitor(
            &window, [this] { return composing; },
            [this](PanelKeyCommand command) { performed.push_back(command); });
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        editor->textView()->setFocus();
    }

    Press press(QWidget* focused, int key, Qt::KeyboardModifiers modifiers, quint32 scanCode,
                bool autoRepeat = false) {
        focused->installEventFilter(&recorder);
        Press result;
        const int overrides = recorder.overridesSeen;
        QKeyEvent override(QEvent::ShortcutOverride, key, modifiers, scanCode, 0, 0, {}, autoRepeat);
        QApplication::sendEvent(focused, &override);
        result.claimed = recorder.overridesSeen == overrides && override.isAccepted();
        const int seen = recorder.keysSeen;
        QKeyEvent keyPress(QEvent::KeyPress, key, modifiers, scanCode, 0, 0, {}, autoRepeat);
        QApplication::sendEvent(focused, &keyPress);
        result.consumed = recorder.keysSeen == seen;
        return result;
    }
    Press press(int key, Qt::KeyboardModifiers modifiers, quint32 scanCode, bool autoRepeat = false) {
        return press(editor->textView(), key, modifiers, scanCode, autoRepeat);
    }

    QWidget window;
    TranslationSourceEditor* editor = nullptr;
    PanelKeyMonitor* monitor = nullptr;
    KeyRecorder recorder;
    bool composing = false;
    std::vector<PanelKeyCommand> performed;
};

TEST_F(PanelKeyMonitorTest, TheFourShortcutsAreClaimedAndRun) {
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode;
        PanelKeyCommand command;
    };
    const Case cases[] = {
        {"Ctrl+Shift+X", Qt::Key_X, ctrlShift, PanelKeyMonitor::ansiXKey, PanelKeyCommand::swap},
        {"Ctrl+Shift+C", Qt::Key_C, ctrlShift, PanelKeyMonitor::ansiCKey, PanelKeyCommand::copyTranslation},
        {"Ctrl+1", Qt::Key_1, ctrl, PanelKeyMonitor::oneKey, PanelKeyCommand::chooseSource},
        {"Ctrl+2", Qt::Key_2, ctrl, PanelKeyMonitor::twoKey, PanelKeyCommand::chooseTarget},
        // AZERTY prints "&" and "é" on the digit keys: the position counts, not the symbol.
        {"Ctrl+& (AZERTY 1 key)", Qt::Key_Ampersand, ctrl, PanelKeyMonitor::oneKey,
         PanelKeyCommand::chooseSource},
        {"Ctrl+é (AZERTY 2 key)", Qt::Key_Eacute, ctrl, PanelKeyMonitor::twoKey,
         PanelKeyCommand::chooseTarget},
        // The keypad flag plays no part.
        {"Ctrl+1 with the keypad flag", Qt::Key_1, ctrl | Qt::KeypadModifier, PanelKeyMonitor::oneKey,
         PanelKeyCommand::chooseSource},
    };
    for (const Case& c : cases) {
        performed.clear();
        const Press result = press(c.key, c.modifiers, c.scanCode);
        EXPECT_TRUE(result.claimed) << c.name;
        EXPECT_TRUE(result.consumed) << c.name;
        EXPECT_EQ(performed, std::vector<PanelKeyCommand>{c.command}) << c.name;
    }
}

TEST_F(PanelKeyMonitorTest, OtherCombinationsPassThroughUntouched) {
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode;
    };
    const Case cases[] = {
        {"Ctrl+Shift+1", Qt::Key_Exclam, ctrlShift, PanelKeyMonitor::oneKey},
        {"Ctrl+Alt+1", Qt::Key_1, ctrl | Qt::AltModifier, PanelKeyMonitor::oneKey},
        {"Ctrl+Alt+Shift+X", Qt::Key_X, ctrlShift | Qt::AltModifier, PanelKeyMonitor::ansiXKey},
        {"Ctrl+Meta+2", Qt::Key_2, ctrl | Qt::MetaModifier, PanelKeyMonitor::twoKey},
        // Ctrl+C stays the window's own copy.
        {"Ctrl+C", Qt::Key_C, ctrl, PanelKeyMonitor::ansiCKey},
        {"Ctrl+X", Qt::Key_X, ctrl, PanelKeyMonitor::ansiXKey},
        {"Shift+X", Qt::Key_X, Qt::ShiftModifier, PanelKeyMonitor::ansiXKey},
        {"1", Qt::Key_1, Qt::NoModifier, PanelKeyMonitor::oneKey},
        // Another key that happens to print X (on a layout where this one does not) is not the X key.
        {"Ctrl+Shift+key beside X", Qt::Key_X, ctrlShift, PanelKeyMonitor::ansiXKey + 3},
        {"Ctrl+3", Qt::Key_3, ctrl, PanelKeyMonitor::twoKey + 1},
    };
    for (const Case& c : cases) {
        const Press result = press(c.key, c.modifiers, c.scanCode);
        EXPECT_FALSE(result.claimed) << c.name;
        EXPECT_FALSE(result.consumed) << c.name;
    }
    EXPECT_TRUE(performed.empty());
}

TEST_F(PanelKeyMonitorTest, AHeldKeyActsOnceAndSwallowsItsRepeats) {
    press(Qt::Key_X, ctrlShift, PanelKeyMonitor::ansiXKey);
    for (int repeat = 0; repeat < 5; ++repeat) {
        const Press result = press(Qt::Key_X, ctrlShift, PanelKeyMonitor::ansiXKey, true);
        EXPECT_TRUE(result.claimed);
        EXPECT_TRUE(result.consumed);
    }
    EXPECT_EQ(performed, std::vector<PanelKeyCommand>{PanelKeyCommand::swap});
}

TEST_F(PanelKeyMonitorTest, ComposingTextKeepsEveryKeyForTheInputMethod) {
    composing = true;
    EXPECT_FALSE(press(Qt::Key_1, ctrl, PanelKeyMonitor::oneKey).claimed);
    composing = false;

    // The view's flag aside, marked text in the focused editor counts too.
    QInputMethodEvent preedit(QStringLiteral("ni"), {});
    QApplication::sendEvent(editor->textView(), &preedit);
    EXPECT_FALSE(press(Qt::Key_X, ctrlShift, PanelKeyMonitor::ansiXKey).claimed);
    EXPECT_FALSE(press(Qt::Key_2, ctrl, PanelKeyMonitor::twoKey).consumed);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("你"));
    QApplication::sendEvent(editor->textView(), &commit);

    EXPECT_TRUE(press(Qt::Key_2, ctrl, PanelKeyMonitor::twoKey).claimed);
    EXPECT_EQ(performed, std::vector<PanelKeyCommand>{PanelKeyCommand::chooseTarget});
}

TEST_F(PanelKeyMonitorTest, OnlyTheActiveWindowsMonitorActs) {
    QWidget panel;
    auto* panelEditor = new TranslationSourceEditor(&panel);
    std::vector<PanelKeyCommand> panelPerformed;
    new PanelKeyMonitor(
        &panel, [] { return false; }, [&](PanelKeyCommand command) { panelPerformed.push_back(command); });
    panel.show();
    QApplication::setActiveWindow(&panel);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    panelEditor->textView()->setFocus();

    EXPECT_TRUE(press(panelEditor->textView(), Qt::Key_1, ctrl, PanelKeyMonitor::oneKey).claimed);
    EXPECT_EQ(panelPerformed, std::vector<PanelKeyCommand>{PanelKeyCommand::chooseSource});
    EXPECT_TRUE(performed.empty()) << "the main window's monitor left the panel's key alone";

    // A key aimed at the inactive window is not its monitor's either.
    EXPECT_FALSE(press(Qt::Key_1, ctrl, PanelKeyMonitor::oneKey).claimed);
    EXPECT_TRUE(performed.empty());
}

TEST_F(PanelKeyMonitorTest, AReleasedMonitorNoLongerClaimsKeys) {
    delete monitor;
    EXPECT_FALSE(press(Qt::Key_X, ctrlShift, PanelKeyMonitor::ansiXKey).claimed);
    EXPECT_TRUE(performed.empty());
}

} // namespace
