/*
 * Answers a replacement request once, through either replace or cancel; whichever comes first
 * settles the outcome and the later call returns false.
 */
#include "core/ReplaceSession.h"

namespace tolvane {

ReplaceSession::ReplaceSession(SelectedTextRequest request, OriginalText& original)
    : m_request(std::move(request)), m_original(original) {}

bool ReplaceSession::replace(const QString& translation) {
    if (!isPending()) return false;
    // Set before the signal and onReplace run, so a listener that calls replace or cancel in turn
    // finds the session already answered.
    m_outcome = Replaced{translation};
    emit outcomeChanged();
    m_original.record(m_request.text);
    if (onReplace) onReplace(translation);
    return true;
}

bool ReplaceSession::cancel(Reason reason) {
    if (!isPending()) return false;
    m_outcome = Cancelled{reason};
    emit outcomeChanged();
    return true;
}

} // namespace tolvane
