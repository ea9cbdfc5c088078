/*
 * Checks that the translation menu acts on whichever view has the focus. The menu asks a callback
 * for the focused commands, takes its enabled flags from them at a refresh and sends a chosen item
 * back through their perform function. The test changes the focused commands step by step and
 * reads the items after each one.
 */
#include "shell/TranslationMenu.h"

#include <gtest/gtest.h>

#include <vector>

namespace tolvane {
namespace {

TEST(TranslationMenuTest, ItemsActOnTheFocusedCommandsAndFollowTheirFlags) {
    std::optional<TranslationCommands> focused;
    std::vector<PanelKeyCommand> performed;
    TranslationMenu menu([&] { return focused; });

    QStringList titles;
    for (QAction* action : menu.actions())
        titles << (action->isSeparator() ? "—" : action->text());
    EXPECT_EQ(menu.title(), "Translation");
    EXPECT_EQ(titles, QStringList({"Swap Languages", "Choose Source Language…", "Choose Target Language…",
                                   "—", "Copy Full Translation"}));
    EXPECT_EQ(menu.swapAction()->shortcut(), QKeySequence("Ctrl+Shift+X"));
    EXPECT_EQ(menu.chooseSourceAction()->shortcut(), QKeySequence("Ctrl+1"));
    EXPECT_EQ(menu.chooseTargetAction()->shortcut(), QKeySequence("Ctrl+2"));
    EXPECT_EQ(menu.copyAction()->shortcut(), QKeySequence("Ctrl+Shift+C"));

    // The order is swap, source, target, copy in every comparison below.
    const auto enabled = [&] {
        return std::vector<bool>{menu.swapAction()->isEnabled(), menu.chooseSourceAction()->isEnabled(),
                                 menu.chooseTargetAction()->isEnabled(), menu.copyAction()->isEnabled()};
    };
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, false})) << "no focused view";

    // The last flag is the one for copying, so copying is the only item still disabled.
    focused = TranslationCommands{true, true, false,
                                  [&](PanelKeyCommand command) { performed.push_back(command); }};
    menu.refresh();
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, false}));

    // Changed in place; the menu picks up the new flags at the refresh below.
    focused->canSwap = false;
    focused->canCopy = true;
    menu.refresh();
    EXPECT_EQ(enabled(), (std::vector<bool>{false, true, true, true}));

    // Two items that are enabled at this point, triggered in turn, so the list also shows that
    // each sends its own command once and in order.
    menu.chooseTargetAction()->trigger();
    menu.copyAction()->trigger();
    EXPECT_EQ(performed, (std::vector<PanelKeyCommand>{PanelKeyCommand::chooseTarget,
                                                       PanelKeyCommand::copyTranslation}));
}

} // namespace
} // namespace tolvane
