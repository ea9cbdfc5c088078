/*
 * Maps the session's desktop to its keyboard settings program and starts it. `desktopFor` reads
 * the desktop's name, `commandFor` picks the fixed command, and `open` hands that to a starter,
 * which tests can replace. The built-in starter launches a detached process and reports its end
 * through the Qt event loop.
 */
#include "platform/DesktopKeyboardSettings.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cerrno>
#include <sys/syscall.h>
#include <unistd.h>

namespace tolvane::DesktopKeyboardSettings {

Desktop desktopFor(const QString& currentDesktop) {
    // The variable is a colon-separated list compared by whole names in upper case: "ubuntu:GNOME"
    // gives UBUNTU and GNOME, hence `gnome`. An unset variable gives an empty list and ends at
    // `other`.
    const QStringList names = currentDesktop.toUpper().split(u':', Qt::SkipEmptyParts);
    if (names.contains(QStringLiteral("GNOME")) || names.contains(QStringLiteral("UNITY")))
        return Desktop::gnome;
    if (names.contains(QStringLiteral("KDE"))) return Desktop::kde;
    if (names.contains(QStringLiteral("XFCE"))) return Desktop::xfce;
    return Desktop::other;
}

std::optional<Command> commandFor(Desktop desktop) {
    switch (desktop) {
    case Desktop::gnome:
        return Command{QStringLiteral("gnome-control-center"), {QStringLiteral("keyboard")}};
    case Desktop::kde:
        return Command{QStringLiteral("systemsettings"), {QStringLiteral("kcm_keys")}};
    case Desktop::xfce:
        return Command{QStringLiteral("xfce4-keyboard-settings"), {}};
    case Desktop::other:
        break;
    }
    return std::nullopt;
}

Desktop current() {
    const Desktop desktop = desktopFor(qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
    const auto command = commandFor(desktop);
    return command && !QStandardPaths::findExecutable(command->program).isEmpty() ? desktop : Desktop::other;
}

namespace {

// A detached program is no child of ours, so its end cannot be waited for; a pidfd of it turns
// readable when it ends. Without one (an old kernel) the end goes unnoticed.
void watchExit(qint64 processId, Exited exited) {
    // Called by number, so no C library wrapper is needed.
    const int descriptor = static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(processId), 0));
    if (descriptor < 0) {
        // ESRCH means the program ended before it could be watched. `exited` then runs at once,
        // before `open` has returned, so callers must be ready for that.
        if (errno == ESRCH && exited) exited();
        return;
    }
    auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, descriptor, exited] {
        // A pidfd stays readable once the process has ended. Without switching the notifier off
        // first, it could fire again before its deferred deletion.
        notifier->setEnabled(false);
        notifier->deleteLater();
        ::close(descriptor);
        if (exited) exited();
    });
}

} // namespace

bool open(const Starter& start, Exited exited) {
    const auto command = commandFor(desktopFor(qEnvironmentVariable("XDG_CURRENT_DESKTOP")));
    // With no known command the starter is not called and `exited` is dropped unused.
    return command && start(command->program, command->arguments, std::move(exited));
}

bool open(Exited exited) {
    return open(
        [](const QString& program, const QStringList& arguments, Exited onExit) {
            // Looked up first, so a program that is not installed is reported as false without
            // trying to start it.
            const QString path = QStandardPaths::findExecutable(program);
            qint64 processId = 0;
            if (path.isEmpty() || !QProcess::startDetached(path, arguments, QString(), &processId))
                return false;
            // Reached after a successful start alone, so `exited` stays silent for a program that
            // did not run.
            watchExit(processId, std::move(onExit));
            return true;
        },
        std::move(exited));
}

} // namespace tolvane::DesktopKeyboardSettings
