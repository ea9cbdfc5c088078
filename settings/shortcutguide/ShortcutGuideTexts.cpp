/*
 * Supplies the card's wording, chosen by desktop, by index and by whether the settings have
 * opened. step() gives the base text of a step, and spokenStep() and paintedStep() each derive a
 * variant from it, one for the accessible name and one for drawing. Nothing here keeps state, and
 * an index without a case of its own gets the last text instead of an error.
 */
#include "settings/shortcutguide/ShortcutGuideTexts.h"

#include "window/ShortcutSpeech.h"
#include "window/design/UnbrokenCommands.h"

namespace tolvane::ShortcutGuideTexts {

const QString title = QStringLiteral("Set a shortcut for Translate and Replace");
const QString suggestedShortcut = QStringLiteral("Ctrl+Alt+E");

QString introduction(Desktop desktop, bool settingsOpened) {
    switch (desktop) {
    case Desktop::gnome:
        return settingsOpened ? QStringLiteral("Settings opened at Keyboard. Then:")
                              : QStringLiteral("Settings will open at Keyboard. Then:");
    case Desktop::kde:
        return settingsOpened ? QStringLiteral("System Settings opened at Shortcuts. Then:")
                              : QStringLiteral("System Settings will open at Shortcuts. Then:");
    case Desktop::xfce:
        // Its keyboard settings open on their first tab, not at the shortcuts.
        return settingsOpened ? QStringLiteral("Keyboard settings opened at Behavior. Then:")
                              : QStringLiteral("Keyboard settings will open at Behavior. Then:");
    case Desktop::other:
        // Leaves the switch for the general wording, which asks the user to find the settings
        // instead of promising that they will open.
        break;
    }
    return settingsOpened ? QStringLiteral("Your keyboard settings opened. Then:")
                          : QStringLiteral("Find your desktop's keyboard shortcuts. Then:");
}

QString step(int index, const QString& command) {
    switch (index) {
    case 0:
        return QStringLiteral("Add a custom shortcut.");
    // Both values go into one arg() call, so a "%2" inside the command would stay as it is;
    // chained calls would replace it with the shortcut.
    case 1:
        // The blank before the shortcut is a no-break space.
        return QStringLiteral("Give it the command “%1”, then press\u00A0%2.")
            .arg(command, suggestedShortcut);
    default:
        return QStringLiteral("Save the shortcut.");
    }
}

namespace {

// Where custom shortcuts are made, a no-break space before each "▸".
QString customShortcutsPlace(Desktop desktop) {
    // The blank after each "▸" is an ordinary one, so a path that wraps there leaves the arrow at
    // the end of the line, not at the start of the next.
    switch (desktop) {
    case Desktop::gnome:
        return QStringLiteral(
            "Settings\u00A0▸ Keyboard\u00A0▸ View and Customize Shortcuts\u00A0▸ Custom Shortcuts");
    case Desktop::kde:
        return QStringLiteral("System Settings\u00A0▸ Shortcuts\u00A0▸ Custom Shortcuts");
    case Desktop::xfce:
        return QStringLiteral("Settings\u00A0▸ Keyboard\u00A0▸ Application Shortcuts");
    case Desktop::other:
        break;
    }
    return QStringLiteral("Keyboard or Shortcuts in your desktop's settings");
}

} // namespace

QString note(int index, Desktop desktop) {
    if (index == 0)
        return QStringLiteral("Don't see custom shortcuts? Look under %1.")
            .arg(customShortcutsPlace(desktop));
    return QStringLiteral("Tolvane can't see shortcuts set in your desktop's settings, so these steps are "
                          "here whenever you need "
                          "them again.");
}

// Looks for the no-break space and shortcut exactly as step() writes them, so the two must change
// together: otherwise nothing is found and the shortcut stays unspoken as words. Steps without the
// shortcut come back unchanged.
QString spokenStep(const QString& step) {
    return QString(step).replace(QStringLiteral("\u00A0") + suggestedShortcut,
                                 u' ' + ShortcutSpeech::spokenLabel(suggestedShortcut));
}

QString paintedStep(const QString& step) {
    return withUnbrokenCommands(step);
}

} // namespace tolvane::ShortcutGuideTexts
