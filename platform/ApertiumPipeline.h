#pragma once

#include "platform/ApertiumModes.h"
#include "platform/Clock.h"
#include "platform/TranslationService.h"

#include <memory>

namespace tolvane::apertium {

// Codes of the errors in `kEngineErrorDomain`; stable, as diagnostics record them.
enum class EngineError : qint64 {
    pipelineUnavailable = 1, // the mode's pipeline could not be read or started
    pipelineDied = 2,
    timedOut = 3,
    pipelineMisbehaved = 4, // answered what nobody asked
    pairNotInstalled = 5,
};
inline constexpr auto kEngineErrorDomain = "tolvane.apertium";

TranslationError engineError(EngineError code, const QString& message);
// What a request cancelled by its caller ends with.
TranslationError cancelledError();

// One installed mode kept running between requests, so a request costs the translation and not
// the loading of the pair's data. Started by the first request; one request in the pipeline at a
// time, the rest waiting in order; a pipeline that dies, stalls or misbehaves is stopped, its
// request fails with an error and the next request starts it again.
class ApertiumPipeline {
public:
    static constexpr Duration kIdleLimit = std::chrono::minutes(10);
    // A request, or the start of the programs, counts as hung when the programs used no processor
    // time for this long: on a busy machine a working pipeline is slow, never idle.
    static constexpr Duration kStallLimit = std::chrono::seconds(10);
    // The processor time the programs may spend on one request before they count as running away:
    // a fixed allowance plus time for its length, far above what working programs need. It is
    // counted in their own time, so a machine whose every core is busy does not use it up.
    static constexpr Duration kWorkBase = std::chrono::seconds(10);
    static constexpr Duration kWorkPer16KB = std::chrono::seconds(1);
    // An answer may grow to this many times its request's size, and to at least the smallest
    // limit, before the pipeline counts as misbehaving.
    static constexpr qsizetype kAnswerGrowthLimit = 16;
    static constexpr qsizetype kSmallestAnswerLimit = 1024 * 1024;

    ApertiumPipeline(ApertiumModes modes, QString mode, Clock& clock);
    ~ApertiumPipeline();
    ApertiumPipeline(const ApertiumPipeline&) = delete;
    ApertiumPipeline& operator=(const ApertiumPipeline&) = delete;

    // The translation, trimmed of leading and trailing blanks. A cancelled request ends at once;
    // its answer is read and dropped so the next request gets its own.
    QCoro::Task<TranslationResponse> translate(QString text, CancellationToken token);

    // Starts the programs ahead of a request and runs a text of its own through them, so that the
    // request finds them loaded and past their first-time work; nothing when they run already or a
    // request is under way.
    void warmUp();

    bool isRunning() const;
    bool isBusy() const;
    Instant lastUsed() const;
    // Ends the programs at once; a request in the pipeline fails.
    void stop();

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace tolvane::apertium
