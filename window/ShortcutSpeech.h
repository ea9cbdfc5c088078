#pragma once

#include <QString>
#include <QStringList>

namespace tolvane::ShortcutSpeech {

// A shortcut's key caps ("Ctrl", "Shift", "X") as a screen reader should say them: "Control Shift X".
QString spokenLabel(const QStringList& keyCaps);

} // namespace tolvane::ShortcutSpeech
