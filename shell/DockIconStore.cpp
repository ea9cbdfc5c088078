/*
 * Keeps the taskbar setting as one of two words under a single key in the user defaults.
 */
#include "shell/DockIconStore.h"

namespace tolvane {

bool DockIconStore::isShown() const {
    return defaults.value<QString>(key) != QStringLiteral("hidden");
}

bool DockIconStore::setShown(bool shown) const {
    return defaults.set(key, shown ? QStringLiteral("shown") : QStringLiteral("hidden"));
}

} // namespace tolvane
