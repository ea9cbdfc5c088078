#include "window/ShortcutSpeech.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(ShortcutSpeechTest, SaysModifiersByNameAndTheKeyInCapitals) {
    EXPECT_EQ(ShortcutSpeech::spokenLabel({"Ctrl", "Shift", "X"}), "Control Shift X");
    EXPECT_EQ(ShortcutSpeech::spokenLabel({"Ctrl", "1"}), "Control 1");
    EXPECT_EQ(ShortcutSpeech::spokenLabel({"Ctrl", "Alt", "c"}), "Control Alt C");
    EXPECT_EQ(ShortcutSpeech::spokenLabel({"Esc"}), "Escape");
    EXPECT_EQ(ShortcutSpeech::spokenLabel({}), "");
}

} // namespace
} // namespace tolvane
