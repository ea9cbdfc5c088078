#pragma once

#include "settings/AppAppearance.h"
#include "shell/SelectionFallback.h"

#include <QString>

#include <optional>

namespace tolvane {

// Everything the settings panes show, read from the models at one moment. The panes read nothing
// else, so a pane can be built and drawn from any set of values.
struct SettingsValues {
    bool launchAtLogin = false;
    bool requiresApproval = false;
    bool isChangingLogin = false;
    std::optional<QString> loginError;
    std::optional<QString> shortcutDescription;
    std::optional<QString> shortcutError;
    qint64 shortcutFailures = 0;
    std::optional<QString> initialShortcutDescription;
    QString version;
    bool canCheckForUpdates = false;
    bool automaticallyChecksForUpdates = false;
    SelectionFallback::State selectionFallback;
    bool showsFallbackExplainer = false;
    AppAppearance appearance = AppAppearance::automatic;
    bool showsInDock = true;
    bool isVisible = false;

    bool operator==(const SettingsValues&) const = default;
};

} // namespace tolvane
