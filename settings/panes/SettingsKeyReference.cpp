/*
 * Builds the key list as plain text. Nothing here binds a key, so when a binding changes its row
 * has to be changed by hand.
 */
#include "settings/panes/SettingsKeyReference.h"

#include "window/ShortcutSpeech.h"

namespace tolvane::SettingsKeyReference {

// With "Ctrl+Alt+T" the keys read "Escape or Ctrl+Alt+T", and the spoken text ends in the spoken
// form of that shortcut. Without a shortcut, Escape stands alone and needs no separate spoken
// text.
Row closeRow(const std::optional<QString>& shortcutDescription) {
    const QString action = QStringLiteral("Close Quick Panel");
    if (!shortcutDescription) return {action, QStringLiteral("Escape"), std::nullopt};
    return {action, QStringLiteral("Escape or ") + *shortcutDescription,
            action + QStringLiteral(", Escape or ") +
                ShortcutSpeech::spokenLabel(*shortcutDescription)};
}

// The shortcut affects just the closing row; the others are fixed.
QList<Row> rows(const std::optional<QString>& shortcutDescription) {
    return {
        {QStringLiteral("Swap languages"), QStringLiteral("Ctrl+Shift+X"), std::nullopt},
        {QStringLiteral("Choose source / target language"), QStringLiteral("Ctrl+1 / Ctrl+2"),
         QStringLiteral("Choose source or target language, Control 1 or Control 2")},
        {QStringLiteral("Copy selection, or the full translation"), QStringLiteral("Ctrl+C"), std::nullopt},
        {QStringLiteral("Copy full translation"), QStringLiteral("Ctrl+Shift+C"), std::nullopt},
        {QStringLiteral("Save translation"), QStringLiteral("Ctrl+Shift+H"), std::nullopt},
        {QStringLiteral("Open in Main Window"), QStringLiteral("Ctrl+Return"), std::nullopt},
        closeRow(shortcutDescription),
    };
}

} // namespace tolvane::SettingsKeyReference
