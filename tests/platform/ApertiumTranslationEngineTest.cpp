/*
 * Tests the translation engine from availability through installing a pair to the translation
 * itself, and the life of the pipelines it keeps running. Sessions and availability objects are
 * made from one engine, which holds what they share: the installed modes, the package manager's
 * answer and the running pipelines. Two tests use the system's own modes; the others replace
 * modes, package manager or clock with fakes, so that they can count installs, questions and
 * running programs. Results come from coroutines, which run() waits for, while startTask leaves
 * them pending so that a test can act in the middle.
 */
#include "platform/ApertiumTranslationEngine.h"
#include "platform/MainThreadTask.h"
#include "support/TestSupport.h"

#include "ApertiumFakes.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace tolvane;
using namespace tolvane::apertium;
using namespace tolvane::test;

namespace {

using Kind = TranslationError::Kind;

// A package manager that answers as told and records what it was asked to install.
struct FakeInstaller {
    std::optional<QSet<QString>> offered;         // nothing: it does not answer
    std::optional<TranslationError> installError; // what an install gives
    // Runs after the package is recorded and before the install returns, so a test can make the
    // new mode appear at the moment a real install would.
    std::function<void(const QString&)> onInstall;
    QStringList installed;
    int questions = 0; // how often it was asked what it offers

    // Both closures hold `this`, so the fake has to outlive the engine they are given to; declared
    // ahead of it in each test, it is destroyed after it. They are coroutines and reach their
    // captures through the closure object, which therefore must stay alive until a started call
    // has ended.
    PackageInstaller installer() {
        return {[this](QStringList, CancellationToken) -> QCoro::Task<std::optional<QSet<QString>>> {
                    ++questions;
                    // Hands out a copy, so the fake still has its answer when it is asked again.
                    co_return std::optional<QSet<QString>>(offered);
                },
                [this](QString package, CancellationToken,
                       PreparationReporter) -> QCoro::Task<std::optional<TranslationError>> {
                    installed << package;
                    if (onInstall) onInstall(package);
                    co_return std::optional<TranslationError>(installError);
                }};
    }
};

// Gives nothing for a response that is no error, so comparing the result with a kind also fails
// when a translation came back.
std::optional<Kind> errorKindOf(const TranslationResponse& response) {
    if (const auto* error = std::get_if<TranslationError>(&response)) return error->kind;
    return std::nullopt;
}

TEST(ApertiumTranslationEngineTest, TranslatesEnglishToSpanishAsApertiumDoes) {
    FakeInstaller packages;
    TranslationEngine engine(Clock::live(), ApertiumModes(), packages.installer());
    auto session = engine.makeSession("en", "es");
    EXPECT_EQ(run(session->prepareTranslation({})), std::nullopt);
    // The expected text is what apertiumCommand returns for the same input, so no translation is
    // written down here that other language data would make wrong.
    EXPECT_EQ(textOf(run(session->translate("Hello world", {}))), apertiumCommand("Hello world"));
    // The region of the target picks a mode of its own: "en-US" is compared with spa-eng_US, not
    // with spa-eng.
    EXPECT_EQ(textOf(run(engine.makeSession("es", "en-US")->translate("Hola mundo", {}))),
              apertiumCommand("Hola mundo", "spa-eng_US"));
    // An installed pair was prepared above, which must not reach the installer.
    EXPECT_TRUE(packages.installed.isEmpty());
}

// English ↔ Spanish as the setup installs it, whatever else this system has installed meanwhile.
void copySetupModes(FakeModes& modes) {
    for (const char* mode : {"eng-spa", "spa-eng", "spa-eng_US"})
        modes.copySystemMode(mode, mode);
}

TEST(ApertiumTranslationEngineTest, AvailabilityOfInstalledOfferedAndUnknownPairs) {
    FakeModes modes(QStringList{});
    copySetupModes(modes);
    FakeInstaller packages;
    TranslationEngine engine(Clock::live(), modes.modes(), packages.installer());
    auto availability = engine.makeAvailability();
    struct Case {
        QString source;
        std::optional<QString> target;
        AvailabilityStatus status;
    };
    // `offered` is unset, so "supported" comes from the engine's own table. Regions without a mode
    // of their own fall back to the language, as en-GB to es-MX does to eng-spa. Without a target
    // the question is whether the source has a pair at all, and an installed one wins: "en" is
    // installed although en to ca is merely supported.
    const Case cases[] = {
        {"en", "es", AvailabilityStatus::installed},
        {"es", "en", AvailabilityStatus::installed},
        {"en-GB", "es-MX", AvailabilityStatus::installed},
        {"en", "ca", AvailabilityStatus::supported},
        {"ca", "en", AvailabilityStatus::supported},
        {"es", "ca-ES-valencia", AvailabilityStatus::supported},
        {"en", "ja", AvailabilityStatus::unsupported},
        {"ja", "en", AvailabilityStatus::unsupported},
        {"en", "en", AvailabilityStatus::unsupported},
        {"en", std::nullopt, AvailabilityStatus::installed},
        {"ca", std::nullopt, AvailabilityStatus::supported},
        {"ja", std::nullopt, AvailabilityStatus::unsupported},
    };
    for (const auto& [source, target, status] : cases) {
        SCOPED_TRACE(source.toStdString() + " → " + target.value_or("none").toStdString());
        EXPECT_EQ(run(availability->status(source, target)), status);
    }
}

TEST(ApertiumTranslationEngineTest, SupportedLanguagesAreThoseOfInstalledAndOfferedPairs) {
    FakeModes modes(QStringList{});
    copySetupModes(modes);
    FakeInstaller packages;
    TranslationEngine engine(Clock::live(), modes.modes(), packages.installer());
    const QStringList languages = run(engine.makeAvailability()->supportedLanguages());
    for (const char* language : {"en", "es", "en-US", "ca", "ca-valencia", "pt", "nb", "nn", "hr", "sr-Latn"})
        EXPECT_TRUE(languages.contains(language)) << language;
    // Serbian is listed with its script, as sr-Latn above, so the bare "sr" must stay out.
    for (const char* language : {"ja", "zh-Hans", "sr"})
        EXPECT_FALSE(languages.contains(language));
    // A language that belongs to several pairs, as "en" does, must be listed once; a duplicate
    // would make the set smaller than the list.
    EXPECT_EQ(languages.size(), QSet<QString>(languages.begin(), languages.end()).size());

    // Once the package manager answers, only what it offers counts.
    packages.offered = QSet<QString>{"apertium-eng-spa"};
    // A new engine starts without any earlier answer, so what the first one concluded from the
    // manager's silence plays no part here.
    TranslationEngine answered(Clock::live(), modes.modes(), packages.installer());
    EXPECT_EQ(run(answered.makeAvailability()->supportedLanguages()), (QStringList{"en", "es", "en-US"}));
    // The same pair is "supported" while the manager is silent; its answer lacks apertium-eng-cat
    // and overrules the table.
    EXPECT_EQ(run(answered.makeAvailability()->status("en", "ca")), AvailabilityStatus::unsupported);
}

TEST(ApertiumTranslationEngineTest, UnsupportedPairsSayWhichSideIsMissing) {
    FakeInstaller packages;
    TranslationEngine engine(Clock::live(), ApertiumModes(), packages.installer());
    const std::tuple<QString, QString, Kind> cases[] = {
        {"ja", "es", Kind::unsupportedSourceLanguage},
        {"en", "ja", Kind::unsupportedTargetLanguage},
        {"en", "ru", Kind::unsupportedLanguagePairing}, // English and Russian each have pairs, not together
    };
    for (const auto& [source, target, kind] : cases) {
        SCOPED_TRACE(source.toStdString() + " → " + target.toStdString());
        // Making the session succeeds for a pair that can't work. The error comes with translate
        // and prepareTranslation, and both have to name the same side.
        auto session = engine.makeSession(source, target);
        EXPECT_EQ(errorKindOf(run(session->translate("Hello", {}))), kind);
        const auto prepared = run(session->prepareTranslation({}));
        ASSERT_TRUE(prepared);
        EXPECT_EQ(prepared->kind, kind);
    }
    EXPECT_TRUE(packages.installed.isEmpty());
}

TEST(ApertiumTranslationEngineTest, IdentifiersFromStoredDataReachNoFileAndNoProgram) {
    FakeInstaller packages;
    FakeModes fakes; // its stand-in program would show up if anything started
    TranslationEngine engine(Clock::live(), fakes.modes(), packages.installer());
    for (const QString& identifier : {QString("../../x"), QString("eng-spa;rm -rf"), QString("en|es"),
                                      QString(), QString(200, 'e'), QString("../modes/eng-spa")}) {
        SCOPED_TRACE(identifier.toStdString());
        // Each identifier is tried on both sides, next to a valid language, so that neither check
        // can hide behind the other.
        for (const auto& [source, target] :
             {std::pair{identifier, QString("es")}, std::pair{QString("en"), identifier}}) {
            EXPECT_EQ(run(engine.makeAvailability()->status(source, target)),
                      AvailabilityStatus::unsupported);
            const auto response = run(engine.makeSession(source, target)->translate("Hello", {}));
            ASSERT_TRUE(errorKindOf(response));
            // The identifier has to be refused as a language. Kind::failure would mean that the
            // engine had tried to work with it.
            EXPECT_NE(*errorKindOf(response), Kind::failure);
            EXPECT_TRUE(run(engine.makeSession(source, target)->prepareTranslation({})));
        }
    }
    EXPECT_TRUE(packages.installed.isEmpty());
    EXPECT_EQ(fakes.runningFakes(), 0);
}

TEST(ApertiumTranslationEngineTest, PreparingAnOfferedPairInstallsItsPackage) {
    FakeModes modes(QStringList{});
    modes.copySystemMode("eng-spa", "eng-spa");
    FakeInstaller packages;
    // Plays the install by copying the system's eng-spa mode under the name eng-cat.
    packages.onInstall = [&](const QString&) { modes.copySystemMode("eng-spa", "eng-cat"); };
    TranslationEngine engine(Clock::live(), modes.modes(), packages.installer());
    auto availability = engine.makeAvailability();
    EXPECT_EQ(run(availability->status("en", "ca")), AvailabilityStatus::supported);
    auto session = engine.makeSession("en", "ca");
    // Translating doesn't install a missing pair by itself; that is left to prepareTranslation.
    EXPECT_EQ(engineCodeOf(run(session->translate("Hello", {}))), qint64(EngineError::pairNotInstalled));

    EXPECT_EQ(run(session->prepareTranslation({})), std::nullopt);
    EXPECT_EQ(packages.installed, QStringList{"apertium-eng-cat"});
    // This is the availability object that said "supported" before, so the installed modes have to
    // be looked up again after an install.
    EXPECT_EQ(run(availability->status("en", "ca")), AvailabilityStatus::installed);
    // Success is all that can be checked: the copied mode is the Spanish one, so the text is not
    // Catalan.
    EXPECT_FALSE(std::holds_alternative<TranslationError>(run(session->translate("Hello", {}))));
}

TEST(ApertiumTranslationEngineTest, ThePackageManagersAnswerHoldsForEveryLaterCheck) {
    FakeModes modes(QStringList{});
    modes.copySystemMode("eng-spa", "eng-spa");
    FakeInstaller packages;
    packages.offered = QSet<QString>{"apertium-eng-spa", "apertium-eng-cat"};
    packages.onInstall = [&](const QString&) { modes.copySystemMode("eng-spa", "eng-cat"); };
    TranslationEngine engine(Clock::live(), modes.modes(), packages.installer());
    EXPECT_EQ(run(engine.makeAvailability()->status("en", "ca")), AvailabilityStatus::supported);
    EXPECT_EQ(run(engine.makeAvailability()->status("en", "ca")), AvailabilityStatus::supported);
    EXPECT_EQ(run(engine.makeSession("en", "ca")->prepareTranslation({})), std::nullopt);
    EXPECT_EQ(packages.installed, QStringList{"apertium-eng-cat"});
    EXPECT_EQ(run(engine.makeAvailability()->status("en", "ca")), AvailabilityStatus::installed);
    // Three status checks on separate availability objects and one preparation share a single
    // question, so the answer is held by the engine. Whether a pair is installed is still looked
    // up afresh, or the last status could not have changed.
    EXPECT_EQ(packages.questions, 1);
}

TEST(ApertiumTranslationEngineTest, AnUnansweredPackageManagerIsWaitedForOnlySoLong) {
    FakeModes modes(QStringList{});
    ManualClock clock;
    int questions = 0;
    int withdrawn = 0;
    // A package manager that never answers: each question ends only when it is withdrawn.
    const PackageInstaller silent{
        [&](QStringList, CancellationToken token) -> QCoro::Task<std::optional<QSet<QString>>> {
            ++questions;
            // Sleeps on the clock that also measures the engine's patience, but far longer, so
            // advancing by the patience doesn't wake it. What ends it is the token.
            co_await clock.sleep(std::chrono::hours(1000), token);
            // Tells a withdrawn question from a sleep that ran its full time.
            if (token.isCancelled()) ++withdrawn;
            co_return std::nullopt;
        },
        [](QString, CancellationToken, PreparationReporter) -> QCoro::Task<std::optional<TranslationError>> {
            co_return std::nullopt;
        }};
    TranslationEngine engine(clock, modes.modes(), silent);

    std::optional<AvailabilityStatus> status;
    auto check = [&](CancellationToken request) {
        status.reset();
        // The task goes on after `check` has returned, so it takes its own copy of the parameter
        // `request`; the engine and `status` belong to the test and may be held by reference.
        startTask([&, request](CancellationToken) -> QCoro::Task<> {
            status = co_await engine.makeAvailability(request)->status("en", "ca");
        });
        drainEvents();
    };
    // Past its patience the shipped table answers.
    check({});
    // The clock has not moved yet, so the engine must still be waiting.
    EXPECT_FALSE(status);
    clock.advance(TranslationEngine::kPackageManagerPatience);
    ASSERT_TRUE(waitUntil([&] { return status.has_value(); }));
    EXPECT_EQ(*status, AvailabilityStatus::supported);
    EXPECT_TRUE(waitUntil([&] { return withdrawn == 1; }));

    // A request cancelled meanwhile takes its question along.
    CancellationToken request;
    check(request);
    EXPECT_FALSE(status);
    // Copies of a token share their state, so this reaches the copy that was handed to the engine.
    request.cancel();
    ASSERT_TRUE(waitUntil([&] { return status.has_value(); }));
    // A cancelled check must not fall back to the table as a timed-out one does, so the answer is
    // "unknown" and not "supported".
    EXPECT_EQ(*status, AvailabilityStatus::unknown);
    EXPECT_TRUE(waitUntil([&] { return withdrawn == 2; }));
    // Silence is not kept as an answer: the second check asked again, which makes two.
    EXPECT_EQ(questions, 2);
}

TEST(ApertiumTranslationEngineTest, AFailedPreparationKeepsTheInstallersError) {
    FakeModes modes(QStringList{});
    FakeInstaller packages;
    packages.installError =
        TranslationError{Kind::failure, kPackageErrorDomain, qint64(PackageError::installFailed), "no"};
    TranslationEngine engine(Clock::live(), modes.modes(), packages.installer());
    // The installer's domain and code must come through unchanged, not wrapped in an error of the
    // engine.
    const auto failed = run(engine.makeSession("en", "ca")->prepareTranslation({}));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->domain, kPackageErrorDomain);
    EXPECT_EQ(failed->code, qint64(PackageError::installFailed));

    // An install that reports success but brings no mode for the pair is no success.
    packages.installError.reset();
    const auto empty = run(engine.makeSession("en", "ca")->prepareTranslation({}));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->domain, kEngineErrorDomain);
    EXPECT_EQ(empty->code, qint64(EngineError::pairNotInstalled));
}

TEST(ApertiumTranslationEngineTest, AtMostThreePipelinesRunTheLongestIdleStopsFirst) {
    FakeModes fakes({"eng-spa", "spa-eng", "eng-cat", "cat-eng"});
    FakeInstaller packages;
    ManualClock clock;
    TranslationEngine engine(clock, fakes.modes(), packages.installer());
    const std::pair<QString, QString> pairs[] = {{"en", "es"}, {"es", "en"}, {"en", "ca"}, {"ca", "en"}};
    for (const auto& [source, target] : pairs) {
        // Gives each pair its own time of last use: en-es at 1 s, es-en at 2 s, en-ca at 3 s and
        // ca-en at 4 s. With equal times it would be open which one is the longest idle.
        clock.advance(1s);
        EXPECT_EQ(textOf(run(engine.makeSession(source, target)->translate("hello", {}))), "hello");
    }
    // Programs end in their own time after being stopped, so the count is waited for and not read
    // once.
    ASSERT_TRUE(waitUntil([&] { return fakes.runningFakes() == 3; }));
    // The first pair's pipeline was the one stopped: using it again starts it and stops the next oldest.
    EXPECT_EQ(textOf(run(engine.makeSession("en", "es")->translate("again", {}))), "again");
    ASSERT_TRUE(waitUntil([&] { return fakes.runningFakes() == 3; }));
    // All three remaining pipelines were last used at 3 s or 4 s, so this one step takes each of
    // them to the idle limit.
    clock.advance(TranslationEngine::kIdleLimit);
    EXPECT_TRUE(waitUntil([&] { return fakes.runningFakes() == 0; }));
}

TEST(ApertiumTranslationEngineTest, WarmingUpStartsOnlyAnInstalledPairsPipeline) {
    FakeModes fakes({"eng-spa"});
    FakeInstaller packages;
    TranslationEngine engine(Clock::live(), fakes.modes(), packages.installer());
    // The first pair could be installed but isn't, the second doesn't exist. warmUp reports
    // neither and must start nothing.
    engine.warmUp("en", "ca");
    engine.warmUp("en", "ja");
    drainEvents();
    EXPECT_EQ(fakes.runningFakes(), 0);
    engine.warmUp("en", "es");
    ASSERT_TRUE(waitUntil([&] { return fakes.runningFakes() == 1; }));
    // Warming up again and then translating must both use the pipeline already running, so the
    // count below stays at one.
    engine.warmUp("en", "es");
    EXPECT_EQ(textOf(run(engine.makeSession("en", "es")->translate("hello", {}))), "hello");
    EXPECT_EQ(fakes.runningFakes(), 1);
    EXPECT_TRUE(packages.installed.isEmpty());
    // Warming up must get by with the installed modes: it neither installs nor asks the package
    // manager.
    EXPECT_EQ(packages.questions, 0);
}

TEST(ApertiumTranslationEngineTest, StoppingEndsEveryPipelineEvenInTheMiddleOfARequest) {
    FakeModes fakes({"eng-spa", "spa-eng"});
    FakeInstaller packages;
    TranslationEngine engine(Clock::live(), fakes.modes(), packages.installer());
    EXPECT_EQ(textOf(run(engine.makeSession("en", "es")->translate("hello", {}))), "hello");
    // Stays empty while the request is waiting, so it shows when the task in the background has
    // ended.
    std::optional<TranslationResponse> busy;
    startTask([&](CancellationToken) -> QCoro::Task<> {
        busy = co_await engine.makeSession("es", "en")->translate("slow", {});
    });
    // The second program has to be up before the stop, or the test would miss the case of a
    // request under way.
    ASSERT_TRUE(waitUntil([&] { return fakes.runningFakes() == 2; }));
    engine.stopPipelines();
    ASSERT_TRUE(waitUntil([&] { return busy.has_value(); }));
    // The waiting request has to end with an error of its own; left unanswered, its coroutine
    // would hang for good.
    EXPECT_EQ(engineCodeOf(*busy), qint64(EngineError::pipelineDied));
    EXPECT_TRUE(waitUntil([&] { return fakes.runningFakes() == 0; }));
}

TEST(ApertiumTranslationEngineTest, ACancelledTranslationEndsAtOnce) {
    FakeInstaller packages;
    TranslationEngine engine(Clock::live(), ApertiumModes(), packages.installer());
    auto session = engine.makeSession("en", "es");
    CancellationToken token;
    token.cancel();
    EXPECT_TRUE(isCancellation(run(session->translate("Hello", token))));
    // The session must stay usable after a cancelled request and give the next one its own answer.
    EXPECT_EQ(textOf(run(session->translate("Hello world", {}))), apertiumCommand("Hello world"));
}

} // namespace
