/*
 * Runs a whole translation against the Apertium installed on the machine and checks the outcome
 * for an installed, an uninstalled and an unsupported pair. The helper builds a session and an
 * availability check from one engine, hands them to the operation and counts how often it reports
 * a start. Only the package installer is replaced.
 */
#include "core/TranslationOperation.h"
#include "platform/ApertiumTranslationEngine.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace tolvane;
using TranslationOperation::Outcome;

namespace {

// The installed pairs and Apertium are real; the package manager declines, as when the user
// dismisses its authorisation, so a supported pair stays uninstalled.
PackageInstaller decliningInstaller() {
    // Both lambdas are coroutines. They capture nothing and take their parameters by value, so
    // nothing they use can be gone when they resume.
    return {[](QStringList, CancellationToken) -> QCoro::Task<std::optional<QSet<QString>>> {
                co_return std::nullopt;
            },
            [](QString, CancellationToken, PreparationReporter) -> QCoro::Task<std::optional<TranslationError>> {
                co_return TranslationError{TranslationError::Kind::cancelled, {}, 0, "declined"};
            }};
}

Outcome translate(TranslationEngine& engine, const QString& source, const QString& target,
                  const QString& text, int& starts) {
    const auto session = engine.makeSession(source, target);
    const auto availability = engine.makeAvailability();
    // Named, not temporaries: GCC 12 destroys temporary arguments of a coroutine call twice.
    const std::function<bool()> isCurrent = [] { return true; };
    const std::function<void()> onStart = [&] { ++starts; };
    // Not a coroutine itself: it passes on the task from `availability`. The references stay valid
    // because test::run returns only once the operation has its outcome.
    const std::function<QCoro::Task<AvailabilityStatus>()> checkAvailability = [&] {
        return availability->status(source, target);
    };
    return test::run(TranslationOperation::run(isCurrent, onStart, *session, checkAvailability, *session,
                                               text, CancellationToken()));
}

TEST(TranslationOperationApertiumTest, InstalledSupportedAndUnsupportedPairs) {
    // Taken before the uninstalled pair is looked up and held to the end of the test.
    const test::SystemPairsLock pairsStayAsTheyAre;
    const auto uninstalled = test::uninstalledOfferedPair();
    ASSERT_TRUE(uninstalled);
    TranslationEngine engine(Clock::live(), apertium::ApertiumModes(), decliningInstaller());
    const QString text = "The cat sleeps on the warm window sill.";

    // The expected text comes from the Apertium command on this machine, so other dictionaries do
    // not break the test. The check below rules out that two empty results count as a match.
    const QString expected = test::apertiumCommand(text);
    ASSERT_FALSE(expected.isEmpty());
    int starts = 0;
    EXPECT_EQ(translate(engine, "en", "es", text, starts), Outcome::translated(expected));
    EXPECT_EQ(starts, 1);

    // Reset once for the next two calls. Neither may start a translation, so the count is still 0
    // after both.
    starts = 0;
    EXPECT_EQ(translate(engine, uninstalled->first, uninstalled->second, text, starts),
              Outcome::needsPreparation());
    EXPECT_EQ(translate(engine, "en", "ja", text, starts), Outcome::unsupported());
    EXPECT_EQ(starts, 0);
}

} // namespace
