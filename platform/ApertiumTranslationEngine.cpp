/*
 * Works out how a language pair can be translated on this device and acts on the answer. status(),
 * prepare() and translate() first ask route(), which turns language tags into Apertium codes and
 * looks among the installed modes, then among the packages on offer. translate() passes the text
 * to the pipeline of the mode found, while prepare() installs the package found and asks route()
 * again. The sessions and availability checks only forward to the engine, so they share its
 * pipelines, its modes and the package manager's cached answer.
 */
#include "platform/ApertiumTranslationEngine.h"

#include "platform/ApertiumLanguages.h"
#include "platform/ApertiumPackages.h"
#include "platform/MainThreadTask.h"
#include "platform/Wakeup.h"

#include <QCoreApplication>

namespace tolvane {

using namespace apertium;

namespace {

// The methods are not coroutines themselves: they return the engine's task, which takes its own
// copies of the languages and the progress reporter. A started task therefore refers to the engine
// but not to the session.
class EngineSession final : public TranslationSession {
public:
    EngineSession(TranslationEngine& engine, QString source, QString target, PreparationReporter progress)
        : m_engine(engine), m_source(std::move(source)), m_target(std::move(target)),
          m_progress(std::move(progress)) {}

    QCoro::Task<std::optional<TranslationError>> prepareTranslation(CancellationToken token) override {
        return m_engine.prepare(m_source, m_target, std::move(token), m_progress);
    }
    QCoro::Task<TranslationResponse> translate(QString text, CancellationToken token) override {
        return m_engine.translate(m_source, m_target, std::move(text), std::move(token));
    }

private:
    TranslationEngine& m_engine;
    QString m_source;
    QString m_target;
    PreparationReporter m_progress;
};

class EngineAvailability final : public LanguageAvailability {
public:
    EngineAvailability(TranslationEngine& engine, CancellationToken token)
        : m_engine(engine), m_token(std::move(token)) {}

    QCoro::Task<QStringList> supportedLanguages() override { return m_engine.supportedLanguages(m_token); }
    QCoro::Task<AvailabilityStatus> status(QString source, std::optional<QString> target) override {
        return m_engine.status(std::move(source), std::move(target), m_token);
    }

private:
    TranslationEngine& m_engine;
    CancellationToken m_token;
};

} // namespace

// How a pair would be translated here.
struct TranslationEngine::Route {
    bool sourceKnown = false; // some installed or offered mode translates from the source
    bool targetKnown = false; // ... or into the target
    std::optional<QString> installedMode;
    std::optional<QString> package; // the offered package that would install the pair

    // The source is judged first, so with both languages unknown the source is named. The pairing
    // error is left for the case where each language occurs in some mode but no mode joins them.
    TranslationError unsupportedError() const {
        using Kind = TranslationError::Kind;
        const Kind kind = !sourceKnown   ? Kind::unsupportedSourceLanguage
                          : !targetKnown ? Kind::unsupportedTargetLanguage
                                         : Kind::unsupportedLanguagePairing;
        return {kind, QString(), 0, QStringLiteral("No Apertium pair translates these languages.")};
    }
};

TranslationEngine::TranslationEngine(Clock& clock, ApertiumModes modes, PackageInstaller installer)
    : m_clock(clock), m_modes(std::move(modes)), m_installer(std::move(installer)) {}

TranslationEngine::~TranslationEngine() = default;

// The first call builds the engine, and only that call connects the quit signal, so the
// application object must exist by then for the pipelines to be stopped at quit.
TranslationEngine& TranslationEngine::shared() {
    // Never destroyed, so quitting waits for nothing: the programs are killed on the way out
    // rather than left to finish a long translation for nobody.
    static auto* engine = [] {
        auto* created = new TranslationEngine(Clock::live(), ApertiumModes(), PackageInstaller::packageKit());
        if (auto* application = QCoreApplication::instance())
            QObject::connect(application, &QCoreApplication::aboutToQuit, application,
                             [created] { created->stopPipelines(); });
        return created;
    }();
    return *engine;
}

std::unique_ptr<TranslationSession> TranslationEngine::makeSession(QString source, QString target,
                                                                   PreparationReporter progress) {
    return std::make_unique<EngineSession>(*this, std::move(source), std::move(target), std::move(progress));
}

std::unique_ptr<LanguageAvailability> TranslationEngine::makeAvailability(CancellationToken token) {
    return std::make_unique<EngineAvailability>(*this, std::move(token));
}

// Falls back to the whole shipped table when the token is cancelled or no answer comes in time.
// Only a real answer is cached: after a fallback the next call asks again, whereas an answer, even
// an empty set, stands for the engine's life.
QCoro::Task<QSet<QString>> TranslationEngine::offeredPackages(CancellationToken token) {
    // A copy: QCoro moves a returned lvalue, which would empty the cache.
    if (m_offered) co_return QSet<QString>(*m_offered);
    QStringList names;
    for (const PairPackage& package : distributionPairPackages())
        names << package.name;
    const QSet<QString> shipped(names.begin(), names.end());
    if (token.isCancelled()) co_return shipped;

    // The question runs on its own, so a package manager that never answers keeps nobody waiting
    // past the deadline or the request.
    struct Question {
        std::optional<QSet<QString>> answer;
        Wakeup answered;
    };
    // Shared by this coroutine, the asking task and the timer, so whichever ends last still finds
    // it alive. An answer that comes after the wait has ended is written here and dropped.
    auto question = std::make_shared<Question>();
    CancellationToken asking;
    startTask([offered = m_installer.offered, names, asking, question](CancellationToken) -> QCoro::Task<> {
        question->answer = co_await offered(names, asking);
        question->answered.wake();
    });
    Clock::Disarm deadline = m_clock.schedule(m_clock.now() + kPackageManagerPatience,
                                              [question] { question->answered.wake(); });
    co_await question->answered.until(token);
    deadline();
    if (!question->answer) {
        asking.cancel();
        co_return shipped;
    }
    m_offered = *question->answer;
    co_return QSet<QString>(*m_offered);
}

// Installed modes win outright and are looked up without suspending; the offered packages matter
// only when none fits. Without a target, any mode out of the source language counts. Cancellation
// does not show in the result, because the shipped table then stands in for the offer, so callers
// check the token themselves after awaiting this.
QCoro::Task<TranslationEngine::Route> TranslationEngine::route(QString source, std::optional<QString> target,
                                                               CancellationToken token) {
    Route route;
    const QStringList sourceCodes = codesForTag(source);
    const QStringList targetCodes = target ? codesForTag(*target) : QStringList();
    // A tag without codes can match no mode, so the search ends here. A usable source with an
    // unmappable target leaves sourceKnown true and targetKnown false, which unsupportedError()
    // reports as an unsupported target.
    if (sourceCodes.isEmpty() || (target && targetCodes.isEmpty())) {
        route.sourceKnown = !sourceCodes.isEmpty();
        co_return route;
    }

    // The closest codes first: "en-US" prefers spa-eng_US to spa-eng.
    QStringList candidates;
    // The source order outweighs the target order: source codes a, b and target codes x, y give
    // a-x, a-y, b-x, b-y.
    for (const QString& from : sourceCodes)
        for (const QString& to : targetCodes)
            candidates << from + '-' + to;
    auto pick = [&](const QStringList& modes) -> std::optional<QString> {
        if (!target) {
            for (const QString& mode : modes)
                if (const auto languages = splitModeName(mode);
                    languages && sourceCodes.contains(languages->source))
                    return mode;
            return std::nullopt;
        }
        for (const QString& candidate : candidates)
            if (modes.contains(candidate)) return candidate;
        return std::nullopt;
    };
    // Gathers what unsupportedError() needs to tell its cases apart. For a request from a to d
    // with only a-b and c-d at hand, the first mode sets sourceKnown and the second targetKnown,
    // yet pick() finds nothing, so the pairing is reported.
    auto note = [&](const QStringList& modes) {
        for (const QString& mode : modes) {
            const auto languages = splitModeName(mode);
            if (!languages) continue;
            route.sourceKnown |= sourceCodes.contains(languages->source);
            route.targetKnown |= targetCodes.contains(languages->target);
        }
    };

    const QStringList installed = m_modes.installed();
    route.installedMode = pick(installed);
    if (route.installedMode) {
        route.sourceKnown = route.targetKnown = true;
        co_return route;
    }
    note(installed);
    const QSet<QString> offered = co_await offeredPackages(token);
    for (const PairPackage& package : distributionPairPackages()) {
        if (!offered.contains(package.name)) continue;
        note(package.modes);
        if (!route.package && pick(package.modes)) route.package = package.name;
    }
    co_return route;
}

// Lists both ends of each mode, installed modes first, with each tag once. A language in the list
// may thus serve only as a source or only as a target; status() settles a given pair.
QCoro::Task<QStringList> TranslationEngine::supportedLanguages(CancellationToken token) {
    QStringList modes = m_modes.installed();
    const QSet<QString> offered = co_await offeredPackages(token);
    for (const PairPackage& package : distributionPairPackages())
        if (offered.contains(package.name)) modes << package.modes;
    QStringList languages;
    for (const QString& mode : modes) {
        const auto codes = splitModeName(mode);
        if (!codes) continue;
        for (const QString& tag : tagsForCode(codes->source) + tagsForCode(codes->target))
            if (!languages.contains(tag)) languages << tag;
    }
    co_return languages;
}

QCoro::Task<AvailabilityStatus> TranslationEngine::status(QString source, std::optional<QString> target,
                                                          CancellationToken token) {
    const Route found = co_await route(source, target, token);
    if (token.isCancelled()) co_return AvailabilityStatus::unknown;
    if (found.installedMode) co_return AvailabilityStatus::installed;
    if (found.package) co_return AvailabilityStatus::supported;
    co_return AvailabilityStatus::unsupported;
}

QCoro::Task<std::optional<TranslationError>> TranslationEngine::prepare(QString source, QString target,
                                                                        CancellationToken token,
                                                                        PreparationReporter progress) {
    const Route found = co_await route(source, target, token);
    if (token.isCancelled()) co_return cancelledError();
    if (found.installedMode) co_return std::nullopt;
    if (!found.package) co_return found.unsupportedError();
    const auto error = co_await m_installer.install(*found.package, token, std::move(progress));
    if (error) co_return error;
    // Success is judged by a mode being present for the pair, not by the installer reporting no
    // error, so the modes are refreshed before the second lookup.
    m_modes.refresh();
    const Route installed = co_await route(source, target, token);
    if (installed.installedMode) co_return std::nullopt;
    co_return engineError(EngineError::pairNotInstalled,
                          QStringLiteral("The package installed no mode for the pair."));
}

QCoro::Task<TranslationResponse> TranslationEngine::translate(QString source, QString target, QString text,
                                                              CancellationToken token) {
    if (token.isCancelled()) co_return cancelledError();
    const Route found = co_await route(source, target, token);
    if (token.isCancelled()) co_return cancelledError();
    if (!found.installedMode) {
        if (found.package)
            co_return engineError(EngineError::pairNotInstalled,
                                  QStringLiteral("The pair is not installed."));
        co_return found.unsupportedError();
    }
    // The pipeline reference stays valid during the wait, since pipelines are stopped but never
    // removed from the map while the engine lives.
    co_return co_await pipelineFor(*found.installedMode).translate(std::move(text), std::move(token));
}

// The part of route() that needs no waiting, with the same order of preference, so warmUp() loads
// the mode that translate() would pick from the same installed modes.
std::optional<QString> TranslationEngine::installedMode(const QString& source, const QString& target) const {
    const QStringList installed = m_modes.installed();
    for (const QString& from : codesForTag(source))
        for (const QString& to : codesForTag(target))
            if (installed.contains(from + '-' + to)) return from + '-' + to;
    return std::nullopt;
}

void TranslationEngine::stopPipelines() {
    for (const auto& [mode, pipeline] : m_pipelines)
        if (pipeline->isRunning()) pipeline->stop();
}

void TranslationEngine::warmUp(const QString& source, const QString& target) {
    if (const auto mode = installedMode(source, target)) pipelineFor(*mode).warmUp();
}

// Returns the pipeline without starting it; its first request or warm-up does that. Room is made
// beforehand, and only if this pipeline is not running already.
ApertiumPipeline& TranslationEngine::pipelineFor(const QString& mode) {
    auto& pipeline = m_pipelines[mode];
    if (!pipeline) pipeline = std::make_unique<ApertiumPipeline>(m_modes, mode, m_clock);
    if (pipeline->isRunning()) return *pipeline;

    // Each pipeline holds its pair's data in memory: make room by stopping the longest idle one.
    auto running = [this] {
        return std::count_if(m_pipelines.begin(), m_pipelines.end(),
                             [](const auto& entry) { return entry.second->isRunning(); });
    };
    // Goes on until fewer than kMostRunningPipelines run, which leaves a place for the one about
    // to start. With three running, last used at minutes 1, 5 and 9 and the first of them busy,
    // the one from minute 5 is stopped. When all are busy none is interrupted, and the limit is
    // exceeded instead. The loop relies on stop() making isRunning() false at once.
    while (running() >= kMostRunningPipelines) {
        ApertiumPipeline* oldest = nullptr;
        for (const auto& [name, candidate] : m_pipelines)
            if (candidate->isRunning() && !candidate->isBusy() &&
                (!oldest || candidate->lastUsed() < oldest->lastUsed()))
                oldest = candidate.get();
        if (!oldest) break;
        oldest->stop();
    }
    return *pipeline;
}

} // namespace tolvane
