/*
 * Checks the items of the application menu, when they are shown or enabled, and what they run.
 * Three actions come in as callbacks that note their name, while the settings item goes through a
 * hook shared by the whole process.
 */
#include "core/OriginalText.h"
#include "shell/TolvaneMenu.h"
#include "window/AppSettingsActions.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

QStringList visibleTitles(const QMenu& menu) {
    QStringList titles;
    for (QAction* action : menu.actions())
        if (action->isVisible()) titles << (action->isSeparator() ? "—" : action->text());
    return titles;
}

TEST(TolvaneMenuTest, ItemsActAndFollowWhatTheyNeed) {
    OriginalText original;
    QStringList ran;
    TolvaneMenu menu({[&] { ran << "open"; }, [&] { ran << "copy"; }, [&] { ran << "quit"; }}, original);

    // The hook may have been set elsewhere in the process, so the test starts by clearing it.
    AppSettingsActions::shared().present = nullptr;
    menu.refresh();
    EXPECT_EQ(visibleTitles(menu), QStringList({"Open Tolvane", "Copy Original Text", "—", "Quit Tolvane"}))
        << "the settings stay hidden until they can open";
    EXPECT_FALSE(menu.copyOriginalAction()->isEnabled());
    original.record(QStringLiteral("before"));
    // No refresh in between: this item listens to the original text itself, whereas the settings
    // item changes at a refresh.
    EXPECT_TRUE(menu.copyOriginalAction()->isEnabled()) << "follows the original text as it changes";

    QList<QScreen*> settingsShown;
    AppSettingsActions::shared().present = [&](QScreen* screen) { settingsShown << screen; };
    menu.refresh();
    EXPECT_EQ(visibleTitles(menu),
              QStringList({"Open Tolvane", "Copy Original Text", "Settings…", "—", "Quit Tolvane"}));

    for (QAction* action : {menu.openAction(), menu.copyOriginalAction(), menu.settingsAction(), menu.quitAction()})
        action->trigger();
    EXPECT_EQ(ran, QStringList({"open", "copy", "quit"}));
    // One call with a null screen, since the menu names no particular one.
    EXPECT_EQ(settingsShown, QList<QScreen*>{nullptr});
    // The hook refers to a local list and must not outlive it.
    AppSettingsActions::shared().present = nullptr;
}

} // namespace
} // namespace tolvane
