/*
 * Runs TranslationOperation::run against a scripted session and compares both the outcome and the
 * exact order of the calls it made. A Script fixes what preparing, checking and translating answer
 * and at which wait a cancellation or a newer request arrives; the Harness logs the steps, while
 * its token and lifecycle carry the strike to the operation. One test walks a table of written-out
 * paths, and a second crosses results with strikes and takes an undisturbed run as its reference.
 * The remaining tests cover how outcomes compare, how request text is trimmed and when a revision
 * counts as current.
 */
#include "core/TranslationOperation.h"
#include "core/TranslationRequest.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace tolvane;
using TranslationOperation::Outcome;

namespace tolvane::TranslationOperation {
// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of Outcome. It lets a failed comparison show kind, text, domain and code instead of raw bytes.
void PrintTo(const Outcome& outcome, std::ostream* out) {
    *out << "Outcome(" << static_cast<int>(outcome.kind()) << ", \"" << outcome.text().toStdString() << "\", "
         << outcome.failureCode().domain.toStdString() << "/" << outcome.failureCode().code << ")";
}
} // namespace tolvane::TranslationOperation

namespace {

// What happens to the request while the operation waits at one of its three waits.
enum class Strike { none, cancel, newerRequest, cancelAndNewerRequest };
// beforeRun lies outside the operation: the strike lands before the coroutine is created, so the
// run has to notice it without calling even prepare.
enum class Wait { beforeRun, prepare, availability, translate };

// The message is filled in for each error, yet the expected outcomes carry only domain and code,
// so no case lets this text through.
TranslationError error(TranslationError::Kind kind, QString domain = {}, qint64 code = 0) {
    return TranslationError{kind, std::move(domain), code, QStringLiteral("message with the user's text")};
}

// Serves both as a prepare error and as a translate response, and the two end differently: after
// prepare the run goes on, after translate it is cancelled.
const TranslationError kCancellation = error(TranslationError::Kind::cancelled);

// The defaults describe an undisturbed success. The tables fill the fields by position, so their
// order matters: {kCancellation, Status::supported} sets prepareError and status and leaves the
// rest alone. A strike given without a wait falls before the run.
struct Script {
    std::optional<TranslationError> prepareError;
    AvailabilityStatus status = AvailabilityStatus::installed;
    TranslationResponse response = QStringLiteral("hola");
    Strike strike = Strike::none;
    Wait at = Wait::beforeRun;
};

// Runs one operation against a scripted session and records every call it makes.
class Harness {
public:
    explicit Harness(Script script) : m_script(std::move(script)) {}

    // Meant for one run per harness, since calls, the token and the lifecycle keep what an earlier
    // run did to them. The session and the callables are locals, which works because test::run
    // returns only with the finished outcome.
    Outcome run() {
        strikeAt(Wait::beforeRun);
        ScriptedSession session(*this);
        // Named, not temporaries: GCC 12 destroys temporary arguments of a coroutine call twice.
        const std::function<bool()> isCurrent = [this] { return m_lifecycle.isCurrent(kRevision); };
        // Logged as well as counted: the log shows where the start falls among the other calls,
        // the counter that it happens at most once.
        const std::function<void()> onStart = [this] {
            calls << "start";
            ++starts;
        };
        // This lambda is itself a coroutine and reaches the harness through its closure, so the
        // std::function holding it must outlive the task it returns. The strike comes before
        // co_return, so the operation gets the answer when the state has already changed.
        const std::function<QCoro::Task<AvailabilityStatus>()> availability =
            [this]() -> QCoro::Task<AvailabilityStatus> {
            calls << "availability";
            strikeAt(Wait::availability);
            co_return m_script.status;
        };
        // One session fills both session parameters, so preparing and translating end up in the
        // same log.
        return test::run(TranslationOperation::run(isCurrent, onStart, session, availability, session,
                                                   QStringLiteral("hello"), m_token));
    }

    // Kept in call order and compared as a whole, so an extra, missing or swapped step fails a
    // case.
    QStringList calls;
    int starts = 0;

private:
    // The revision under test. The lifecycle starts with it as both newest and active, and a newer
    // request raises only the newest to 2, after which isCurrent(1) is false.
    static constexpr qint64 kRevision = 1;

    // As a nested class it may use the private script and strikeAt of the harness, which it needs
    // to strike in the middle of a step.
    class ScriptedSession : public TranslationSession {
    public:
        explicit ScriptedSession(Harness& harness) : m_harness(harness) {}

        // The token is ignored on purpose of the script: even after a cancellation the scripted
        // result is returned, so the operation has to look at its own state and not just at the
        // answer.
        QCoro::Task<std::optional<TranslationError>> prepareTranslation(CancellationToken) override {
            m_harness.calls << "prepare";
            m_harness.strikeAt(Wait::prepare);
            co_return std::optional<TranslationError>(m_harness.m_script.prepareError);
        }

        // Logging the text along with the call lets the expected lists also prove that "hello"
        // arrives unchanged.
        QCoro::Task<TranslationResponse> translate(QString text, CancellationToken) override {
            m_harness.calls << "translate " + text;
            m_harness.strikeAt(Wait::translate);
            co_return TranslationResponse(m_harness.m_script.response);
        }

    private:
        Harness& m_harness;
    };

    // Each step calls this with its own wait, and only the scripted one acts. The two conditions
    // overlap, so cancelAndNewerRequest both cancels the token and raises the revision.
    void strikeAt(Wait wait) {
        if (wait != m_script.at) return;
        if (m_script.strike == Strike::cancel || m_script.strike == Strike::cancelAndNewerRequest)
            m_token.cancel();
        if (m_script.strike == Strike::newerRequest || m_script.strike == Strike::cancelAndNewerRequest)
            m_lifecycle.revision = kRevision + 1;
    }

    Script m_script;
    TranslationRequestLifecycle m_lifecycle{kRevision, kRevision};
    CancellationToken m_token;
};

// "start" stands between the check and the translation: a run reports its start only once the
// languages turned out to be installed.
const QStringList kAllCalls{"prepare", "availability", "start", "translate hello"};
// Expected both when the status rules out translating and when a strike lands during the check.
const QStringList kUpToAvailability{"prepare", "availability"};
const QStringList kPrepareOnly{"prepare"};

struct Case {
    const char* name;
    Script script;
    Outcome outcome;
    QStringList calls;
};

TEST(TranslationOperationTest, EachRunEndsInTheOneOutcomeOfItsPath) {
    using Kind = TranslationError::Kind;
    using Status = AvailabilityStatus;
    // Rows without a strike show how results map. A cancelled preparation is no end in itself:
    // with installed languages the run still translates, with merely supported ones it gives
    // needsPreparation. A failure keeps its code, but a path-like domain or one of 81 bytes
    // becomes "unknown", so {81 × 'd', 5} turns into {"unknown", 5}. In the rows with a strike the
    // strike beats the result, even a finished translation or a failure, and a newer request beats
    // a cancellation.
    const Case cases[] = {
        {"translated", {}, Outcome::translated("hola"), kAllCalls},
        {"a dismissed preparation goes on", {kCancellation}, Outcome::translated("hola"), kAllCalls},
        {"dismissed and still only supported",
         {kCancellation, Status::supported},
         Outcome::needsPreparation(),
         kUpToAvailability},
        {"preparing fails",
         {error(Kind::failure, "org.freedesktop.PackageKit", 7)},
         Outcome::preparationFailed({"org.freedesktop.PackageKit", 7}),
         kPrepareOnly},
        {"unsafe domain",
         {error(Kind::failure, "/home/me/secret text", -3)},
         Outcome::preparationFailed({"unknown", -3}),
         kPrepareOnly},
        {"preparing finds the target unsupported",
         {error(Kind::unsupportedTargetLanguage)},
         Outcome::unsupported(),
         kPrepareOnly},
        {"supported", {{}, Status::supported}, Outcome::needsPreparation(), kUpToAvailability},
        {"unsupported", {{}, Status::unsupported}, Outcome::unsupported(), kUpToAvailability},
        {"unknown", {{}, Status::unknown}, Outcome::availabilityUnknown(), kUpToAvailability},
        {"translating fails",
         {{}, Status::installed, error(Kind::failure, "apertium", 2)},
         Outcome::failed({"apertium", 2}),
         kAllCalls},
        {"81-byte domain",
         {{}, Status::installed, error(Kind::failure, QString(81, 'd'), 5)},
         Outcome::failed({"unknown", 5}),
         kAllCalls},
        {"translating finds the pairing unsupported",
         {{}, Status::installed, error(Kind::unsupportedLanguagePairing)},
         Outcome::unsupported(),
         kAllCalls},
        {"the session cancels on its own",
         {{}, Status::installed, kCancellation},
         Outcome::cancelled(),
         kAllCalls},

        {"cancelled before the run",
         {{}, Status::installed, "hola", Strike::cancel},
         Outcome::cancelled(),
         {}},
        {"superseded before the run",
         {{}, Status::installed, "hola", Strike::newerRequest},
         Outcome::obsolete(),
         {}},
        {"cancelled while preparing",
         {{}, Status::installed, "hola", Strike::cancel, Wait::prepare},
         Outcome::cancelled(),
         kPrepareOnly},
        {"preparing ends by the cancellation",
         {kCancellation, Status::installed, "hola", Strike::cancel, Wait::prepare},
         Outcome::cancelled(),
         kPrepareOnly},
        {"preparing fails after a cancellation",
         {error(Kind::failure, "apertium", 1), Status::installed, "hola", Strike::cancel, Wait::prepare},
         Outcome::cancelled(),
         kPrepareOnly},
        {"superseded while preparing",
         {{}, Status::installed, "hola", Strike::newerRequest, Wait::prepare},
         Outcome::obsolete(),
         kPrepareOnly},
        {"superseded while preparing fails",
         {error(Kind::failure, "apertium", 1), Status::installed, "hola", Strike::newerRequest,
          Wait::prepare},
         Outcome::obsolete(),
         kPrepareOnly},
        {"cancelled while checking",
         {{}, Status::supported, "hola", Strike::cancel, Wait::availability},
         Outcome::cancelled(),
         kUpToAvailability},
        {"superseded while checking",
         {{}, Status::supported, "hola", Strike::newerRequest, Wait::availability},
         Outcome::obsolete(),
         kUpToAvailability},
        {"cancelled while translating",
         {{}, Status::installed, kCancellation, Strike::cancel, Wait::translate},
         Outcome::cancelled(),
         kAllCalls},
        {"cancelled and superseded while translating",
         {{}, Status::installed, kCancellation, Strike::cancelAndNewerRequest, Wait::translate},
         Outcome::obsolete(),
         kAllCalls},
        {"translation arrives after a cancellation",
         {{}, Status::installed, "hola", Strike::cancel, Wait::translate},
         Outcome::cancelled(),
         kAllCalls},
        {"translation arrives for a superseded request",
         {{}, Status::installed, "hola", Strike::newerRequest, Wait::translate},
         Outcome::obsolete(),
         kAllCalls},
        {"translating fails after a cancellation",
         {{}, Status::installed, error(Kind::failure, "apertium", 1), Strike::cancel, Wait::translate},
         Outcome::cancelled(),
         kAllCalls},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh harness for each row, because a strike changes the token and the lifecycle for
        // good.
        Harness harness(c.script);
        EXPECT_EQ(harness.run(), c.outcome);
        EXPECT_EQ(harness.calls, c.calls);
    }
}

// Over every combination of results and of where a cancellation or a newer request strikes.
TEST(TranslationOperationTest, StrikesWinOverEveryResultAndOnStartNeverFollowsAStaleCheck) {
    using Kind = TranslationError::Kind;
    // The first two let the run go on to the check; the last two end it at prepare, so later
    // strikes are never reached.
    const std::optional<TranslationError> prepareResults[] = {std::nullopt, kCancellation,
                                                              error(Kind::failure, "apertium", 1),
                                                              error(Kind::unsupportedSourceLanguage)};
    // Only installed leads on to translate. With four values each for prepare, status and response
    // there are 64 undisturbed runs, and each is repeated with 3 strikes at 4 waits, 768 struck
    // runs in all.
    const AvailabilityStatus statuses[] = {AvailabilityStatus::installed, AvailabilityStatus::supported,
                                           AvailabilityStatus::unsupported, AvailabilityStatus::unknown};
    const TranslationResponse responses[] = {QStringLiteral("hola"), kCancellation,
                                             error(Kind::failure, "apertium", 2),
                                             error(Kind::unsupportedLanguagePairing)};
    const Strike strikes[] = {Strike::cancel, Strike::newerRequest, Strike::cancelAndNewerRequest};
    const Wait waits[] = {Wait::beforeRun, Wait::prepare, Wait::availability, Wait::translate};
    // Runs parallel to waits: the logged call that shows a wait was reached. The first entry is
    // never looked up, since the test for w == 0 comes first.
    const QString reachedBy[] = {QString(), "prepare", "availability", "translate hello"};

    for (const auto& prepareResult : prepareResults) {
        for (const auto status : statuses) {
            for (const auto& response : responses) {
                // The undisturbed run tells which waits this combination reaches and what must
                // come out when the strike never fires.
                Harness calm({prepareResult, status, response});
                const Outcome calmOutcome = calm.run();
                for (const auto strike : strikes) {
                    for (size_t w = 0; w < std::size(waits); ++w) {
                        SCOPED_TRACE(testing::Message() << "prepare " << calm.calls.join(",").toStdString()
                                                        << " strike " << int(strike) << " at " << w);
                        Harness harness({prepareResult, status, response, strike, waits[w]});
                        const Outcome outcome = harness.run();
                        EXPECT_LE(harness.starts, 1);
                        const qsizetype start = harness.calls.indexOf("start");
                        // Start and translation belong together: either both are in the log or
                        // neither is, and the start comes directly before, at index 2 of the 4
                        // calls in a full run.
                        EXPECT_EQ(start >= 0, harness.calls.endsWith("translate hello"));
                        if (start >= 0) {
                            EXPECT_EQ(start, harness.calls.size() - 2);
                        }

                        // When preparing fails, the calm log holds just "prepare", so a strike set
                        // for availability (w = 2) never fires and the run must match the calm one
                        // exactly.
                        const bool reached = w == 0 || calm.calls.contains(reachedBy[w]);
                        if (!reached) {
                            EXPECT_EQ(outcome, calmOutcome);
                            EXPECT_EQ(harness.calls, calm.calls);
                            continue;
                        }
                        // Two of the three strikes contain a newer request, and both give
                        // obsolete; only the plain cancellation gives cancelled.
                        EXPECT_EQ(outcome,
                                  strike == Strike::cancel ? Outcome::cancelled() : Outcome::obsolete());
                        // A strike before the translation must stop the run ahead of onStart.
                        // During the translation the start has already been logged, so that wait
                        // is left out.
                        if (waits[w] != Wait::translate) {
                            EXPECT_EQ(start, -1);
                        }
                    }
                }
            }
        }
    }
}

TEST(TranslationOperationTest, OutcomesCompareCaseAndPayload) {
    // The same domain and code under a different kind must not compare equal.
    EXPECT_NE(Outcome::preparationFailed({"apertium", 1}), Outcome::failed({"apertium", 1}));
    EXPECT_NE(Outcome::failed({"apertium", 1}), Outcome::failed({"apertium", 2}));
    // One é is a single code point, the other an e with a combining accent. Translated texts
    // compare by canonical equivalence, where a plain QString comparison would call them
    // different.
    EXPECT_EQ(Outcome::translated(QString::fromUtf8("caf\u00e9")),
              Outcome::translated(QString::fromUtf8("cafe\xcc\x81")));
    EXPECT_NE(Outcome::translated("a"), Outcome::translated("b"));
    EXPECT_NE(Outcome::cancelled(), Outcome::obsolete());
}

TEST(TranslationRequestTest, TrimsTheTextAndRefusesBlankText) {
    // The line separator and the no-break space at the end count as white space too, while the
    // line break and indentation inside the text survive.
    const auto request = TranslationRequest::make(" \t\n Hello,\n  world \u2028\u00a0\r\n", "en", "es");
    ASSERT_TRUE(request);
    EXPECT_EQ(*request, (TranslationRequest{"Hello,\n  world", "en", "es"}));
    // The last text holds only Unicode blanks beyond ASCII, which must be refused like a null
    // string or plain spaces.
    for (const QString& blank : {QString(), QString(" \t\r\n"), QString::fromUtf8("\u3000\u2029\u0085")}) {
        SCOPED_TRACE(blank.toStdString());
        EXPECT_FALSE(TranslationRequest::make(blank, "en", "es"));
    }
}

TEST(TranslationRequestLifecycleTest, CurrentOnlyWhileRunningAndNewest) {
    // The fields are the newest revision, then the active one. {4, 3} fails because a newer
    // request exists, {3, nullopt} because nothing is running. The outer parentheses keep the
    // macro from splitting at the comma in the braces.
    EXPECT_TRUE((TranslationRequestLifecycle{3, 3}.isCurrent(3)));
    EXPECT_FALSE((TranslationRequestLifecycle{4, 3}.isCurrent(3)));
    EXPECT_FALSE((TranslationRequestLifecycle{3, std::nullopt}.isCurrent(3)));
}

} // namespace
