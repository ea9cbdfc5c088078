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
    static const PanelNotice notice{
        QStringLiteral("clock"),
        QStringLiteral("That took too long, so nothing was replaced. Your translation "
                       "is still here. Press Ctrl+C to copy it."),
        false};
    return notice;
}

std::optional<ReplacePresentation> ReplacePresentation::make(const ReplaceSession* session, bool canReplace,
                                                             bool editorFocused) {
    if (!session) return std::nullopt;
    const bool timedOut = session->isCancelled(ReplaceSession::Reason::timedOut);
    if (!session->isPending() && !timedOut) return std::nullopt;

    ReplacePresentation presentation;
    presentation.voiceOverHint = hintFor(session->request().appName);
    if (timedOut) {
        presentation.primary = Primary::copy();
        presentation.notice = timedOutNotice();
        return presentation;
    }
    presentation.primary = Primary::replace(canReplace);
    const QString keepsOriginal = QStringLiteral("Esc keeps the original");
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
