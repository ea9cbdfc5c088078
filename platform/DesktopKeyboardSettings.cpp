#include "platform/DesktopKeyboardSettings.h"

#include <QProcess>
#include <QStandardPaths>

namespace tolvane::DesktopKeyboardSettings {

std::optional<Command> commandFor(const QString& currentDesktop) {
    const QStringList names = currentDesktop.toUpper().split(u':', Qt::SkipEmptyParts);
    if (names.contains(QStringLiteral("GNOME")) || names.contains(QStringLiteral("UNITY")))
        return Command{QStringLiteral("gnome-control-center"), {QStringLiteral("keyboard")}};
    if (names.contains(QStringLiteral("KDE")))
        return Command{QStringLiteral("systemsettings"), {QStringLiteral("kcm_keys")}};
    if (names.contains(QStringLiteral("XFCE"))) return Command{QStringLiteral("xfce4-keyboard-settings"), {}};
    return std::nullopt;
}

bool open(const Starter& start) {
    const auto command = commandFor(qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
    return command && start(command->program, command->arguments);
}

bool open() {
    return open([](const QString& program, const QStringList& arguments) {
        const QString path = QStandardPaths::findExecutable(program);
        return !path.isEmpty() && QProcess::startDetached(path, arguments);
    });
}

} // namespace tolvane::DesktopKeyboardSettings
