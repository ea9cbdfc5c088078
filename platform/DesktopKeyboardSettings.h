#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tolvane {

// Opens the desktop's own keyboard-shortcut settings, where a key can be bound to a command.
// Each desktop's settings program is started with a fixed argument list, never through a shell.
namespace DesktopKeyboardSettings {

struct Command {
    QString program;
    QStringList arguments;
    bool operator==(const Command&) const = default;
};

// The desktops whose shortcut settings we know; `other` for the rest.
enum class Desktop { other, gnome, kde, xfce };

// The desktop named as in $XDG_CURRENT_DESKTOP ("ubuntu:GNOME", "KDE", "XFCE").
Desktop desktopFor(const QString& currentDesktop);
// The command that opens a desktop's shortcut settings; nothing for `other`.
std::optional<Command> commandFor(Desktop desktop);
// This session's desktop, when its settings program is installed; `other` otherwise, as nothing
// of that desktop's settings can be opened here.
Desktop current();

// Runs `exited` once the program has ended; nothing calls it when the program did not start.
using Exited = std::function<void()>;
// False when the desktop is unknown, its settings program is missing or did not start.
using Starter = std::function<bool(const QString& program, const QStringList& arguments, Exited exited)>;
bool open(const Starter& start, Exited exited);
// Starts the program on its own, so it outlives Tolvane, and watches it through a pidfd.
bool open(Exited exited);

} // namespace DesktopKeyboardSettings
} // namespace tolvane
