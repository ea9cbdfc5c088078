/*
 * Tests the control that records a shortcut, from the key press to the signal, the text shown and
 * the focus. A click or the space bar starts recording, and an acceptable key ends it with the
 * recorded() signal. The control does not adopt that key itself: it shows the old combination
 * until its owner calls setCombination().
 */
#include "settings/blocks/ShortcutRecorder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

// X11 key codes: the kernel's codes plus 8.
constexpr quint32 keyC = 46 + 8;
constexpr quint32 keyF5 = 63 + 8;
constexpr quint32 keyEscape = 1 + 8;
constexpr quint32 keyBackspace = 14 + 8;

// A keyboard layout with a single letter: any other code has none.
std::optional<QString> letterC(quint32 code) {
    return code == keyC ? std::optional<QString>(QStringLiteral("c")) : std::nullopt;
}

void press(QWidget& widget, int key, Qt::KeyboardModifiers modifiers, quint32 scanCode) {
    // Built by hand to carry a chosen scan code next to the Qt key. sendEvent() delivers it before
    // returning and does not take ownership, so it can live on the stack.
    QKeyEvent event(QEvent::KeyPress, key, modifiers, scanCode, 0, 0);
    QApplication::sendEvent(&widget, &event);
}

struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    quint32 scanCode;
    // Kept apart from the next optional field because an empty combination is a valid result:
    // Backspace sends the signal with nothing in it, while Escape sends no signal.
    bool recordsSomething;
    // Holds the recorder's own key number, not the scan code: C is pressed as 46 + 8 = 54 and
    // recorded as 8, F5 is pressed as 71 and recorded as 96.
    std::optional<KeyCombination> recorded;
    bool stillRecording;
};

} // namespace

TEST(ShortcutRecorderTest, TakesTheNextAcceptableKeyWhileRecording) {
    const KeyCase cases[] = {
        {"Ctrl+Alt+C", Qt::Key_C, Qt::ControlModifier | Qt::AltModifier, keyC, true,
         KeyCombination{8, KeyCombination::control | KeyCombination::option}, false},
        {"a plain letter would take over typing", Qt::Key_C, Qt::NoModifier, keyC, false, std::nullopt, true},
        {"Shift alone is not enough", Qt::Key_C, Qt::ShiftModifier, keyC, false, std::nullopt, true},
        {"a function key alone", Qt::Key_F5, Qt::NoModifier, keyF5, true, KeyCombination{96, 0}, false},
        {"Escape keeps the old shortcut", Qt::Key_Escape, Qt::NoModifier, keyEscape, false, std::nullopt, false},
        {"Backspace clears it", Qt::Key_Backspace, Qt::NoModifier, keyBackspace, true, std::nullopt, false},
        {"a key outside the table", Qt::Key_unknown, Qt::ControlModifier, 250, false, std::nullopt, true},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShortcutRecorder recorder(letterC);
        recorder.setCombination(KeyCombination{8, KeyCombination::control | KeyCombination::option});
        QSignalSpy recorded(&recorder, &ShortcutRecorder::recorded);
        recorder.click();
        ASSERT_TRUE(recorder.isRecording());
        press(recorder, c.key, c.modifiers, c.scanCode);
        ASSERT_EQ(recorded.count(), c.recordsSomething ? 1 : 0);
        if (c.recordsSomething) {
            // The first signal's first argument.
            EXPECT_EQ(recorded.first().first().value<std::optional<KeyCombination>>(), c.recorded);
        }
        EXPECT_EQ(recorder.isRecording(), c.stillRecording);
    }
}

TEST(ShortcutRecorderTest, ShowsTheBoundCombinationUntilTheOwnerChangesIt) {
    ShortcutRecorder recorder(letterC);
    recorder.setAccessibleLabel(QStringLiteral("Global shortcut"));
    EXPECT_EQ(recorder.shownText(), QStringLiteral("Record Shortcut"));
    EXPECT_EQ(recorder.accessibleName(), QStringLiteral("Global shortcut, not set"));

    recorder.setCombination(KeyCombination{8, KeyCombination::control | KeyCombination::option});
    EXPECT_EQ(recorder.shownText(), QStringLiteral("Ctrl+Alt+C"));
    EXPECT_EQ(recorder.accessibleName(), QStringLiteral("Global shortcut, Control Alt C"));

    // Recording asks; it does not change what is shown until the owner answers.
    recorder.click();
    // The press of Control itself arrives without the modifier set, so the hint has to come from
    // the key.
    press(recorder, Qt::Key_Control, Qt::NoModifier, 37);
    EXPECT_EQ(recorder.shownText(), QStringLiteral("Ctrl+…"));
    // Ctrl+F5 is acceptable, but nobody calls setCombination() in answer, so the old text returns.
    press(recorder, Qt::Key_F5, Qt::ControlModifier, keyF5);
    EXPECT_EQ(recorder.shownText(), QStringLiteral("Ctrl+Alt+C"));
}

TEST(ShortcutRecorderTest, StartsFromTheKeyboardAndNeverKeepsFocus) {
    QWidget window;
    auto* recorder = new ShortcutRecorder(letterC, &window);
    auto* next = new QPushButton(QStringLiteral("Restore Default"), &window);
    next->move(200, 0);
    window.show();
    window.activateWindow();
    // A widget has the keyboard focus only in an active window, so the rest would mean nothing
    // without this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    recorder->setFocus();
    QTest::keyClick(recorder, Qt::Key_Space);
    ASSERT_TRUE(recorder->isRecording());

    // Tab leaves the recorder as it would leave any other control.
    QTest::keyClick(recorder, Qt::Key_Tab);
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_TRUE(next->hasFocus());
}
