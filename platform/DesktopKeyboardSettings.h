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

// False when the desktop is unknown, its settings program is missing or did not start.
using Starter = std::function<bool(const QString& program, const QStringList& arguments)>;
bool open(const Starter& start);
bool open();

} // namespace DesktopKeyboardSettings
} // namespace tolvane
