#include "platform/gui/KeyboardLayoutSource.h"

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

// X key codes of a pc105 keyboard under the evdev rules.
constexpr quint32 qwertyX = 53, qwertyC = 54, qwertyB = 56, qwertyI = 31, qwertyJ = 44;

TEST(KeyboardLayoutSourceTest, FindsTheKeyThatTypesALetterWithCtrlHeld) {
    struct Case {
        const char* layout;
        const char* variant;
        QChar character;
        std::optional<quint32> keyCode;
    };
    const Case cases[] = {
        {"us", "", 'x', qwertyX},
        {"us", "", 'c', qwertyC},
        {"us", "", 'X', qwertyX}, // compared lower-cased
        {"us", "dvorak", 'x', qwertyB},
        {"us", "dvorak", 'c', qwertyI},
        {"fr", "", 'x', qwertyX},
        {"fr", "", 'c', qwertyC},
        {"de", "", 'c', qwertyC},
        {"us", "colemak", 'x', qwertyX},
        {"us", "dvorak", 'q', qwertyX}, // the QWERTY X key types "q" on Dvorak
        {"us", "colemak", 'n', qwertyJ},
        // No key of the Russian layout types a Latin letter: the caller falls back to a position.
        {"ru", "", 'x', std::nullopt},
    };
    for (const Case& c : cases) {
        const auto source = KeyboardLayoutSource::fromNames(c.layout, c.variant);
        ASSERT_TRUE(source) << c.layout << " " << c.variant;
        EXPECT_EQ(source->keyCode(c.character), c.keyCode)
            << c.layout << " " << c.variant << " " << c.character.toLatin1();
    }
}

TEST(KeyboardLayoutSourceTest, WithoutAnXKeyboardThereIsNoCurrentLayout) {
    // The tests run on the offscreen platform.
    EXPECT_FALSE(KeyboardLayoutSource::fromServer());
}

} // namespace
