#include "platform/ApertiumPipeline.h"

#include "platform/ApertiumStream.h"
#include "platform/MainThreadTask.h"
#include "platform/ProcessReaper.h"
#include "platform/ProcessorTime.h"
#include "platform/Wakeup.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>

#include <deque>

namespace tolvane::apertium {

namespace {

// An abandoned request longer than this is not worth waiting out: the programs are restarted.
constexpr qsizetype kLongestAbandonedRequest = 32 * 1024;
// What starting a pipeline costs until it has been measured once.
constexpr Duration kTypicalStartup = std::chrono::milliseconds(150);
// Sent through freshly started programs ahead of the user's first request, its answer dropped: each
// program does much of its work for the first text only once (the first request cost five times a
// warm one, and about half that after this text). Letters, digits and punctuation, so that it
// serves every language.
constexpr QLatin1StringView kPrimer(R"(A b c d e f g h i j k l m n o p q r s t u v w x y z. 0 1 2 3 4 5 6 7 8 9, (x) "y" z!)");

// One request in the pipeline.
struct Flight {
    qsizetype length = 0;
    QByteArray answer;
    std::optional<TranslationError> error;
    bool done = false;
    bool abandoned = false;
    Instant abandonedAt;
    Wakeup wakeup;
    Duration workAllowed;   // processor time the programs may spend on it
    Duration workAtSend;    // the programs' processor time when it went in
    Duration workAtCheck;   // the same at the watchdog's last look
    Instant checkAt;        // when the watchdog looks next
    Clock::Disarm patience; // how long the next request waits for an abandoned answer
};

// A place in the queue of requests.
struct Turn {
    bool granted = false;
    Wakeup wakeup;
};

// The processor time the programs have used so far.
Duration processorTime(const std::vector<QProcess*>& processes) {
    Duration total = Duration::zero();
    for (const QProcess* process : processes)
        total += processorTimeOf(process->processId());
    return total;
}

} // namespace

TranslationError engineError(EngineError code, const QString& message) {
    return {TranslationError::Kind::failure, QString::fromLatin1(kEngineErrorDomain), qint64(code), message};
}

TranslationError cancelledError() {
    return {TranslationError::Kind::cancelled, QString(), 0, QStringLiteral("The request was cancelled.")};
}

struct ApertiumPipeline::State : std::enable_shared_from_this<State> {
    State(ApertiumModes modes, QString mode, Clock& clock)
        : modes(std::move(modes)), mode(std::move(mode)), clock(clock), lastUsed(clock.now()) {}

    ApertiumModes modes;
    QString mode;
    Clock& clock;
    Instant lastUsed;
    std::vector<QProcess*> processes;
    bool busy = false;
    std::deque<std::shared_ptr<Turn>> queue;
    std::shared_ptr<Flight> flight;
    // One timer each for the idle stop and the request timeout, armed only while there is something
    // to time and moved on when they find their deadline moved: no timer comes and goes per request.
    Clock::Disarm idleStop;
    Clock::Disarm watchdog;
    bool closed = false;
    std::optional<Duration> startupCost; // measured at the last start

    bool isRunning() const { return !processes.empty(); }

    // The longest answer a request of `length` bytes may have: a pipeline that streams past it
    // is broken, and its output must not fill the memory before the timeout.
    static qsizetype answerLimit(qsizetype length) {
        return std::max<qsizetype>(kSmallestAnswerLimit, length * kAnswerGrowthLimit);
    }

    void release() {
        if (queue.empty()) {
            busy = false;
            return;
        }
        auto next = queue.front();
        queue.pop_front();
        next->granted = true;
        next->wakeup.wake();
    }

    // Wakes every waiting request without the pipeline: it is going away.
    void close() {
        closed = true;
        for (const auto& turn : std::exchange(queue, {}))
            turn->wakeup.wake();
        fail(engineError(EngineError::pipelineDied, "The pipeline was closed."));
    }

    void launch(const QList<PipelineStage>& stages) {
        for (const PipelineStage& stage : stages) {
            auto* process = new QProcess;
            process->setProgram(stage.program);
            process->setArguments(stage.arguments);
            process->setStandardErrorFile(QProcess::nullDevice());
            if (!processes.empty()) processes.back()->setStandardOutputProcess(process);
            processes.push_back(process);
        }
        std::weak_ptr<State> weak = weak_from_this();
        for (QProcess* process : processes) {
            QObject::connect(process, &QProcess::finished, process, [weak] {
                if (auto self = weak.lock())
                    self->fail(engineError(EngineError::pipelineDied, "A program of the pipeline ended."));
            });
            QObject::connect(process, &QProcess::errorOccurred, process,
                             [weak](QProcess::ProcessError error) {
                                 if (error != QProcess::FailedToStart && error != QProcess::Crashed) return;
                                 if (auto self = weak.lock())
                                     self->fail(engineError(EngineError::pipelineDied,
                                                            "A program of the pipeline failed."));
                             });
        }
        QObject::connect(processes.back(), &QProcess::readyReadStandardOutput, processes.back(), [weak] {
            if (auto self = weak.lock()) self->read();
        });
        // A program that cannot start fails the pipeline at once, which empties `processes`.
        for (QProcess* process : std::vector<QProcess*>(processes)) {
            if (!isRunning()) break;
            process->start();
        }
    }

    void read() {
        QByteArray data = processes.back()->readAllStandardOutput();
        while (!data.isEmpty()) {
            // Output nobody asked for (a program talking at start-up, a second answer) would be
            // taken for the next request's answer: the pipeline is out of step and starts afresh.
            if (!flight || flight->done) {
                fail(engineError(EngineError::pipelineMisbehaved, "The pipeline answered without a request."));
                return;
            }
            const qsizetype end = data.indexOf('\0');
            if (end < 0) {
                flight->answer += data;
                if (flight->answer.size() > answerLimit(flight->length))
                    fail(engineError(EngineError::pipelineMisbehaved, "The pipeline's answer is far too long."));
                return;
            }
            flight->answer += QByteArrayView(data).first(end);
            finish(std::nullopt);
            data.remove(0, end + 1);
        }
    }

    // Puts `request` into the pipeline as the flight, watched until it is answered.
    std::shared_ptr<Flight> send(const QByteArray& request) {
        auto sent = std::make_shared<Flight>();
        sent->length = request.size();
        sent->workAllowed = allowance(request.size());
        sent->workAtSend = sent->workAtCheck = processorTime(processes);
        sent->checkAt = clock.now() + kStallLimit;
        flight = sent;
        // An armed watchdog looks no later than this flight's first look: every look is set one
        // stall limit ahead of its own time, which is not after now.
        if (!watchdog) watchUntil(sent->checkAt);
        QProcess* first = processes.front();
        first->write(request);
        first->write("\0", 1);
        return sent;
    }

    void watchUntil(Instant at) {
        std::weak_ptr<State> weak = weak_from_this();
        watchdog = clock.schedule(at, [weak] {
            auto self = weak.lock();
            if (!self) return;
            self->watchdog = nullptr;
            if (self->flight) self->check();
        });
    }

    // Fails the flight whose programs stopped working, or worked on it far too long; otherwise
    // looks again one stall limit later. Counting the programs' own time rather than the clock's
    // keeps a start or a request on a machine busy with other work from counting as hung.
    void check() {
        if (clock.now() < flight->checkAt) {
            watchUntil(flight->checkAt);
            return;
        }
        const Duration work = processorTime(processes);
        if (work == flight->workAtCheck || work - flight->workAtSend > flight->workAllowed) {
            fail(engineError(EngineError::timedOut, "The pipeline did not answer in time."));
            return;
        }
        flight->workAtCheck = work;
        flight->checkAt = clock.now() + kStallLimit;
        watchUntil(flight->checkAt);
    }

    // The caller of `abandoned` went away: its answer is read and dropped when it comes, and only
    // then does the next request go in, so no answer reaches the wrong request. A request waiting
    // for that never waits longer than starting the pipeline afresh would take.
    void abandon(const std::shared_ptr<Flight>& abandoned) {
        abandoned->abandoned = true;
        abandoned->abandonedAt = clock.now();
        if (abandoned->length > kLongestAbandonedRequest) {
            fail(engineError(EngineError::pipelineDied, "A long cancelled request was stopped."));
            return;
        }
        std::weak_ptr<State> weak = weak_from_this();
        abandoned->patience = clock.schedule(abandoned->abandonedAt + restartCost(), [weak] {
            if (auto self = weak.lock()) self->hurryAbandoned();
        });
    }

    // Restarts the pipeline when a request has waited long enough for an abandoned answer.
    void hurryAbandoned() {
        if (!flight || !flight->abandoned || queue.empty()) return;
        if (clock.now() - flight->abandonedAt < restartCost()) return;
        fail(engineError(EngineError::pipelineDied, "A cancelled request took too long."));
    }

    Duration restartCost() const { return startupCost.value_or(kTypicalStartup); }

    void finish(std::optional<TranslationError> error) {
        auto ended = std::exchange(flight, nullptr);
        if (!ended) return;
        ended->done = true;
        ended->error = std::move(error);
        if (ended->patience) std::exchange(ended->patience, nullptr)();
        if (ended->abandoned) {
            release();
            scheduleIdleStop();
        } else {
            ended->wakeup.wake();
        }
    }

    // Stops the programs; the request in the pipeline fails with `error`.
    void fail(TranslationError error) {
        stop();
        finish(std::move(error));
    }

    void stop() {
        for (QProcess* process : std::exchange(processes, {}))
            endProcess(process);
        if (idleStop) std::exchange(idleStop, nullptr)();
        if (watchdog) std::exchange(watchdog, nullptr)();
    }

    void scheduleIdleStop() {
        lastUsed = clock.now();
        if (!idleStop) stopWhenIdleAt(lastUsed + kIdleLimit);
    }

    void stopWhenIdleAt(Instant deadline) {
        std::weak_ptr<State> weak = weak_from_this();
        idleStop = clock.schedule(deadline, [weak] {
            auto self = weak.lock();
            if (!self) return;
            self->idleStop = nullptr;
            const Instant due = self->lastUsed + kIdleLimit;
            if (self->clock.now() < due)
                self->stopWhenIdleAt(due);
            else if (!self->busy)
                self->stop();
        });
    }

    enum class Start {
        running,
        failed,     // `startError` says why; the caller still holds the turn
        handedOver, // cancelled while the programs loaded: the start gives the turn back itself
    };
    std::optional<TranslationError> startError;

    // Makes sure the programs run, for the holder of the turn. A lone terminator goes through
    // first, so the pipeline counts as running only once every program has loaded its data, and
    // whatever a program prints at start-up is dropped with that empty answer.
    static QCoro::Task<Start> start(std::shared_ptr<State> self, CancellationToken token) {
        // A request let in just before the pipeline was closed must not start its programs again.
        if (self->closed) {
            self->startError = engineError(EngineError::pipelineDied, "The pipeline was closed.");
            co_return Start::failed;
        }
        if (self->isRunning()) co_return Start::running;
        const auto stages = co_await self->modes.pipeline(self->mode);
        if (self->closed) {
            self->startError = engineError(EngineError::pipelineDied, "The pipeline was closed.");
            co_return Start::failed;
        }
        if (!stages || stages->isEmpty()) {
            self->startError =
                engineError(EngineError::pipelineUnavailable, "The mode's pipeline could not be read.");
            co_return Start::failed;
        }
        const Instant startedAt = self->clock.now();
        self->launch(*stages);
        if (!self->isRunning()) {
            self->startError = engineError(EngineError::pipelineUnavailable, "The mode's pipeline could not start.");
            co_return Start::failed;
        }
        const auto probe = self->send(QByteArray());
        co_await probe->wakeup.until(token);
        if (!probe->done) {
            self->abandon(probe);
            co_return Start::handedOver;
        }
        if (probe->error) {
            self->startError = *probe->error;
            co_return Start::failed;
        }
        self->startupCost = self->clock.now() - startedAt;
        co_return Start::running;
    }

    Duration allowance(qsizetype length) const {
        return kWorkBase + kWorkPer16KB * (length / (16 * 1024));
    }
};

ApertiumPipeline::ApertiumPipeline(ApertiumModes modes, QString mode, Clock& clock)
    : m_state(std::make_shared<State>(std::move(modes), std::move(mode), clock)) {}

ApertiumPipeline::~ApertiumPipeline() {
    m_state->close();
}

bool ApertiumPipeline::isRunning() const {
    return m_state->isRunning();
}
bool ApertiumPipeline::isBusy() const {
    return m_state->busy;
}
Instant ApertiumPipeline::lastUsed() const {
    return m_state->lastUsed;
}
void ApertiumPipeline::stop() {
    m_state->fail(engineError(EngineError::pipelineDied, "The pipeline was stopped."));
}

void ApertiumPipeline::warmUp() {
    if (m_state->busy || m_state->isRunning() || m_state->closed) return;
    m_state->busy = true;
    startTask([state = m_state](CancellationToken) -> QCoro::Task<> {
        const auto started = co_await State::start(state, CancellationToken());
        if (started == State::Start::running) {
            // Still holding the turn: a request that comes meanwhile waits for the primer's answer,
            // which nobody sees, instead of being mistaken for it. A pipeline that fails on it is
            // stopped, and the next request starts it afresh.
            const auto primer = state->send(toStream(QString(kPrimer)));
            co_await primer->wakeup.until(CancellationToken());
            if (state->isRunning()) state->scheduleIdleStop();
        }
        if (started != State::Start::handedOver) state->release();
    });
}

QCoro::Task<TranslationResponse> ApertiumPipeline::translate(QString text, CancellationToken token) {
    const std::shared_ptr<State> state = m_state;
    if (token.isCancelled()) co_return cancelledError();

    if (state->busy) {
        auto turn = std::make_shared<Turn>();
        state->queue.push_back(turn);
        state->hurryAbandoned();
        co_await turn->wakeup.until(token);
        if (!turn->granted) {
            std::erase(state->queue, turn);
            if (state->closed) co_return engineError(EngineError::pipelineDied, "The pipeline was closed.");
            co_return cancelledError();
        }
        if (token.isCancelled()) {
            state->release();
            co_return cancelledError();
        }
    }
    state->busy = true;

    switch (co_await State::start(state, token)) {
    case State::Start::running:
        break;
    case State::Start::handedOver:
        co_return cancelledError();
    case State::Start::failed:
        state->release();
        co_return TranslationError(*state->startError);
    }
    if (token.isCancelled()) {
        state->release();
        co_return cancelledError();
    }

    const auto flight = state->send(toStream(text));
    co_await flight->wakeup.until(token);
    if (!flight->done) {
        state->abandon(flight);
        co_return cancelledError();
    }
    state->scheduleIdleStop();
    state->release();
    if (token.isCancelled()) co_return cancelledError();
    if (flight->error) co_return TranslationError(*flight->error);
    co_return fromStream(flight->answer).trimmed();
}

} // namespace tolvane::apertium
