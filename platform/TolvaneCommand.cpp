/*
 * Builds the command lines that start this program, as text to paste into a key binding. The bare
 * name is used when a path lookup leads to the running file, otherwise its full path, quoted where
 * a shell would split or expand it.
 */
#include "platform/TolvaneCommand.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace tolvane::TolvaneCommand {

QString executable() {
    return QCoreApplication::applicationFilePath();
}

QString program(const QString& executable, const QString& foundOnPath) {
    // Canonical paths resolve symbolic links, so a link on the path to the running file counts as
    // the same program. They are empty for a missing file, and the check below keeps two missing
    // files from passing as equal.
    const QString found = foundOnPath.isEmpty() ? QString() : QFileInfo(foundOnPath).canonicalFilePath();
    if (!found.isEmpty() && found == QFileInfo(executable).canonicalFilePath())
        return QStringLiteral("tolvane");
    return quoted(executable);
}

QString program() {
    return program(executable(), QStandardPaths::findExecutable(QStringLiteral("tolvane")));
}

QString translateAndReplaceSelection() {
    return program() + QStringLiteral(" --translate-and-replace-selection");
}

QString translateSelection() {
    return program() + QStringLiteral(" --translate-selection");
}

QString quoted(const QString& argument) {
    // The desktop entry rules' reserved characters, and the shell's globbing and expansion ones.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`[]{}!");
    // An empty argument is quoted too, as it would otherwise vanish from the command line.
    const bool needsQuotes = argument.isEmpty() || std::any_of(argument.begin(), argument.end(),
                                                               [](QChar c) { return reserved.contains(c); });
    if (!needsQuotes) return argument;
    QString result = QStringLiteral("\"");
    for (QChar c : argument) {
        // These four keep a meaning inside double quotes; blanks and the rest need no backslash
        // there. For example, a$b c becomes "a\$b c".
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') result += u'\\';
        result += c;
    }
    return result + u'"';
}

} // namespace tolvane::TolvaneCommand
