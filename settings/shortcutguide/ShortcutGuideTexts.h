#pragma once

#include "platform/DesktopKeyboardSettings.h"

#include <QString>

namespace tolvane {

// The words of the shortcut guide's card, which tells the user how to bind Tolvane's command to a
// key. Each says what is true for the desktop found; for another desktop, what holds on most.
namespace ShortcutGuideTexts {

using Desktop = DesktopKeyboardSettings::Desktop;

extern const QString title;
extern const QString suggestedShortcut;

// Where the desktop's keyboard settings open, before and after they did.
QString introduction(Desktop desktop, bool settingsOpened);
// The three steps; the second names `command`, the command that starts this Tolvane.
QString step(int index, const QString& command);
// The two notes: where custom shortcuts are made, and why the steps stay at hand.
QString note(int index, Desktop desktop);
// The step as a screen reader should say it, the shortcut as words.
QString spokenStep(const QString& step);
// The step as the card draws it: the command never breaks, at a hyphen or at its blank.
QString paintedStep(const QString& step);

} // namespace ShortcutGuideTexts
} // namespace tolvane
