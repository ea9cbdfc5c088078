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

// The command for a desktop named as in $XDG_CURRENT_DESKTOP ("ubuntu:GNOME", "KDE", "XFCE");
// nothing for a desktop whose shortcut settings we do not know.
std::optional<Command> commandFor(const QString& currentDesktop);

// Runs `exited` once the program has ended; nothing calls it when the program did not start.
using Exited = std::function<void()>;
// False when the desktop is unknown, its settings program is missing or did not start.
using Starter = std::function<bool(const QString& program, const QStringList& arguments, Exited exited)>;
bool open(const Starter& start, Exited exited);
// Starts the program on its own, so it outlives Tolvane, and watches it through a pidfd.
bool open(Exited exited);

} // namespace DesktopKeyboardSettings
} // namespace tolvane
