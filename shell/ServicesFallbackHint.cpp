/*
 * Joins a fixed opening, which ends in a comma, with one of four endings chosen by whether a
 * shortcut is set and whether it takes the selection itself.
 */
#include "shell/ServicesFallbackHint.h"

namespace tolvane {

QString servicesFallbackHint(const std::optional<QString>& shortcut, bool capturesSelection) {
    const QString start = QStringLiteral("Without a key binding for Translate and Replace with Tolvane,");
    if (!shortcut) {
        return start + (capturesSelection
                            ? QStringLiteral(" set a shortcut in Settings ▸ Shortcuts, then select the text and press it.")
                            : QStringLiteral(" set a shortcut in Settings ▸ Shortcuts, then copy the text and press it. "
                                             "Copy the translation with Ctrl+C and paste it."));
    }
    // The early return above makes the dereference valid. With "Ctrl+Alt+C" and capturing on, the
    // ending reads " select the text and press Ctrl+Alt+C."
    return start + (capturesSelection
                        ? QStringLiteral(" select the text and press ") + *shortcut + QLatin1Char('.')
                        : QStringLiteral(" copy the text and press ") + *shortcut +
                              QStringLiteral(". Then copy the translation with Ctrl+C and paste it."));
}

} // namespace tolvane
