#pragma once

#include "platform/CancellationToken.h"

#include <QCoroTask>

#include <functional>

namespace tolvane {

using TaskBody = std::function<QCoro::Task<>(CancellationToken)>;

// A handle on a task started with `startTask`; dropping the handle does not stop the task.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(CancellationToken token) : m_token(std::move(token)) {}

    // Harmless on an empty handle: its token is its own.
    void cancel() { m_token.cancel(); }

private:
    CancellationToken m_token;
};

// Starts `body` on the main thread after the event loop has turned once, so the caller finishes
// its own step first. A task cancelled before that never runs. The body is kept alive until the
// coroutine ends, so a lambda's captures stay valid across its suspensions.
TaskHandle startTask(TaskBody body);

} // namespace tolvane
