/*
 * Passes read requests straight to the panel and lets a replacement through only after settling it
 * with the one still pending.
 */
#include "shell/SelectedTextRouter.h"

namespace tolvane {

SelectedTextRouter& SelectedTextRouter::shared() {
    static SelectedTextRouter router;
    return router;
}

std::shared_ptr<ReplaceSession> SelectedTextRouter::route(const SelectedTextRequest& request) {
    if (request.mode == SelectedTextRequest::Mode::read) {
        if (present) present(request, nullptr);
        return nullptr;
    }
    auto session = std::make_shared<ReplaceSession>(request);
    if (m_active && m_active->isPending()) {
        if (m_active->request().origin == SelectedTextRequest::Origin::service) {
            // Cancelled before the caller holds it, so no signal will tell: callers must check
            // `isPending` on the returned session.
            session->cancel(ReplaceSession::Reason::superseded);
            return session;
        }
        m_active->cancel(ReplaceSession::Reason::superseded);
    }
    // Set before `present` runs, so code called from there already finds the new session in
    // `active`.
    m_active = session;
    if (present) present(request, session);
    return session;
}

} // namespace tolvane
