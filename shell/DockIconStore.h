#pragma once

#include "platform/UserDefaults.h"

namespace tolvane {

// Whether Tolvane's windows show in the taskbar: "tolvane.dockIcon", "shown" or "hidden". Nothing
// stored, and any other value, means shown.
struct DockIconStore {
    static inline const QString key = QStringLiteral("tolvane.dockIcon");

    UserDefaults& defaults;

    bool isShown() const;
    // False when the setting could not be stored.
    bool setShown(bool shown) const;
};

} // namespace tolvane
