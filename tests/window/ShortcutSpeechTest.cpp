/*
 * Pins down how a shortcut is put into spoken words and how its text is split into key caps. The
 * tables feed the same text to spokenLabel and keyCaps, so both must agree on where one key ends
 * and the next begins. Caps keep the spelling they were given, while speech spells out names and
 * capitalises single letters.
 */
#include "window/ShortcutSpeech.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(ShortcutSpeechTest, SaysModifiersByNameAndTheKeyInCapitals) {
    EXPECT_EQ(ShortcutSpeech::spokenLabel({"Ctrl", "Shift", "X"}), "Control Shift X");
    EXPECT_EQ(ShortcutSpeech::spokenLabel({"Ctrl", "1"}), "Control 1");
    EXPECT_EQ(ShortcutSpeech::spokenLabel({"Ctrl", "Alt", "c"}), "Control Alt C");
    // The type is written out because spokenLabel also takes a single QString, which a lone braced
    // string could mean as well.
    EXPECT_EQ(ShortcutSpeech::spokenLabel(QStringList{"Esc"}), "Escape");
    EXPECT_EQ(ShortcutSpeech::spokenLabel(QStringList{}), "");
}

struct ShortcutTextCase {
    QString text;
    QString spoken;
    QStringList caps;
};

TEST(ShortcutSpeechTest, ShortcutTextsSplitIntoWordsAndKeyCaps) {
    // A plus sign can separate keys or be the key itself. "Ctrl++" gives the caps Ctrl and +,
    // while "Ctrl+Num++" gives Ctrl and Num++, because Num+ stays attached to its key and is
    // spoken as Keypad. Spaces around the parts are dropped, as is the variation selector after
    // Fn, and blank text gives no caps at all.
    const ShortcutTextCase cases[] = {
        {"Ctrl+Alt+C", "Control Alt C", {"Ctrl", "Alt", "C"}},
        {"Ctrl+e", "Control E", {"Ctrl", "e"}},
        {"Ctrl + Alt +  C", "Control Alt C", {"Ctrl", "Alt", "C"}},
        {"  Shift+Tab  ", "Shift Tab", {"Shift", "Tab"}},
        {"Fn+F1", "Function F1", {"Fn", "F1"}},
        {"Fn\uFE0E+F1", "Function F1", {"Fn", "F1"}},
        {"Ctrl+Alt+Shift+Fn+Num+5", "Control Alt Shift Function Keypad 5", {"Ctrl", "Alt", "Shift", "Fn", "Num+5"}},
        {"Num+Enter", "Keypad Enter", {"Num+Enter"}},
        {"Ctrl+Num++", "Control Keypad +", {"Ctrl", "Num++"}},
        {"Ctrl++", "Control +", {"Ctrl", "+"}},
        {"Ins", "Insert", {"Ins"}},
        {"Ctrl+PgDown", "Control Page Down", {"Ctrl", "PgDown"}},
        {"Alt+Left", "Alt Left Arrow", {"Alt", "Left"}},
        {"Ctrl+F12", "Control F12", {"Ctrl", "F12"}},
        {"Ctrl+Space", "Control Space", {"Ctrl", "Space"}},
        {"Ctrl+Shift", "Control Shift", {"Ctrl", "Shift"}},
        // A modifier after the key belongs to the key, which is then said as it stands.
        {"K+Ctrl", "K+Ctrl", {"K+Ctrl"}},
        {"Shiftlock", "Shiftlock", {"Shiftlock"}},
        {"Ctrl+Ctrl+X", "Control Control X", {"Ctrl", "Ctrl", "X"}},
        {"", "", {}},
        {"   ", "", {}},
    };
    for (const auto& [text, spoken, caps] : cases) {
        EXPECT_EQ(ShortcutSpeech::spokenLabel(text), spoken) << text.toStdString();
        EXPECT_EQ(ShortcutSpeech::keyCaps(text), caps) << text.toStdString();
    }
}

TEST(ShortcutSpeechTest, EveryKeyNameOfTheShortcutDisplayReadsBackInWords) {
    const std::pair<QString, QString> names[] = {
        {"Return", "Return"}, {"Backspace", "Backspace"}, {"Del", "Delete"},   {"End", "End"},
        {"Esc", "Escape"},    {"Ins", "Insert"},          {"Home", "Home"},    {"Tab", "Tab"},
        {"PgUp", "Page Up"},  {"PgDown", "Page Down"},    {"Up", "Up Arrow"},  {"Right", "Right Arrow"},
        {"Down", "Down Arrow"}, {"Left", "Left Arrow"},   {"ä", "Ä"},          {"Num+.", "Keypad ."},
    };
    // keyName takes one key without modifiers. Letters outside ASCII are capitalised too, and a
    // Num+ prefix counts as part of the key.
    for (const auto& [key, spoken] : names) EXPECT_EQ(ShortcutSpeech::keyName(key), spoken) << key.toStdString();
}

} // namespace
} // namespace tolvane
