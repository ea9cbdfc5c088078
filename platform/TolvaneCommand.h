#pragma once

#include <QString>

namespace tolvane {

// The command that starts this Tolvane, for the texts that tell the user what to bind to a key and
// for its startup entry. A desktop runs a key binding through its own path, which need not hold
// this program: the run command leaves it in the build folder.
namespace TolvaneCommand {

// The running executable.
QString executable();
// "tolvane" when the program of that name found on the path is `executable` itself, else
// `executable` as one quoted argument.
QString program(const QString& executable, const QString& foundOnPath);
// For the running executable and the `tolvane` on this process's path.
QString program();
// The two commands a desktop's key binding runs: the selection translated and replaced, and the
// selection shown, as in "tolvane --translate-selection".
QString translateAndReplaceSelection();
QString translateSelection();
// One argument, quoted alike for a shell and for a desktop entry's Exec line: in double quotes,
// with " ` $ and \ escaped, when it holds a blank or a character either of them reads specially.
QString quoted(const QString& argument);

} // namespace TolvaneCommand
} // namespace tolvane
