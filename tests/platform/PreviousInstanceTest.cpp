/*
 * Covers how a newly started program waits for the instance it replaces. The process identifier
 * comes from the command line, a wait loop asks a predicate whether that process still runs, and a
 * time limit bounds the wait. The predicate is passed in here, so the loop is tested without real
 * processes, while isRunningInstance is tried on real ones: this process, another program and a
 * forked copy.
 */
#include "platform/PreviousInstance.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tolvane {
namespace {

using namespace std::chrono_literals;

TEST(PreviousInstanceTest, OnlyAWellFormedProcessIdentifierIsNamed) {
    // The argument must be a whole decimal number that fits 32 bits, so 2147483647 passes and
    // 2147483648 does not. A sign is accepted, and -7 is parsed as it stands; when the option is
    // repeated, the first one counts.
    const struct {
        QStringList arguments;
        std::optional<qint32> pid;
    } cases[] = {
        {{"tolvane"}, std::nullopt},
        {{"tolvane", "--tolvane-reopened-after"}, std::nullopt},
        {{"tolvane", "--tolvane-reopened-after", "4242"}, 4242},
        {{"tolvane", "--tolvane-reopened-after", "+4242"}, 4242},
        {{"tolvane", "--tolvane-reopened-after", "-7"}, -7},
        {{"tolvane", "--tolvane-reopened-after", "2147483647"}, 2147483647},
        {{"tolvane", "--tolvane-reopened-after", "2147483648"}, std::nullopt},
        {{"tolvane", "--tolvane-reopened-after", "42x"}, std::nullopt},
        {{"tolvane", "--tolvane-reopened-after", " 42"}, std::nullopt},
        {{"tolvane", "--tolvane-reopened-after", "0x2a"}, std::nullopt},
        {{"tolvane", "--tolvane-reopened-after", "+"}, std::nullopt},
        {{"tolvane", "--tolvane-reopened-after", "٤٢"}, std::nullopt},
        {{"tolvane", "--tolvane-reopened-after", "1", "--tolvane-reopened-after", "2"}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreviousInstance::namedProcess(c.arguments), c.pid) << c.arguments.join(' ').toStdString();
}

TEST(PreviousInstanceTest, WaitsOnlyWhileTheNamedProcessRuns) {
    QList<qint32> looked;
    int runsLeft = 3;
    PreviousInstance::waitForPreviousInstance({"tolvane", "--tolvane-reopened-after", "4242"}, 5s,
                                              [&](qint32 pid) {
                                                  looked << pid;
                                                  // Answers true for 3, 2 and 1 and false at 0, so the
                                                  // process is looked at four times, and the look that
                                                  // finds it gone ends the wait.
                                                  return runsLeft-- > 0;
                                              });
    EXPECT_EQ(looked, QList<qint32>({4242, 4242, 4242, 4242}));

    looked.clear();
    PreviousInstance::waitForPreviousInstance({"tolvane"}, 5s, [&](qint32 pid) {
        looked << pid;
        return true;
    });
    EXPECT_TRUE(looked.isEmpty()) << "nothing named, nothing waited for";

    // A process that never ends delays the start only up to the limit.
    PreviousInstance::waitForPreviousInstance({"tolvane", "--tolvane-reopened-after", "4242"}, 0ms,
                                              [](qint32) { return true; });
}

TEST(PreviousInstanceTest, OnlyARunningCopyOfThisProgramCounts) {
    EXPECT_FALSE(PreviousInstance::isRunningInstance(getpid())) << "never waits for itself";
    EXPECT_FALSE(PreviousInstance::isRunningInstance(0));
    EXPECT_FALSE(PreviousInstance::isRunningInstance(-1));
    EXPECT_FALSE(PreviousInstance::isRunningInstance(1)) << "another user's, another program";

    QProcess other;
    other.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(other.waitForStarted());
    EXPECT_FALSE(PreviousInstance::isRunningInstance(static_cast<qint32>(other.processId())))
        << "a process identifier now held by another program";
    other.kill();
    other.waitForFinished();

    // A fork runs the same program under a new identifier, which is just what has to be
    // recognised.
    const pid_t copy = fork();
    ASSERT_GE(copy, 0);
    if (copy == 0) {
        pause();
        // _exit leaves without running the exit handlers and static destructors the child
        // inherited from the test program.
        _exit(0);
    }
    EXPECT_TRUE(PreviousInstance::isRunningInstance(copy));
    kill(copy, SIGKILL);
    // Until it is reaped it is a zombie, which has ended too.
    EXPECT_TRUE([&] {
        // SIGKILL takes effect a little later, so this polls up to 200 times, 10 ms apart, for
        // about 2 seconds.
        for (int i = 0; i < 200; ++i) {
            if (!PreviousInstance::isRunningInstance(copy)) return true;
            usleep(10000);
        }
        return false;
    }());
    // Reaping comes only after the zombie check above, because it removes the process entry that
    // check needs.
    waitpid(copy, nullptr, 0);
    EXPECT_FALSE(PreviousInstance::isRunningInstance(copy));
}

} // namespace
} // namespace tolvane
