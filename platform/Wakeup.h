#pragma once

#include "platform/CancellationToken.h"

#include <coroutine>
#include <utility>

namespace tolvane {

// A coroutine waiting for one event. It is resumed from the event loop, never from inside the
// call that caused the wake, so whatever raised the event is never torn down under its feet.
class Wakeup {
public:
    void wake();
    bool woken() const { return m_woken; }

    // Suspends until `wake`, or until `token` is cancelled, which also wakes.
    auto until(CancellationToken token) {
        struct Awaiter {
            Wakeup& wakeup;
            CancellationToken token;
            CancellationToken::CallbackId callback = 0;
            bool await_ready() const { return wakeup.m_woken || token.isCancelled(); }
            void await_suspend(std::coroutine_handle<> handle) {
                wakeup.m_handle = handle;
                callback = token.onCancel([this] { wakeup.wake(); });
            }
            void await_resume() {
                if (callback) token.removeCallback(callback);
            }
        };
        return Awaiter{*this, std::move(token)};
    }

private:
    bool m_woken = false;
    std::coroutine_handle<> m_handle;
};

} // namespace tolvane
