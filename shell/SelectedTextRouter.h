#pragma once

#include "core/ReplaceSession.h"
#include "core/SelectedTextRequest.h"

#include <functional>
#include <memory>

namespace tolvane {

// Where selected text from the service entries and the global shortcut meets the Quick Panel. It
// keeps at most one replacement going: a pending Services replacement keeps the panel against every
// newcomer (its caller is still waiting for an answer), a pending shortcut replacement gives way to
// the newer request.
class SelectedTextRouter {
public:
    using Present = std::function<void(const SelectedTextRequest&, std::shared_ptr<ReplaceSession>)>;

    // Lives until the process ends; `present` is installed at start-up.
    static SelectedTextRouter& shared();

    // Shows a request in the Quick Panel; empty until start-up installs it.
    Present present;

    // The most recently accepted replacement, pending or already answered.
    const std::shared_ptr<ReplaceSession>& active() const { return m_active; }

    // Nothing for a read request. For a replace request its session, already cancelled as
    // superseded when a pending Services replacement holds the panel.
    std::shared_ptr<ReplaceSession> route(const SelectedTextRequest& request);

private:
    std::shared_ptr<ReplaceSession> m_active;
};

} // namespace tolvane
