/*
 * Checks that a posted notification waits for the event loop instead of running its slots inside
 * post, and that names and payloads then arrive in posting order.
 */
#include "core/NotificationCenter.h"
#include "core/PanelNotice.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

TEST(NotificationCenterTest, DeliversOnTheNextTurnOfTheEventLoopInPostingOrder) {
    QStringList received;
    QList<PanelNotice> notices;
    auto connection = QObject::connect(&NotificationCenter::shared(), &NotificationCenter::notified,
                                       [&](const QString& name, const QVariant& object) {
                                           received << name;
                                           // closeQuickPanel is posted without an object, so this
                                           // check keeps a default PanelNotice out of notices.
                                           if (object.canConvert<PanelNotice>())
                                               notices << object.value<PanelNotice>();
                                       });
    const PanelNotice notice{QStringLiteral("clock"), QStringLiteral("Notice"), false};
    NotificationCenter::shared().post(notificationName::showTranslatorShortcut, QVariant::fromValue(notice));
    NotificationCenter::shared().post(notificationName::closeQuickPanel);
    EXPECT_TRUE(received.isEmpty());

    test::drainEvents();
    EXPECT_EQ(received, (QStringList{"showTranslatorShortcut", "tolvane.closeQuickPanel"}));
    EXPECT_EQ(notices, QList<PanelNotice>{notice});
    // The lambda refers to locals while the centre is shared, so a connection left behind would
    // write to dead objects on a later post.
    QObject::disconnect(connection);
}

} // namespace
