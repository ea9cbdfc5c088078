/*
 * Builds the set of callables through which a translation view reaches the engine, the clock and
 * the announcer. The ones that use the engine hold it by reference, so it must outlive the
 * returned value and its copies.
 */
#include "core/TranslationDependencies.h"

#include "platform/ApertiumTranslationEngine.h"

namespace tolvane {

namespace {

// Takes its arguments by value so that they live in the coroutine's frame: the lambda that calls
// it has returned by the time the awaited check finishes.
QCoro::Task<AvailabilityStatus> engineAvailability(TranslationEngine* engine, TranslationDirection direction,
                                                   CancellationToken token) {
    // A new check for every request, nothing cached: a pair installed meanwhile counts at once.
    const std::unique_ptr<LanguageAvailability> availability = engine->makeAvailability(std::move(token));
    const QString source = direction.source.rawValue;
    const std::optional<QString> target = direction.target.rawValue;
    const AvailabilityStatus status = co_await availability->status(source, target);
    co_return status;
}

} // namespace

TranslationDependencies TranslationDependencies::live(TranslationEngine& engine, Announcer announcer) {
    TranslationDependencies dependencies;
    dependencies.availability = [&engine](TranslationDirection direction, CancellationToken token) {
        return engineAvailability(&engine, std::move(direction), std::move(token));
    };
    dependencies.now = [] { return QDateTime::currentDateTime(); };
    // An announcer without a callable makes this silent instead of calling an empty function.
    dependencies.announce = [announcer = std::move(announcer)](const QString& text) {
        if (announcer.announce) announcer.announce(text, 50);
    };
    dependencies.openSession =
        [&engine](TranslationDirection direction,
                  PreparationReporter progress) -> std::shared_ptr<TranslationSession> {
        return engine.makeSession(direction.source.rawValue, direction.target.rawValue, std::move(progress));
    };
    dependencies.warmUp = [&engine](TranslationDirection direction) {
        engine.warmUp(direction.source.rawValue, direction.target.rawValue);
    };
    // `session` stays empty here, which leaves requests to `openSession`.
    return dependencies;
}

} // namespace tolvane
