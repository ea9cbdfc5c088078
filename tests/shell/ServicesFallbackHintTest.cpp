/*
 * Checks the hint for users without a key binding, which is a fixed opening followed by one of
 * four endings. The ending depends on whether a shortcut is set and on whether the selection can
 * be captured.
 */
#include "shell/ServicesFallbackHint.h"

#include <gtest/gtest.h>

using namespace tolvane;

TEST(ServicesFallbackHintTest, SaysWhatToDoWithOrWithoutAShortcutAndTheFallback) {
    const QString start = QStringLiteral("Without a key binding for Translate and Replace with Tolvane,");
    // Without capture the user has to copy by hand both before and after the translation, so those
    // two endings are the longer ones.
    const struct {
        std::optional<QString> shortcut;
        bool captures;
        QString rest;
    } cases[] = {
        {std::nullopt, false,
         " set a shortcut in Settings ▸ Shortcuts, then copy the text and press it. Copy the translation "
         "with Ctrl+C "
         "and paste it."},
        {std::nullopt, true, " set a shortcut in Settings ▸ Shortcuts, then select the text and press it."},
        {"Ctrl+Alt+C", false, " copy the text and press Ctrl+Alt+C. Then copy the translation with Ctrl+C and paste it."},
        {"Ctrl+Alt+C", true, " select the text and press Ctrl+Alt+C."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(servicesFallbackHint(c.shortcut, c.captures), start + c.rest);
}
