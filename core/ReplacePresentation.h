#pragma once

#include "core/PanelNotice.h"
#include "core/ReplaceSession.h"

#include <QString>

#include <optional>

namespace tolvane {

// What the Quick Panel shows around a replacement: its primary action, the status line under the
// actions, an optional notice and the primary action's accessibility hint.
struct ReplacePresentation {
    struct Primary {
        enum class Action { replace, copy };
        Action action = Action::replace;
        bool enabled = true;

        static Primary replace(bool enabled) { return {Action::replace, enabled}; }
        static Primary copy() { return {Action::copy, true}; }
        bool operator==(const Primary&) const = default;
    };

    Primary primary;
    QString status;
    std::optional<PanelNotice> notice;
    QString voiceOverHint;

    // None without a session, and for a session that ended other than by timing out or losing its
    // caller.
    static std::optional<ReplacePresentation> make(const ReplaceSession* session, bool canReplace,
                                                   bool editorFocused);
    // Shown once a Services replacement timed out, while the translation is still there to copy.
    static const PanelNotice& timedOutNotice();
    // Shown once the application that asked for a replacement went away before it was confirmed.
    static const PanelNotice& callerGoneNotice();

    bool operator==(const ReplacePresentation&) const = default;
};

} // namespace tolvane
