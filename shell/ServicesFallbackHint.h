#pragma once

#include <QString>

#include <optional>

namespace tolvane {

// What to do in an application where the service commands do not reach the selection, for the
// settings' Selected text pane and the welcome pages: `shortcut` is the Quick Panel shortcut's
// display text (none while no shortcut is set), and `capturesSelection` whether that shortcut takes
// the selected text itself (the selection fallback is on).
QString servicesFallbackHint(const std::optional<QString>& shortcut, bool capturesSelection);

} // namespace tolvane
