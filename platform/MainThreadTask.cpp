/*
 * Runs a task body from a zero-length timer on the application object, unless its token is
 * cancelled first.
 */
#include "platform/MainThreadTask.h"

#include <QCoreApplication>
#include <QTimer>

#include <memory>

namespace tolvane {

namespace {

// The coroutine frame keeps its own copy of the pointer, since the timer's lambda goes first.
QCoro::Task<> runHeld(std::shared_ptr<TaskBody> body, CancellationToken token) {
    co_await (*body)(token);
}

} // namespace

TaskHandle startTask(TaskBody body) {
    CancellationToken token;
    auto held = std::make_shared<TaskBody>(std::move(body));
    QTimer::singleShot(0, QCoreApplication::instance(), [held, token] {
        if (token.isCancelled()) return;
        runHeld(held, token); // detached: the coroutine frees itself when it ends
    });
    return TaskHandle(token);
}

} // namespace tolvane
