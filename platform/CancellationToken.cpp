#include "platform/CancellationToken.h"

namespace tolvane {

CancellationToken::CancellationToken() : m_state(std::make_shared<State>()) {}

void CancellationToken::cancel() {
    if (m_state->cancelled) return;
    m_state->cancelled = true;
    // Callbacks may resume coroutines that register or remove callbacks of their own.
    auto callbacks = std::move(m_state->callbacks);
    m_state->callbacks.clear();
    for (auto& [id, callback] : callbacks) callback();
}

bool CancellationToken::isCancelled() const { return m_state->cancelled; }

CancellationToken::CallbackId CancellationToken::onCancel(std::function<void()> callback) {
    if (m_state->cancelled) {
        callback();
        return 0;
    }
    const CallbackId id = m_state->nextId++;
    m_state->callbacks.emplace(id, std::move(callback));
    return id;
}

void CancellationToken::removeCallback(CallbackId id) { m_state->callbacks.erase(id); }

} // namespace tolvane
