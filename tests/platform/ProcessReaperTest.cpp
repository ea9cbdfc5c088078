#include "platform/ProcessReaper.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>

#include <gtest/gtest.h>

#include <signal.h>

namespace tolvane {
namespace {

// A child that would run for ten minutes is gone, and so is its QProcess, without the caller waiting
// for either; whatever the caller had connected is no longer called.
TEST(ProcessReaperTest, ARunningChildIsKilledAndItsProcessDeletedOnceReaped) {
    auto* process = new QProcess;
    process->start(QStringLiteral("sleep"), {QStringLiteral("600")});
    ASSERT_TRUE(process->waitForStarted());
    const auto child = static_cast<pid_t>(process->processId());
    bool finishedSeen = false;
    QObject::connect(process, &QProcess::finished, [&finishedSeen] { finishedSeen = true; });
    const QPointer<QProcess> watched(process);

    endProcess(process);
    EXPECT_TRUE(test::waitUntil([&] { return watched.isNull(); }));
    EXPECT_EQ(::kill(child, 0), -1);
    EXPECT_FALSE(finishedSeen);
}

TEST(ProcessReaperTest, AProcessWhoseProgramNeverRanIsDeleted) {
    auto* process = new QProcess;
    process->start(QStringLiteral("/nonexistent/tolvane-test-program"));
    ASSERT_FALSE(process->waitForStarted());
    const QPointer<QProcess> watched(process);

    endProcess(process);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
}

} // namespace
} // namespace tolvane
