#include "platform/DesktopKeyboardSettings.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cerrno>
#include <sys/syscall.h>
#include <unistd.h>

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

namespace {

// A detached program is no child of ours, so its end cannot be waited for; a pidfd of it turns
// readable when it ends. Without one (an old kernel) the end goes unnoticed.
void watchExit(qint64 processId, Exited exited) {
    const int descriptor = static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(processId), 0));
    if (descriptor < 0) {
        if (errno == ESRCH && exited) exited();
        return;
    }
    auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, descriptor, exited] {
        notifier->setEnabled(false);
        notifier->deleteLater();
        ::close(descriptor);
        if (exited) exited();
    });
}

} // namespace

bool open(const Starter& start, Exited exited) {
    const auto command = commandFor(qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
    return command && start(command->program, command->arguments, std::move(exited));
}

bool open(Exited exited) {
    return open(
        [](const QString& program, const QStringList& arguments, Exited onExit) {
            const QString path = QStandardPaths::findExecutable(program);
            qint64 processId = 0;
            if (path.isEmpty() || !QProcess::startDetached(path, arguments, QString(), &processId))
                return false;
            watchExit(processId, std::move(onExit));
            return true;
        },
        std::move(exited));
}

} // namespace tolvane::DesktopKeyboardSettings
