/*
 * Rewrites the quoted commands in a text so that they wrap only where a path allows it, and copies
 * the text between the matches unchanged.
 */
#include "window/design/UnbrokenCommands.h"

#include <QRegularExpression>

namespace tolvane {

namespace {

QString unbroken(QString part) {
    return part.replace(u'-', QStringLiteral("-\u2060")).replace(u' ', QChar(0x00A0));
}

} // namespace

QString withUnbrokenCommands(const QString& text) {
    // A program, by name or path (quoted when it holds a blank), then its options.
    static const QRegularExpression command(QStringLiteral("“((?:\"[^\"”]*\"|[^\\s”]+)) (--[^”]*”)"));
    QString result;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : command.globalMatch(text)) {
        result += QStringView(text).sliced(copied, match.capturedStart() - copied);
        const QString program = match.captured(1);
        const bool isPath = program.contains(u'/');
        // In “/opt/a-b --x” both slashes gain a zero-width space, where a line may break, while
        // the hyphens gain joiners.
        result += u'“' + unbroken(program).replace(u'/', QStringLiteral("/\u200B"));
        result += isPath ? QChar(u' ') : QChar(0x00A0);
        result += unbroken(match.captured(2));
        copied = match.capturedEnd();
    }
    // Without a match this copies the whole text.
    result += QStringView(text).sliced(copied);
    return result;
}

} // namespace tolvane
