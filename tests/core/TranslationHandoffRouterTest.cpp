/*
 * Checks that a handoff replaces the pending one and is announced only if the main window opens.
 */
#include "core/TranslationHandoffRouter.h"
#include "core/NotificationCenter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TranslationHandoff handoff(const QString& source) {
    return {source, TranslationDirection::englishToJapanese(), TranslationPhase::idle(), std::nullopt};
}

TEST(TranslationHandoffRouterTest, AMainWindowThatCannotOpenRefusesTheHandoff) {
    struct Case {
        const char* name;
        std::function<bool()> opener;
        bool accepted;
        QString pending;
        int notifications;
    };
    // An empty opener counts as a refusal, the same as one that returns false.
    const std::vector<Case> cases{
        {"no main window has been on screen", nullptr, false, "earlier", 0},
        {"the main window's view is gone", [] { return false; }, false, "earlier", 0},
        {"the main window opens", [] { return true; }, true, "new", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TranslationHandoffRouter router;
        router.openMainWindow = c.opener;
        // Set beforehand so that a refusal can be seen to keep the earlier handoff instead of
        // clearing or overwriting it.
        router.pending = handoff("earlier");
        int notifications = 0;
        auto connection = QObject::connect(&NotificationCenter::shared(), &NotificationCenter::notified,
                                           [&](const QString& name) {
                                               if (name == notificationName::translationHandoff)
                                                   ++notifications;
                                           });

        EXPECT_EQ(router.handOff(handoff("new")), c.accepted);
        // Notifications arrive on a later turn of the event loop, so counting before this would
        // give 0 even for an accepted handoff.
        test::drainEvents();
        ASSERT_TRUE(router.pending);
        EXPECT_EQ(router.pending->source, c.pending);
        EXPECT_EQ(notifications, c.notifications);
        // The slot refers to this case's counter, which is gone by the next one.
        QObject::disconnect(connection);
    }
}

} // namespace
} // namespace tolvane
