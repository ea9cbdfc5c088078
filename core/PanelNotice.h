#pragma once

#include <QString>

namespace tolvane {

// A one-line notice in the Quick Panel's result area.
struct PanelNotice {
    QString symbol; // the icon's name
    QString text;   // shown as it is
    // The notice is about the permission to post keys, and "Open System Settings" goes beside it.
    bool linksPrivacySettings = false;

    bool operator==(const PanelNotice&) const = default;
};

} // namespace tolvane
