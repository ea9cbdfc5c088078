/*
 * Checks how the router hands out replace sessions and which one stays active when requests
 * compete. Each request goes through route(), which passes it to the present hook together with
 * its session, or with null for a read request. A pending session from a service holds its place,
 * while a pending one from the shortcut is superseded by the next replace request.
 */
#include "shell/SelectedTextRouter.h"

#include <gtest/gtest.h>

#include <vector>

namespace tolvane {
namespace {

using Mode = SelectedTextRequest::Mode;
using Origin = SelectedTextRequest::Origin;
using Reason = ReplaceSession::Reason;

SelectedTextRequest request(Mode mode, Origin origin, const QString& text = QStringLiteral("Good morning")) {
    return {text, mode, QStringLiteral("Editor"), origin};
}

// Keeps each call to the present hook in order, so tests can check the request and session of a
// particular one.
struct Presented {
    SelectedTextRequest request;
    std::shared_ptr<ReplaceSession> session;
};

class SelectedTextRouterTest : public ::testing::Test {
protected:
    SelectedTextRouterTest() {
        router.present = [this](const SelectedTextRequest& request, std::shared_ptr<ReplaceSession> session) {
            presented.push_back({request, std::move(session)});
        };
    }
    SelectedTextRouter router;
    std::vector<Presented> presented;
};

TEST_F(SelectedTextRouterTest, ReadRequestsAreShownWithoutASessionAndLeaveTheActiveOneAlone) {
    // Makes a replacement active first, so the read request that follows has something it could
    // wrongly displace.
    const auto pending = router.route(request(Mode::replace, Origin::shortcut));
    EXPECT_EQ(router.route(request(Mode::read, Origin::service, QStringLiteral("  spaced  "))), nullptr);

    ASSERT_EQ(presented.size(), 2u);
    EXPECT_EQ(presented[1].request.text, "  spaced  ") << "the text arrives untrimmed";
    EXPECT_EQ(presented[1].session, nullptr);
    EXPECT_EQ(router.active(), pending);
    EXPECT_TRUE(pending->isPending());
}

// What a new replace request meets: who keeps the panel and what becomes of each session.
TEST_F(SelectedTextRouterTest, ACompetingReplacementGivesWayOnlyToAPendingServicesOne) {
    struct Case {
        const char* name;
        Origin first;
        bool firstResolved;
        Origin second;
        bool secondRefused;
    };
    const Case cases[] = {
        {"pending service keeps the panel against a shortcut", Origin::service, false, Origin::shortcut, true},
        {"pending service keeps the panel against a service", Origin::service, false, Origin::service, true},
        {"pending shortcut gives way to a service", Origin::shortcut, false, Origin::service, false},
        {"pending shortcut gives way to a shortcut", Origin::shortcut, false, Origin::shortcut, false},
        {"an answered service session holds nothing", Origin::service, true, Origin::shortcut, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh router in place of the fixture's, so no active session carries
        // over from the row before.
        SelectedTextRouter router;
        int presents = 0;
        router.present = [&](const SelectedTextRequest&, std::shared_ptr<ReplaceSession>) { ++presents; };
        const auto first = router.route(request(Mode::replace, c.first));
        // Answering the session ends its hold on the panel, even though it came from a service.
        if (c.firstResolved) first->replace(QStringLiteral("Buenos días"));
        const auto second = router.route(request(Mode::replace, c.second));

        ASSERT_NE(second, nullptr);
        // A refused request still gets a session rather than null, but one already cancelled, so
        // its caller learns the outcome the usual way. It is never presented, which is why the
        // count stays at 1.
        if (c.secondRefused) {
            EXPECT_TRUE(second->isCancelled(Reason::superseded));
            EXPECT_TRUE(first->isPending());
            EXPECT_EQ(router.active(), first);
            EXPECT_EQ(presents, 1);
        } else {
            EXPECT_TRUE(second->isPending());
            EXPECT_EQ(router.active(), second);
            EXPECT_EQ(presents, 2);
            // An answered session keeps its Replaced outcome; only a pending one is marked
            // superseded when a newer request takes over.
            if (c.firstResolved)
                EXPECT_EQ(first->outcome(), ReplaceSession::Outcome(ReplaceSession::Replaced{"Buenos días"}));
            else
                EXPECT_TRUE(first->isCancelled(Reason::superseded));
        }
    }
}

// Uses no fixture, because the fixture's constructor would install a present hook. With the hook
// empty, route() still has to create the session and make it active.
TEST(SelectedTextRouterAloneTest, WithoutAPresenterAReplacementStillBecomesActiveAndPending) {
    SelectedTextRouter router;
    const auto session = router.route(request(Mode::replace, Origin::service));
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(session->isPending());
    EXPECT_EQ(router.active(), session);
    EXPECT_EQ(session->request(), request(Mode::replace, Origin::service));
}

} // namespace
} // namespace tolvane
