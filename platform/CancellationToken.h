#pragma once

#include <functional>
#include <map>
#include <memory>

namespace tolvane {

// A shared flag that asynchronous steps check at their cancellation points. Copies share one
// state, so whoever started a task keeps a copy to cancel it and the task holds another.
class CancellationToken {
public:
    using CallbackId = int;

    CancellationToken();

    // Sets the flag and runs every registered callback once, at once, in registration order.
    void cancel();
    bool isCancelled() const;

    // Runs `callback` when the token is cancelled; at once when it already is (and then returns 0).
    CallbackId onCancel(std::function<void()> callback);
    void removeCallback(CallbackId id);

private:
    struct State {
        bool cancelled = false;
        CallbackId nextId = 1;
        std::map<CallbackId, std::function<void()>> callbacks;
    };
    std::shared_ptr<State> m_state;
};

} // namespace tolvane
