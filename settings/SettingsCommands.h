#pragma once

#include "settings/AppAppearance.h"
#include "shell/SelectionFallback.h"

#include <QString>

#include <functional>

namespace tolvane {

// Everything the settings panes can do: every change of a setting goes through one of these.
struct SettingsCommands {
    std::function<void(bool)> setLaunchAtLogin;
    std::function<void()> openLoginItems;
    std::function<void()> restoreDefaultShortcut;
    std::function<void()> manageLanguages;
    std::function<void()> showGuide;
    std::function<void()> openDiagnostics;
    std::function<void()> openAcknowledgements;
    std::function<void()> checkForUpdates;
    std::function<void(bool)> setAutomaticallyChecksForUpdates;
    std::function<void()> showShortcutGuide;
    std::function<void(bool)> setSelectionFallback;
    std::function<void()> openPrivacySettings;
    std::function<void()> dismissFallbackExplainer;
    std::function<void()> quitAndReopen;
    // Spoken at once, interrupting (errors).
    std::function<void(const QString&)> announce;
    // Spoken politely (state changes).
    std::function<void(const QString&)> announceStatus;
    std::function<void(AppAppearance)> setAppearance;
    std::function<void(bool)> setShowsInDock;
    // Whether the change being handled came from a click in the settings window.
    std::function<bool()> isClickOnSettings;
};

} // namespace tolvane
