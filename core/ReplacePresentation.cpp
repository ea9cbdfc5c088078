/*
 * Derives what the Quick Panel shows from the state of a replacement session. A pending session
 * offers the replace action with a status line; one that timed out or lost its caller offers
 * copying with a notice instead. The result is a snapshot, so it has to be made again when the
 * session's outcome, canReplace or the editor's focus changes.
 */
#include "core/ReplacePresentation.h"

namespace tolvane {

namespace {

QString hintFor(const std::optional<QString>& appName) {
    QString hint = QStringLiteral("Replaces your selection");
    if (appName) hint += QStringLiteral(" in ") + *appName;
    return hint + QStringLiteral(" with this translation. Escape keeps the original.");
}

} // namespace

const PanelNotice& ReplacePresentation::timedOutNotice() {
    // Built on first use and kept for the life of the process, so the returned reference stays
    // valid.
    static const PanelNotice notice{
        QStringLiteral("clock"),
        QStringLiteral("That took too long, so nothing was replaced. Your translation "
                       "is still here. Press Ctrl+C to copy it."),
        false};
    return notice;
}

const PanelNotice& ReplacePresentation::callerGoneNotice() {
    static const PanelNotice notice{
        QStringLiteral("exclamationmark.circle"),
        QStringLiteral("The app that asked for this translation has closed, so nothing was replaced. Your "
                       "translation is still here. Press Ctrl+C to copy it."),
        false};
    return notice;
}

std::optional<ReplacePresentation> ReplacePresentation::make(const ReplaceSession* session, bool canReplace,
                                                             bool editorFocused) {
    if (!session) return std::nullopt;
    std::optional<PanelNotice> endedNotice;
    // A session has a single outcome, so at most one of these two tests holds and their order does
    // not matter.
    if (session->isCancelled(ReplaceSession::Reason::timedOut)) endedNotice = timedOutNotice();
    if (session->isCancelled(ReplaceSession::Reason::callerGone)) endedNotice = callerGoneNotice();
    // Sessions that were replaced, or cancelled as closed, copied, handed off, busy or superseded,
    // stop here.
    if (!session->isPending() && !endedNotice) return std::nullopt;

    ReplacePresentation presentation;
    presentation.voiceOverHint = hintFor(session->request().appName);
    if (endedNotice) {
        // Copying stays enabled whatever canReplace says, and the status line stays empty because
        // the notice explains the situation.
        presentation.primary = Primary::copy();
        presentation.notice = endedNotice;
        return presentation;
    }
    // When canReplace is false the action is disabled, yet the status line below is still filled
    // in.
    presentation.primary = Primary::replace(canReplace);
    const QString keepsOriginal = QStringLiteral("Esc keeps the original");
    // Focus in the editor takes precedence over the application's name, because Return then adds a
    // line and the user needs to know the way to replace.
    if (editorFocused) {
        presentation.status = QStringLiteral("Return adds a line · Tab, then Return replaces");
    } else if (const auto& appName = session->request().appName) {
        presentation.status = QStringLiteral("In ") + *appName + QStringLiteral(" · ") + keepsOriginal;
    } else {
        presentation.status = keepsOriginal;
    }
    return presentation;
}

} // namespace tolvane
