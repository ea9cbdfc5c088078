#include "window/design/UnbrokenCommands.h"

#include <QRegularExpression>

namespace tolvane {

QString withUnbrokenCommands(const QString& text) {
    static const QRegularExpression command(QStringLiteral("“tolvane [^”]*”"));
    QString result;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : command.globalMatch(text)) {
        result += QStringView(text).sliced(copied, match.capturedStart() - copied);
        result += match.captured().replace(u'-', QStringLiteral("-\u2060")).replace(u' ', QChar(0x00A0));
        copied = match.capturedEnd();
    }
    result += QStringView(text).sliced(copied);
    return result;
}

} // namespace tolvane
