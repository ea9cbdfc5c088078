/*
 * Tests global shortcuts from the stored setting to the handler that runs. GlobalShortcuts reads
 * and writes combinations in UserDefaults and asks a HotKeyGrabber to hold them; presses and
 * releases come back through the grabber's callbacks and run the handler set for the name. A fake
 * grabber stands in for the desktop, so tests can press keys and see which combinations are held.
 * The last tests cover KeyCombination alone: its display text and its conversion from Qt and X11
 * values.
 */
#include "platform/GlobalShortcuts.h"
#include "platform/UserDefaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace tolvane {
namespace {

const KeyCombination ctrlAltC{8, KeyCombination::control | KeyCombination::option};
const ShortcutName showTranslator{"showTranslator", ctrlAltC};
const QString storedKey = "globalShortcut.showTranslator";

class FakeGrabber final : public HotKeyGrabber {
public:
    bool grab(const KeyCombination& combination) override {
        ++grabs;
        // Refuses by key code alone, whatever the modifiers, and leaves `held` untouched, as a
        // failed grab must.
        if (refused.count(combination.keyCode)) return false;
        held.insert(key(combination));
        return true;
    }
    void ungrab(const KeyCombination& combination) override { held.erase(key(combination)); }
    bool isGrabbed(const KeyCombination& combination) const override { return held.count(key(combination)); }

    void press(const KeyCombination& combination) {
        // Like a desktop grab, a combination that isn't held reports nothing, so a press after a
        // change shows whether the old grab is gone.
        if (isGrabbed(combination) && onPress) onPress(combination);
    }
    void release(const KeyCombination& combination) {
        if (isGrabbed(combination) && onRelease) onRelease(combination);
    }

    // std::set needs an ordering, which the pair of key code and modifiers brings along.
    static std::pair<int, int> key(const KeyCombination& c) { return {c.keyCode, c.modifiers}; }
    std::set<std::pair<int, int>> held;
    std::set<int> refused; // key codes another client holds
    int grabs = 0;
};

class GlobalShortcutsTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: the file needs the folder, and
    // `shortcuts` works with `defaults` and `grabber`, so it has to come last.
    QTemporaryDir dir;
    UserDefaults defaults{dir.filePath("defaults.json")};
    FakeGrabber grabber;
    GlobalShortcuts shortcuts{defaults, grabber};
};

TEST_F(GlobalShortcutsTest, DeclaringStoresTheDefaultOnceAndNeverOverAStoredValue) {
    shortcuts.declare(showTranslator);
    // The modifiers are stored as one sum: 6144 is control, 4096, plus option, 2048.
    EXPECT_EQ(defaults.readBack<QString>(storedKey), QString(R"({"carbonKeyCode":8,"carbonModifiers":6144})"));

    ASSERT_TRUE(shortcuts.storeShortcut(showTranslator, std::nullopt));
    shortcuts.declare(showTranslator);
    // The user cleared it: false stays, so the default does not come back at the next start.
    EXPECT_EQ(defaults.readBack<bool>(storedKey), false);
    EXPECT_EQ(shortcuts.storedShortcut(showTranslator), std::nullopt);
}

TEST_F(GlobalShortcutsTest, StoredFormsReadBackAsTheCombinationOrNothing) {
    struct Case {
        std::optional<UserDefaults::Value> stored;
        std::optional<KeyCombination> expected;
    };
    // The order of the JSON fields doesn't matter, and key code 0 is a real key, so it must not be
    // taken for "no shortcut". Numbers have to be whole and really numbers: 8.5 and "8" both read
    // as nothing.
    const Case cases[] = {
        {QString(R"({"carbonKeyCode":49,"carbonModifiers":768})"),
         KeyCombination{49, KeyCombination::command | KeyCombination::shift}},
        {QString(R"({"carbonModifiers":4096,"carbonKeyCode":0})"), KeyCombination{0, KeyCombination::control}},
        {false, std::nullopt},
        {std::nullopt, std::nullopt},
        // Unusable values are ignored, never grabbed and never a crash.
        {QString(R"({"carbonKeyCode":127,"carbonModifiers":4096})"), std::nullopt}, // no such key
        {QString(R"({"carbonKeyCode":8,"carbonModifiers":64})"), std::nullopt},    // unknown modifier bit
        {QString(R"({"carbonKeyCode":8.5,"carbonModifiers":4096})"), std::nullopt},
        {QString(R"({"carbonKeyCode":"8","carbonModifiers":4096})"), std::nullopt},
        {QString("not json"), std::nullopt},
        {true, std::nullopt},
        {qint64(8), std::nullopt},
    };
    for (const auto& [stored, expected] : cases) {
        if (stored)
            ASSERT_TRUE(defaults.set(storedKey, *stored));
        else
            ASSERT_TRUE(defaults.remove(storedKey));
        EXPECT_EQ(shortcuts.storedShortcut(showTranslator), expected);
        // The stored value was changed underneath `shortcuts`, and the handler is set again in
        // each round. isRegistered must then follow the new value, also from a usable combination
        // back to none.
        shortcuts.onRelease(showTranslator, [] {});
        EXPECT_EQ(shortcuts.isRegistered(showTranslator), expected.has_value());
    }
}

TEST_F(GlobalShortcutsTest, StoringWritesJsonTextAndClearingRemovesANameWithoutDefault) {
    // Without a default there is nothing that could come back at the next start, so clearing
    // removes the key instead of storing false as it does for showTranslator.
    const ShortcutName other{"other", std::nullopt};
    ASSERT_TRUE(shortcuts.storeShortcut(other, KeyCombination{49, KeyCombination::command | KeyCombination::shift}));
    EXPECT_EQ(defaults.readBack<QString>("globalShortcut.other"),
              QString(R"({"carbonKeyCode":49,"carbonModifiers":768})"));
    ASSERT_TRUE(shortcuts.storeShortcut(other, std::nullopt));
    EXPECT_FALSE(defaults.contains("globalShortcut.other"));
}

TEST_F(GlobalShortcutsTest, PressRunsItsHandlerAheadOfTheRelease) {
    shortcuts.declare(showTranslator);
    QStringList events;
    // The release handler is set first, so the order seen below comes from the key events and not
    // from the order of setting.
    shortcuts.onRelease(showTranslator, [&] { events << "release"; });
    shortcuts.onPress(showTranslator, [&] { events << "press"; });
    grabber.press(ctrlAltC);
    grabber.release(ctrlAltC);
    EXPECT_EQ(events, (QStringList{"press", "release"}));

    const KeyCombination ctrlShiftT{17, KeyCombination::control | KeyCombination::shift};
    ASSERT_TRUE(shortcuts.storeShortcut(showTranslator, ctrlShiftT));
    grabber.press(ctrlAltC); // no longer grabbed
    grabber.press(ctrlShiftT);
    // The handlers stay with the name when its combination changes: one more "press" from the new
    // combination, and none from the old one.
    EXPECT_EQ(events, (QStringList{"press", "release", "press"}));
}

TEST_F(GlobalShortcutsTest, ReleaseRunsTheHandlerAndANewCombinationReplacesTheOldGrab) {
    shortcuts.declare(showTranslator);
    int released = 0;
    shortcuts.onRelease(showTranslator, [&] { ++released; });
    EXPECT_TRUE(shortcuts.isRegistered(showTranslator));
    grabber.release(ctrlAltC);
    EXPECT_EQ(released, 1);

    const KeyCombination ctrlShiftT{17, KeyCombination::control | KeyCombination::shift};
    ASSERT_TRUE(shortcuts.storeShortcut(showTranslator, ctrlShiftT));
    EXPECT_FALSE(grabber.isGrabbed(ctrlAltC));
    EXPECT_TRUE(shortcuts.isRegistered(showTranslator));
    grabber.release(ctrlShiftT);
    // The same combination released inside one of our menus, where the desktop grab is blind.
    shortcuts.handleRelease(ctrlShiftT);
    shortcuts.handleRelease(ctrlAltC);
    // One release of the old combination, one of the new through the grabber and one through
    // handleRelease make three. The last call passes the replaced combination and must not count.
    EXPECT_EQ(released, 3);

    ASSERT_TRUE(shortcuts.storeShortcut(showTranslator, std::nullopt));
    EXPECT_TRUE(grabber.held.empty());
    EXPECT_FALSE(shortcuts.isRegistered(showTranslator));
}

TEST_F(GlobalShortcutsTest, ACombinationHeldElsewhereIsReportedNotRegistered) {
    // 8 is the key code of ctrlAltC, so the grab that follows is refused.
    grabber.refused.insert(8);
    shortcuts.declare(showTranslator);
    shortcuts.onRelease(showTranslator, [] {});
    EXPECT_FALSE(shortcuts.isRegistered(showTranslator));
    // A refused grab leaves the setting alone, so the user's choice isn't lost while another
    // client holds the keys.
    EXPECT_EQ(shortcuts.storedShortcut(showTranslator), ctrlAltC);
}

TEST_F(GlobalShortcutsTest, AFailedWriteKeepsTheOldShortcutInPlace) {
    shortcuts.declare(showTranslator);
    shortcuts.onRelease(showTranslator, [] {});
    // A folder where the file should be: every write fails.
    UserDefaults unwritable(dir.path());
    GlobalShortcuts broken(unwritable, grabber);
    // Both objects share one grabber, which shows whether the failed store let go of the old
    // combination or took the new one. Neither may happen: the grab must not change unless the
    // write succeeded.
    EXPECT_FALSE(broken.storeShortcut(showTranslator, KeyCombination{17, KeyCombination::control}));
    EXPECT_TRUE(grabber.isGrabbed(ctrlAltC));
    EXPECT_FALSE(grabber.isGrabbed(KeyCombination{17, KeyCombination::control}));
}

struct DisplayCase {
    KeyCombination combination;
    QString text;
};

TEST(KeyCombinationTest, DisplayTextNamesModifiersInOrderThenTheKey) {
    // A German layout: the key in the Z position types y, the one in the C position types c.
    const auto layout = [](quint32 x11KeyCode) -> std::optional<QString> {
        if (x11KeyCode == 44 + 8) return QString("y");
        if (x11KeyCode == 46 + 8) return QString("c");
        if (x11KeyCode == 39 + 8) return QString("ö");
        if (x11KeyCode == 12 + 8) return QString("ß");
        return std::nullopt;
    };
    const int all = KeyCombination::control | KeyCombination::option | KeyCombination::shift |
                    KeyCombination::command | KeyCombination::function;
    // Control and command both read as "Ctrl", and it appears once when both are set, as in the
    // case with all modifiers. Letters come from the layout in upper case, so key code 6 reads "Y"
    // here. Keys such as Space, Return and F13 have fixed names although the layout knows nothing
    // for them, and U+FFFD stands for a key without a name.
    const DisplayCase cases[] = {
        {{8, KeyCombination::control | KeyCombination::option}, "Ctrl+Alt+C"},
        {{8, KeyCombination::command}, "Ctrl+C"},
        {{87, all}, "Ctrl+Alt+Shift+Fn+Num+5"},
        {{6, KeyCombination::shift}, "Shift+Y"},
        {{41, KeyCombination::control}, "Ctrl+Ö"},
        {{27, KeyCombination::control}, "Ctrl+SS"},       // what toUpper makes of ß
        {{0, KeyCombination::control}, "Ctrl+\uFFFD"},   // the layout types nothing there
        {{49, KeyCombination::control}, "Ctrl+Space"},
        {{36, 0}, "Return"},
        {{51, 0}, "Backspace"},
        {{117, 0}, "Del"},
        {{114, 0}, "Ins"},
        {{53, KeyCombination::option}, "Alt+Esc"},
        {{105, 0}, "F13"},
        {{76, 0}, "Num+Enter"},
        {{126, KeyCombination::shift}, "Shift+Up"},
        {{127, 0}, "\uFFFD"},
    };
    for (const auto& [combination, text] : cases)
        EXPECT_EQ(combination.displayText(layout), text) << text.toStdString();
}

TEST(KeyCombinationTest, ComesFromQtModifiersAndX11KeyCodes) {
    // The Meta modifier has no counterpart in the result and is dropped; the combination is still
    // made from the other two.
    EXPECT_EQ(KeyCombination::fromQtModifiers(8, Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier),
              (KeyCombination{8, KeyCombination::control | KeyCombination::option}));
    EXPECT_EQ(KeyCombination::fromX11(54, Qt::ShiftModifier), (KeyCombination{8, KeyCombination::shift}));
    EXPECT_EQ(KeyCombination::fromX11(65, {}), (KeyCombination{49, 0}));
    // X11 key codes begin at 8, so 3 can't be a key and gives nothing.
    EXPECT_EQ(KeyCombination::fromX11(3, {}), std::nullopt);
    // The way back from the conversion above, where X11 code 54 gave key code 8; grabbing and
    // recording have to agree on it.
    EXPECT_EQ((KeyCombination{8, 0}).x11KeyCode(), 54u);
}

} // namespace
} // namespace tolvane
