#pragma once

#include <QString>
#include <QStringList>

#include <utility>

namespace tolvane::ShortcutSpeech {

// A shortcut shown as text ("Ctrl+Alt+C", the global shortcut's display text among them) turned
// into the words a screen reader says ("Control Alt C") and into the key caps drawn one by one
// ("Ctrl", "Alt", "C").

// The leading modifier names, each in its canonical form, and the rest of the text. Modifiers
// count only at the front, each followed by "+"; spaces around the "+" are ignored.
std::pair<QStringList, QString> splitModifiers(const QString& text);

QStringList keyCaps(const QString& text);
QString spokenLabel(const QString& text);
// The same words for key caps that are already separate: "Ctrl", "Shift", "X".
QString spokenLabel(const QStringList& keyCaps);

// The spoken name of a shortcut's key: "PgUp" is "Page Up", "Num+5" is "Keypad 5", a single
// character is said in capitals, and anything else as it is ("F12", "Space").
QString keyName(const QString& key);

} // namespace tolvane::ShortcutSpeech
