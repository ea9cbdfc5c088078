#include "platform/CancellationToken.h"

namespace tolvane {

CancellationToken::CancellationToken() : m_state(std::make_shared<State>()) {}

void CancellationToken::cancel() {
    // Held here: a callback may destroy this copy of the token.
    const std::shared_ptr<State> state = m_state;
    if (state->cancelled) return;
    state->cancelled = true;
    // Taken one at a time: a callback may resume a coroutine that removes a later callback, whose
    // captures are then gone. New ones run at once in `onCancel`, so the map only shrinks.
    while (!state->callbacks.empty()) {
        auto next = state->callbacks.extract(state->callbacks.begin());
        next.mapped()();
    }
}

bool CancellationToken::isCancelled() const {
    return m_state->cancelled;
}

CancellationToken::CallbackId CancellationToken::onCancel(std::function<void()> callback) {
    if (m_state->cancelled) {
        callback();
        return 0;
    }
    const CallbackId id = m_state->nextId++;
    m_state->callbacks.emplace(id, std::move(callback));
    return id;
}

void CancellationToken::removeCallback(CallbackId id) {
    m_state->callbacks.erase(id);
}

} // namespace tolvane
