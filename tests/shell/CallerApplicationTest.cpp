#include "shell/CallerApplication.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tolvane {
namespace {

DesktopWindow windowOf(qint64 pid, const QString& className) {
    return {1, pid, className.toLower(), className};
}

TEST(CallerApplicationTest, NamesTheNearestProcessWithAWindowElseTheCallersProgram) {
    QProcess command; // stands for a command an editor ran: this test process is the editor
    command.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(command.waitForStarted());
    const qint64 caller = command.processId();

    EXPECT_EQ(callerApplicationName(caller, {windowOf(getpid(), "Editor")}), "Editor");
    EXPECT_EQ(callerApplicationName(caller, {windowOf(caller, "Viewer"), windowOf(getpid(), "Editor")}), "Viewer")
        << "the caller's own window first";
    EXPECT_EQ(callerApplicationName(caller, {}), "sleep") << "without windows, the caller's program";
    EXPECT_EQ(callerApplicationName(0, {}), std::nullopt);
    command.kill();
    command.waitForFinished();

    // Tolvane's own command-line client names nothing by itself.
    const pid_t client = fork();
    ASSERT_GE(client, 0);
    if (client == 0) {
        pause();
        _exit(0);
    }
    EXPECT_EQ(callerApplicationName(client, {}), std::nullopt);
    kill(client, SIGKILL);
    waitpid(client, nullptr, 0);
}

} // namespace
} // namespace tolvane
