#pragma once

#include <QStringList>

#include <optional>

namespace tolvane {

// `tolvane --translate` and `tolvane --translate-and-replace`: the service entries for editors
// that pipe a selection through a command. The text comes on standard input; the translation goes
// to standard output, an error text to standard error with a non-zero exit status. The running
// Tolvane answers over the session bus. For launchers and desktop key bindings, which hand over no
// text: `--translate-selection` shows the PRIMARY selection, `--translate-and-replace-selection`
// takes the active window's selection and replaces it there, and `--quick-panel` opens the Quick
// Panel as the global shortcut does.
//
// The exit status when the arguments ask for the client; nothing when they ask for the
// application itself.
std::optional<int> runCommandLineClient(const QStringList& arguments);

} // namespace tolvane
