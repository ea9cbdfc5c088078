/*
 * Gives the settings tests their two ends: values to put in and a log of the commands that come
 * out. CommandLog turns each command into an entry in a list, and typicalValues is the state from
 * which a test changes only what it is about. The commands keep a pointer to the log they came
 * from, so the log must stay in place for as long as they can be called.
 */
#pragma once

#include "settings/SettingsCommands.h"
#include "settings/SettingsValues.h"

#include <QList>
#include <QString>

namespace tolvane::test {

// Commands that only write down what was asked, for the panes and the frame to call.
struct CommandLog {
    // Entries are in the order of the calls, so comparing the list checks order and number as
    // well.
    QStringList calls;
    // Spoken texts are kept apart, so an announcement doesn't disturb a test that compares calls.
    QStringList announced;
    QStringList announcedStatus;
    // Read each time the command asks, so a test can change it after commands() has returned.
    bool clickOnSettings = false;

    SettingsCommands commands() {
        // The name is captured by value, because the argument is a temporary that is gone when the
        // command runs.
        const auto note = [this](const QString& name) { return [this, name] { calls << name; }; };
        // Adds the new state to the name: true gives "setLaunchAtLogin on", false gives
        // "setLaunchAtLogin off".
        const auto noteFlag = [this](const QString& name) {
            return [this, name](bool on) { calls << name + (on ? QStringLiteral(" on") : QStringLiteral(" off")); };
        };
        SettingsCommands commands;
        commands.setLaunchAtLogin = noteFlag(QStringLiteral("setLaunchAtLogin"));
        commands.openLoginItems = note(QStringLiteral("openLoginItems"));
        commands.restoreDefaultShortcut = note(QStringLiteral("restoreDefaultShortcut"));
        commands.manageLanguages = note(QStringLiteral("manageLanguages"));
        commands.showGuide = note(QStringLiteral("showGuide"));
        commands.openDiagnostics = note(QStringLiteral("openDiagnostics"));
        commands.openAcknowledgements = note(QStringLiteral("openAcknowledgements"));
        commands.checkForUpdates = note(QStringLiteral("checkForUpdates"));
        commands.setAutomaticallyChecksForUpdates = noteFlag(QStringLiteral("setAutomaticallyChecksForUpdates"));
        commands.showShortcutGuide = note(QStringLiteral("showShortcutGuide"));
        commands.setSelectionFallback = noteFlag(QStringLiteral("setSelectionFallback"));
        commands.openPrivacySettings = note(QStringLiteral("openPrivacySettings"));
        commands.dismissFallbackExplainer = note(QStringLiteral("dismissFallbackExplainer"));
        commands.quitAndReopen = note(QStringLiteral("quitAndReopen"));
        commands.announce = [this](const QString& text) { announced << text; };
        commands.announceStatus = [this](const QString& text) { announcedStatus << text; };
        // Records the enum's number, so the entry changes if the enumerators are reordered.
        commands.setAppearance = [this](AppAppearance appearance) {
            calls << QStringLiteral("setAppearance %1").arg(static_cast<int>(appearance));
        };
        commands.setShowsInDock = noteFlag(QStringLiteral("setShowsInDock"));
        commands.isClickOnSettings = [this] { return clickOnSettings; };
        return commands;
    }
};

// X11 key codes are the kernel's codes plus 8, so the C key, 46, arrives as 54. Every other key
// has no value, as if the layout had no character for it.
inline std::optional<QString> usLayoutForTests(quint32 x11KeyCode) {
    return x11KeyCode == 46 + 8 ? std::optional<QString>(QStringLiteral("c")) : std::nullopt;
}

// What a settings window shows on a fresh start: the default shortcut set, nothing failing.
inline SettingsValues typicalValues() {
    // The current shortcut equals the initial one. Fields not set here keep their defaults.
    SettingsValues values;
    values.shortcutDescription = QStringLiteral("Ctrl+Alt+C");
    values.initialShortcutDescription = QStringLiteral("Ctrl+Alt+C");
    values.version = QStringLiteral("Version 0.1.0 (1)");
    values.canCheckForUpdates = true;
    values.showsInDock = true;
    values.isVisible = true;
    return values;
}

} // namespace tolvane::test
