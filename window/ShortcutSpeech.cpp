#include "window/ShortcutSpeech.h"

#include <QHash>

namespace tolvane::ShortcutSpeech {

QString spokenLabel(const QStringList& keyCaps) {
    static const QHash<QString, QString> names{
        {QStringLiteral("Ctrl"), QStringLiteral("Control")},
        {QStringLiteral("Esc"), QStringLiteral("Escape")},
        {QStringLiteral("Del"), QStringLiteral("Delete")},
        {QStringLiteral("PgUp"), QStringLiteral("Page Up")},
        {QStringLiteral("PgDown"), QStringLiteral("Page Down")},
    };
    QStringList words;
    for (const QString& cap : keyCaps)
        words << names.value(cap, cap.size() == 1 ? cap.toUpper() : cap);
    return words.join(QLatin1Char(' '));
}

} // namespace tolvane::ShortcutSpeech
