/*
 * Checks how selected text gets from a service call to the panel and how an answer gets back. The
 * fixture stands in for the panel: the router's present callback records each request and keeps
 * the replace session that came with it. Reading returns an optional error at once, while
 * replacing returns a session and answers later through a callback, when that session is replaced,
 * cancelled or timed out. Time comes from a manual clock, so the limit is tested without waiting.
 */
#include "shell/SelectedTextRouter.h"
#include "shell/SelectedTextServices.h"

#include <gtest/gtest.h>

#include <vector>

namespace tolvane {
namespace {

using namespace std::chrono_literals;
using Answer = SelectedTextServices::Answer;
using Reason = ReplaceSession::Reason;

class SelectedTextServicesTest : public ::testing::Test {
protected:
    SelectedTextServicesTest() {
        // Assigned in the constructor body, after the members are initialised, because the
        // callback writes to presented and shown, which are declared below the services.
        router.present = [this](const SelectedTextRequest& request, std::shared_ptr<ReplaceSession> session) {
            presented.push_back(request);
            shown = std::move(session);
        };
    }

    std::shared_ptr<ReplaceSession> replace(const QString& text, std::vector<Answer>& answers) {
        return services.translateAndReplaceSelection(text, QStringLiteral("Editor"),
                                                     [&answers](const Answer& answer) { answers.push_back(answer); });
    }

    ManualClock clock;
    SelectedTextRouter router;
    bool panelBusy = false;
    // Declared after the router, the flag and the clock because it is built from them. The busy
    // check is a lambda, so a test can change panelBusy later and the next call sees the new
    // value.
    SelectedTextServices services{router, [this] { return panelBusy; }, clock};
    std::vector<SelectedTextRequest> presented;
    std::shared_ptr<ReplaceSession> shown;
};

TEST_F(SelectedTextServicesTest, TextIsRefusedBeforeItReachesThePanelWhenItCannotBeTranslated) {
    // The limit counts bytes, not characters: half the limit plus one characters of two bytes each
    // is just over it, although the character count alone is far below.
    const QString huge(SelectedTextServices::maximumTextBytes / 2 + 1, QChar(0x00E9)); // two bytes each
    const struct {
        QString text;
        QString error;
    } cases[] = {
        {"", "No text was selected."},
        {" \n\t \r\n", "No text was selected."},
        {huge, SelectedTextServices::textTooLong},
        {QStringLiteral("Hello") + QChar(0) + QStringLiteral("world"), "The text contains a NUL character."},
        {QString(QChar(0)), "The text contains a NUL character."},
    };
    // Each text goes through both entrances, which must give the same message. A lone NUL is
    // reported as a NUL and not as blank text.
    for (const auto& c : cases) {
        EXPECT_EQ(services.translateSelection(c.text, std::nullopt), c.error);
        std::vector<Answer> answers;
        // A refused text yields no session, yet the callback has already run by the time the call
        // returns.
        EXPECT_EQ(replace(c.text, answers), nullptr);
        EXPECT_EQ(answers, std::vector<Answer>({{false, c.error}}));
    }
    EXPECT_TRUE(presented.empty());
    EXPECT_EQ(router.active(), nullptr);
}

TEST_F(SelectedTextServicesTest, ReadingShowsTheTextAsReceivedUnlessThePanelIsBusy) {
    EXPECT_EQ(services.translateSelection(QStringLiteral("  Good morning \n"), QStringLiteral("Editor")),
              std::nullopt);
    ASSERT_EQ(presented.size(), 1u);
    EXPECT_EQ(presented[0], (SelectedTextRequest{"  Good morning \n", SelectedTextRequest::Mode::read, "Editor",
                                                 SelectedTextRequest::Origin::service}));

    // The busy panel gives an error back to the caller, and the request count stays at one.
    panelBusy = true;
    EXPECT_EQ(services.translateSelection(QStringLiteral("Good night"), std::nullopt),
              "Still translating, so nothing was shown.");
    EXPECT_EQ(presented.size(), 1u);
}

TEST_F(SelectedTextServicesTest, AReplacementIsAnsweredOnceByHowItsSessionEnds) {
    const struct {
        const char* name;
        std::function<void(ReplaceSession&)> end;
        Answer answer;
    } cases[] = {
        {"confirmed", [](ReplaceSession& s) { s.replace(QStringLiteral("Buenos días")); }, {true, "Buenos días"}},
        {"panel closed", [](ReplaceSession& s) { s.cancel(Reason::closed); }, {false, "Nothing was replaced."}},
        {"copied instead", [](ReplaceSession& s) { s.cancel(Reason::copied); }, {false, "Nothing was replaced."}},
        {"panel busy", [](ReplaceSession& s) { s.cancel(Reason::busy); }, {false, "Nothing was replaced."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Answer> answers;
        const auto session = replace(QStringLiteral("Good morning"), answers);
        ASSERT_EQ(shown, session);
        EXPECT_TRUE(answers.empty()) << "no answer while the user decides";
        c.end(*session);
        EXPECT_EQ(answers, std::vector<Answer>({c.answer}));
        // Sixty seconds is past the fifty-second limit, so a timer still armed would add a second
        // answer here.
        clock.advance(60s);
        EXPECT_EQ(answers.size(), 1u) << "the time limit is disarmed once answered";
    }
}

TEST_F(SelectedTextServicesTest, AReplacementWithoutActionTimesOutAfterFiftySeconds) {
    std::vector<Answer> answers;
    const auto session = replace(QStringLiteral("Good morning"), answers);
    clock.advance(49s);
    EXPECT_TRUE(session->isPending());
    EXPECT_TRUE(answers.empty());
    // 49 s plus 1 s lands exactly on the limit, so the session must end at 50 s and not just after
    // it.
    clock.advance(1s);
    EXPECT_TRUE(session->isCancelled(Reason::timedOut));
    EXPECT_EQ(answers, std::vector<Answer>({{false, "Nothing was replaced."}}));
    EXPECT_FALSE(session->replace(QStringLiteral("Buenos días"))) << "a late confirmation is refused";
}

TEST_F(SelectedTextServicesTest, ASecondReplacementIsRefusedAtOnceAndTheFirstStillCompletes) {
    std::vector<Answer> first, second;
    const auto pending = replace(QStringLiteral("Good morning"), first);
    // Unlike a text that is refused, a second replacement gets a real session, already cancelled
    // as superseded and already answered. It is not handed to the panel, so shown still points to
    // the first.
    const auto refused = replace(QStringLiteral("Good night"), second);
    EXPECT_EQ(second, std::vector<Answer>({{false, "Nothing was replaced."}}));
    EXPECT_TRUE(refused->isCancelled(Reason::superseded));
    EXPECT_EQ(shown, pending) << "the first keeps the panel";

    pending->replace(QStringLiteral("Buenos días"));
    EXPECT_EQ(first, std::vector<Answer>({{true, "Buenos días"}}));
}

} // namespace
} // namespace tolvane
