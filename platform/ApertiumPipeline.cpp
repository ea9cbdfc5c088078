#include "platform/ApertiumPipeline.h"

#include "platform/ApertiumStream.h"
#include "platform/Wakeup.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>

#include <deque>

namespace tolvane::apertium {

namespace {

// An abandoned request longer than this is not worth waiting out: the programs are restarted.
constexpr qsizetype kLongestAbandonedRequest = 32 * 1024;

// One request in the pipeline.
struct Flight {
    qsizetype length = 0;
    QByteArray answer;
    std::optional<TranslationError> error;
    bool done = false;
    bool abandoned = false;
    Wakeup wakeup;
    Clock::Disarm timeout;
};

// A place in the queue of requests.
struct Turn {
    bool granted = false;
    Wakeup wakeup;
};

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
    Clock::Disarm idleStop;
    bool closed = false;

    bool isRunning() const { return !processes.empty(); }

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

    void start(const QList<PipelineStage>& stages) {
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
        const QByteArray data = processes.back()->readAllStandardOutput();
        if (!flight || flight->done) {
            fail(engineError(EngineError::pipelineMisbehaved, "The pipeline answered without a request."));
            return;
        }
        flight->answer += data;
        const qsizetype end = flight->answer.indexOf('\0');
        if (end < 0) return;
        const bool extra = end + 1 < flight->answer.size();
        flight->answer.truncate(end);
        finish(std::nullopt);
        if (extra)
            fail(engineError(EngineError::pipelineMisbehaved, "The pipeline answered more than was asked."));
    }

    void finish(std::optional<TranslationError> error) {
        auto ended = std::exchange(flight, nullptr);
        if (!ended) return;
        ended->done = true;
        ended->error = std::move(error);
        if (ended->timeout) std::exchange(ended->timeout, nullptr)();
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
        for (QProcess* process : std::exchange(processes, {})) {
            QObject::disconnect(process, nullptr, nullptr, nullptr);
            // Deleted from the event loop once reaped: this may run inside the process's own signal.
            if (process->state() == QProcess::NotRunning) {
                process->deleteLater();
                continue;
            }
            QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
            process->kill();
        }
        if (idleStop) std::exchange(idleStop, nullptr)();
    }

    void scheduleIdleStop() {
        lastUsed = clock.now();
        if (idleStop) idleStop();
        std::weak_ptr<State> weak = weak_from_this();
        idleStop = clock.schedule(lastUsed + kIdleLimit, [weak] {
            auto self = weak.lock();
            if (!self) return;
            self->idleStop = nullptr;
            if (!self->busy) self->stop();
        });
    }

    Duration allowance(qsizetype length) const {
        return kTimeoutBase + kTimeoutPer16KB * (length / (16 * 1024));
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

QCoro::Task<TranslationResponse> ApertiumPipeline::translate(QString text, CancellationToken token) {
    const std::shared_ptr<State> state = m_state;
    if (token.isCancelled()) co_return cancelledError();

    if (state->busy) {
        auto turn = std::make_shared<Turn>();
        state->queue.push_back(turn);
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

    // A request let in just before the pipeline was closed must not start its programs again.
    if (!state->isRunning() && !state->closed) {
        const auto stages = co_await state->modes.pipeline(state->mode);
        if (state->closed) {
            state->release();
            co_return engineError(EngineError::pipelineDied, "The pipeline was closed.");
        }
        if (!stages || stages->isEmpty()) {
            state->release();
            co_return engineError(EngineError::pipelineUnavailable, "The mode's pipeline could not be read.");
        }
        state->start(*stages);
        if (!state->isRunning()) {
            state->release();
            co_return engineError(EngineError::pipelineUnavailable, "The mode's pipeline could not start.");
        }
    }
    if (state->closed) {
        state->release();
        co_return engineError(EngineError::pipelineDied, "The pipeline was closed.");
    }
    if (token.isCancelled()) {
        state->release();
        co_return cancelledError();
    }

    const QByteArray request = toStream(text);
    auto flight = std::make_shared<Flight>();
    flight->length = request.size();
    state->flight = flight;
    std::weak_ptr<State> weak = state;
    flight->timeout =
        state->clock.schedule(state->clock.now() + state->allowance(request.size()), [weak, flight] {
            flight->timeout = nullptr;
            auto self = weak.lock();
            if (self && self->flight == flight)
                self->fail(engineError(EngineError::timedOut, "The pipeline did not answer in time."));
        });
    QProcess* first = state->processes.front();
    first->write(request);
    first->write("\0", 1);

    co_await flight->wakeup.until(token);
    if (!flight->done) {
        // Cancelled while the pipeline works on it: its answer is read and dropped when it comes,
        // and only then does the next request go in, so no answer reaches the wrong request.
        flight->abandoned = true;
        if (flight->length > kLongestAbandonedRequest)
            state->fail(engineError(EngineError::pipelineDied, "A long cancelled request was stopped."));
        co_return cancelledError();
    }
    state->scheduleIdleStop();
    state->release();
    if (token.isCancelled()) co_return cancelledError();
    if (flight->error) co_return TranslationError(*flight->error);
    co_return fromStream(flight->answer).trimmed();
}

} // namespace tolvane::apertium
