/*
 * Checks how a calling process or a window is turned into an application name. The first test
 * passes ids of real child processes together with made-up windows, so the walk from a process to
 * its parent runs against live processes. The second writes desktop entries into a temporary
 * directory, resolves windows against them, and then combines both lookups.
 */
#include "shell/CallerApplication.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tolvane {
namespace {

// The class is given twice, lower-cased and as written: "Editor" becomes "editor" and "Editor".
// The window id is 1 throughout, as these cases differ by process id.
DesktopWindow windowOf(qint64 pid, const QString& className) {
    return {1, pid, className.toLower(), className};
}

TEST(CallerApplicationTest, NamesTheNearestProcessWithAWindowElseTheCallersProgram) {
    QProcess command; // stands for a command an editor ran: this test process is the editor
    command.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(command.waitForStarted());
    const qint64 caller = command.processId();

    // The child `sleep` has no window in this list, so the name has to come from its parent, this
    // process.
    EXPECT_EQ(callerApplicationName(caller, {windowOf(getpid(), "Editor")}), "Editor");
    EXPECT_EQ(callerApplicationName(caller, {windowOf(caller, "Viewer"), windowOf(getpid(), "Editor")}), "Viewer")
        << "the caller's own window first";
    EXPECT_EQ(callerApplicationName(caller, {}), "sleep") << "without windows, the caller's program";
    EXPECT_EQ(callerApplicationName(0, {}), std::nullopt);
    command.kill();
    command.waitForFinished();

    // Tolvane's own command-line client names nothing by itself.
    const pid_t client = fork();
    // The child is a copy of this test program and runs the same executable. It waits in pause()
    // so that its process id stays valid during the lookup.
    ASSERT_GE(client, 0);
    if (client == 0) {
        pause();
        // Leaves without running the exit handlers copied from the parent; the child must not go
        // on into the rest of the test.
        _exit(0);
    }
    EXPECT_EQ(callerApplicationName(client, {}), std::nullopt);
    kill(client, SIGKILL);
    waitpid(client, nullptr, 0);
}

// The failed assertion leaves this helper but not the calling test. The file is closed, and its
// text written out, when `entry` goes out of scope.
void writeEntry(const QString& folder, const QString& file, const QByteArray& text) {
    QDir().mkpath(folder);
    QFile entry(folder + "/" + file);
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write(text);
}

TEST(CallerApplicationTest, AWindowIsNamedAsTheDesktopNamesItsApplicationNeverAsTolvane) {
    QTemporaryDir data;
    const QString user = data.filePath("user/applications"), system = data.filePath("system/applications");
    writeEntry(system, "debian-xterm.desktop", "[Desktop Entry]\nName=XTerm\nName[de]=XTerminal\nStartupWMClass=XTerm\n");
    writeEntry(system, "org.example.Writer.desktop",
               "[Desktop Entry]\nName=Writer\nStartupWMClass=writer-app\n[Desktop Action new]\nName=New Document\n");
    writeEntry(system, "gedit.desktop", "[Desktop Entry]\nName=Text Editor\n");
    writeEntry(user, "gedit.desktop", "[Desktop Entry]\nName=My Editor\n");
    // The order of the folders is their precedence: gedit.desktop is in both, and the user's copy
    // has to win.
    DesktopEntries entries({user, system});

    struct Case {
        DesktopWindow window;
        std::optional<QString> name;
    };
    const Case cases[] = {
        {{1, 10, "xterm", "XTerm"}, "XTerm"},            // by the entry's window class, not "Xterm"
        {{2, 11, "writer-app", "Writer-app"}, "Writer"},  // the main group's name, not an action's
        {{3, 12, "gedit", "Gedit"}, "My Editor"},         // by file name; the user's entry first
        {{4, 13, "fixture", "Fixture"}, "Fixture"},       // no entry: the window class
        {{5, 14, "tolvane", "Tolvane"}, std::nullopt},    // never Tolvane itself
    };
    for (const Case& row : cases) EXPECT_EQ(applicationName(row.window, entries), row.name) << row.window.className.toStdString();

    QProcess command;
    command.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(command.waitForStarted());
    EXPECT_EQ(callerApplicationName(command.processId(), {{1, getpid(), "xterm", "XTerm"}}, entries), "XTerm");
    // A window of Tolvane found on the way ends the search with no name; it does not fall back to
    // "sleep", as a caller without windows does.
    EXPECT_EQ(callerApplicationName(command.processId(), {{1, getpid(), "tolvane", "Tolvane"}}, entries),
              std::nullopt);
    command.kill();
    command.waitForFinished();
}

} // namespace
} // namespace tolvane
