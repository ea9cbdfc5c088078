/*
 * Drives ApertiumPipeline from request to answer, with the installed eng-spa programs where the
 * translation matters and with FakeModes scripts where a failure has to be caused. A request is
 * either run to its end by test::run or begun with startTask, which leaves the test free to cancel
 * it, advance the clock or kill a program before waitUntil collects the answer. With a ManualClock
 * the pipeline's time passes only through advance, while the programs themselves run in real time.
 * Many tests end with one more request, because trouble with one must not spoil the next.
 */
#include "platform/ApertiumPipeline.h"
#include "platform/MainThreadTask.h"
#include "platform/ProcessorTime.h"
#include "support/TestSupport.h"

#include "ApertiumFakes.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

using namespace std::chrono_literals;
using namespace tolvane;
using namespace tolvane::apertium;
using namespace tolvane::test;

namespace {

// This process's children running `program`.
QList<qint64> childProcesses(const QString& program) {
    QList<qint64> pids;
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
        QFile status("/proc/" + pid + "/status");
        // A process can end between the listing and this open, and some entries of /proc are not
        // processes at all.
        if (!status.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(status.readAll());
        // The tab and the line break around the number keep parent 123 from matching 1234. The
        // kernel keeps only 15 characters of a name, so apertium-transfer has to be looked up as
        // apertium-transf. The name is matched by its beginning, so a longer name that starts the
        // same way counts too.
        if (text.contains("\nPPid:\t" + QString::number(getpid()) + "\n") &&
            text.startsWith("Name:\t" + program.left(15)))
            pids << pid.toLongLong();
    }
    return pids;
}

// Whether a child running `program` waits asleep. A stage that has just started `sleep` may still
// be loading it, and a look at the pipeline then counts that as work.
bool childAsleep(const QString& program) {
    for (const qint64 pid : childProcesses(program)) {
        QFile stat("/proc/" + QString::number(pid) + "/stat");
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray line = stat.readAll();
        // The line reads like "4242 (sleep) S 1", and the name may itself hold blanks or brackets.
        // Counting from the last closing bracket therefore finds the state, two characters on; S
        // is an interruptible sleep.
        if (line.mid(line.lastIndexOf(')') + 2, 1) == "S") return true;
    }
    return false;
}

// The installed command serves as the reference, so the test holds whatever version of the
// language data is present. One pipeline answers all the texts and must still be running
// afterwards.
TEST(ApertiumPipelineTest, TranslatesAsTheApertiumCommandDoes) {
    ApertiumPipeline pipeline(ApertiumModes(), "eng-spa", Clock::live());
    for (const QString& text : {QString("Hello world"), QString("I have two dogs and a cat."),
                                QString("The first paragraph ends here.\n\nThe second one is short."),
                                QString("A line\nand the next line")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(textOf(test::run(pipeline.translate(text, {}))), apertiumCommand(text));
    }
    EXPECT_TRUE(pipeline.isRunning());
}

TEST(ApertiumPipelineTest, ResultsHaveNoUnknownWordMarksAndKeepLineBreaks) {
    ApertiumPipeline pipeline(ApertiumModes(), "eng-spa", Clock::live());
    // Apertium marks a word it doesn't know with an asterisk; here the made-up word must come back
    // bare, and the blanks around the text must be gone.
    EXPECT_EQ(textOf(test::run(pipeline.translate("  Hello xyzzyq world  ", {}))), "Hola xyzzyq Mundo");
    const QString paragraphs = textOf(test::run(pipeline.translate("The dog.\n\nThe cat.\nThe house.", {})));
    // The input has three line breaks, two between the paragraphs and one between the lines, and
    // the answer must have the same number.
    EXPECT_EQ(paragraphs.count('\n'), 3) << paragraphs.toStdString();
    EXPECT_TRUE(paragraphs.contains("\n\n")) << paragraphs.toStdString();
}

// One pipeline takes all the bad inputs, and a control sentence follows each of them. If an input
// produced one reply too many or too few, the control would get the wrong answer.
TEST(ApertiumPipelineTest, BadInputGivesATranslationAndNeverLeaksIntoTheNextAnswer) {
    ApertiumPipeline pipeline(ApertiumModes(), "eng-spa", Clock::live());
    const QString control = "The house is big.";
    const QString expected = textOf(test::run(pipeline.translate(control, {})));
    ASSERT_FALSE(expected.isEmpty());

    struct Case {
        QString text;
        QString mustContain;
    };
    // The first two rows use signs that have a meaning in Apertium's stream format. A NUL inside
    // the text could end the request early and split it in two, and a lone surrogate such as
    // 0xDC00 has no valid UTF-8 form.
    const Case cases[] = {
        {"dogs [ ] ^ $ / \\ @ * < > { } ~ # dogs", "[ ] ^ $ / \\ @ * < > { } ~ #"},
        {"^dog<n><pl>$ [[word blank]] {unclosed", "<n><pl>$ [["},
        {QString("dogs") + QChar(0) + "cats", "perros"},
        {QString::fromUtf8("I like 😀 and 🇪🇸"), QString::fromUtf8("😀")},
        {QString::fromUtf8("日本語のテキスト"), QString::fromUtf8("日本語のテキスト")},
        {QString::fromUtf8("مرحبا بالعالم and dogs"), QString::fromUtf8("مرحبا")},
        {QString("dogs ") + QChar(0xDC00) + " cats", "perros"},
        {" \n\t \n ", ""},
        {"", ""},
    };
    for (const auto& [text, mustContain] : cases) {
        SCOPED_TRACE(text.toStdString());
        const auto response = test::run(pipeline.translate(text, {}));
        ASSERT_TRUE(std::holds_alternative<QString>(response)) << textOf(response).toStdString();
        const QString result = std::get<QString>(response);
        // Every string contains the empty one, so for the two blank rows this check passes
        // whatever comes back; the other checks carry them.
        EXPECT_TRUE(result.contains(mustContain)) << result.toStdString();
        EXPECT_EQ(result, result.trimmed());
        EXPECT_FALSE(result.contains(QChar(0)));
        EXPECT_EQ(textOf(test::run(pipeline.translate(control, {}))), expected);
    }
}

// A megabyte is far more than a pipe holds, so output has to be read while input is still being
// written, or the programs may block on each other.
TEST(ApertiumPipelineTest, AMegabyteOfTextIsTranslated) {
    ApertiumPipeline pipeline(ApertiumModes(), "eng-spa", Clock::live());
    QString text;
    while (text.size() < 1024 * 1024)
        text += "The children play in the garden while the dog sleeps.\n";
    const auto response = test::run(pipeline.translate(text, {}));
    ASSERT_TRUE(std::holds_alternative<QString>(response)) << textOf(response).toStdString();
    // The loop adds lines of 54 characters until it has 1,048,576, which makes 19,419 lines. The
    // bound is loose and catches an answer that was cut short.
    EXPECT_GT(std::get<QString>(response).count('\n'), 10000);
    EXPECT_EQ(textOf(test::run(pipeline.translate("Hello world", {}))), apertiumCommand("Hello world"));
}

TEST(ApertiumPipelineTest, TwoRequestsAtOnceAreBothAnsweredInOrder) {
    ApertiumPipeline pipeline(ApertiumModes(), "eng-spa", Clock::live());
    QStringList answers;
    for (const QString& text : {QString("The dog sleeps."), QString("The cat eats.")}) {
        // The text is captured by value, because the loop variable is gone before the answer
        // arrives. Answers are appended as they come in, so the list also records their order.
        startTask([&, text](CancellationToken token) -> QCoro::Task<> {
            answers << textOf(co_await pipeline.translate(text, token));
        });
    }
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (QStringList{apertiumCommand("The dog sleeps."), apertiumCommand("The cat eats.")}));
}

// Warming up runs a text of its own through the programs; requests that come while it starts them
// or waits for that text's answer must each get their own answer, never the warm-up's.
TEST(ApertiumPipelineTest, RequestsMadeWhileWarmingUpGetTheirOwnAnswers) {
    ApertiumPipeline pipeline(ApertiumModes(), "eng-spa", Clock::live());
    pipeline.warmUp();
    QStringList answers;
    const auto ask = [&](const QString& text) {
        startTask([&, text](CancellationToken token) -> QCoro::Task<> {
            answers << textOf(co_await pipeline.translate(text, token));
        });
    };
    ask("The dog sleeps.");
    // The first question follows warmUp directly and this wait puts the second after the programs
    // have started, so the two meet the warm-up at different points.
    ASSERT_TRUE(waitUntil([&] { return pipeline.isRunning(); }));
    ask("The cat eats.");
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (QStringList{apertiumCommand("The dog sleeps."), apertiumCommand("The cat eats.")}));
}

TEST(ApertiumPipelineTest, ACancelledRequestEndsAtOnceAndTheNextGetsItsOwnAnswer) {
    ApertiumPipeline pipeline(ApertiumModes(), "eng-spa", Clock::live());
    // The programs are started beforehand, so the next request can go straight into them instead
    // of waiting for a start.
    ASSERT_FALSE(textOf(test::run(pipeline.translate("warm up", {}))).isEmpty());

    std::optional<TranslationResponse> inPipeline, queued;
    TaskHandle first = startTask([&](CancellationToken token) -> QCoro::Task<> {
        inPipeline = co_await pipeline.translate("The big dog sleeps in the house.", token);
    });
    TaskHandle second = startTask([&](CancellationToken token) -> QCoro::Task<> {
        queued = co_await pipeline.translate("The small cat sleeps.", token);
    });
    // Lets both requests get under way before the cancel, one in the programs and one behind it.
    test::drainEvents();
    first.cancel();
    second.cancel();
    ASSERT_TRUE(waitUntil([&] { return inPipeline && queued; }));
    // On a busy machine Apertium may answer a short sentence before the cancel comes; then the
    // answer must be the request's own.
    const auto cancelledOrOwn = [](const TranslationResponse& response, const QString& text) {
        return isCancellation(response) || textOf(response) == apertiumCommand(text);
    };
    EXPECT_TRUE(cancelledOrOwn(*inPipeline, "The big dog sleeps in the house."));
    EXPECT_TRUE(cancelledOrOwn(*queued, "The small cat sleeps."));
    // The programs may still produce the cancelled sentence's translation; it must not be handed
    // out as the answer to this one.
    EXPECT_EQ(textOf(test::run(pipeline.translate("Hello world", {}))), apertiumCommand("Hello world"));
}

TEST(ApertiumPipelineTest, AnIdlePipelineStopsAfterTenMinutes) {
    ManualClock clock;
    ApertiumPipeline pipeline(ApertiumModes(), "eng-spa", clock);
    EXPECT_FALSE(pipeline.isRunning());
    ASSERT_FALSE(textOf(test::run(pipeline.translate("Hello", {}))).startsWith("error"));
    EXPECT_TRUE(pipeline.isRunning());
    // Each request starts the ten minutes anew. After the second request at minute 9, minute 18 is
    // only 9 minutes of idleness and the pipeline still runs; minute 19 makes it 10 and it stops.
    // The last request then has to start it again.
    clock.advance(9min);
    ASSERT_FALSE(textOf(test::run(pipeline.translate("Hello", {}))).startsWith("error"));
    clock.advance(9min);
    EXPECT_TRUE(pipeline.isRunning());
    clock.advance(1min);
    EXPECT_FALSE(pipeline.isRunning());
    EXPECT_EQ(textOf(test::run(pipeline.translate("Hello world", {}))), apertiumCommand("Hello world"));
}

TEST(ApertiumPipelineTest, APipelineThatDiesFailsItsRequestAndIsRestarted) {
    FakeModes fake;
    ApertiumPipeline pipeline(fake.modes(), "eng-spa", Clock::live());
    EXPECT_EQ(textOf(test::run(pipeline.translate("hello", {}))), "hello");
    // The fake exits without a reply when it reads this text. No call is needed to recover: the
    // next request starts the programs by itself.
    EXPECT_EQ(engineCodeOf(test::run(pipeline.translate("please die", {}))),
              qint64(EngineError::pipelineDied));
    EXPECT_FALSE(pipeline.isRunning());
    EXPECT_EQ(textOf(test::run(pipeline.translate("hello again", {}))), "hello again");
}

// The real pipeline, one of its programs killed while it works on a long request.
TEST(ApertiumPipelineTest, AKilledProgramFailsTheRequestInItAndTheNextOneSucceeds) {
    // The clock is never advanced, so the error must come from the death of the program and not
    // from a stall limit.
    ManualClock clock;
    ApertiumPipeline pipeline(ApertiumModes(), "eng-spa", clock);
    QString text;
    // Half a megabyte keeps the programs busy long enough for the kill to arrive before the answer
    // does.
    while (text.size() < 512 * 1024)
        text += "The children play in the garden while the dog sleeps. ";
    std::optional<TranslationResponse> killed;
    startTask(
        [&](CancellationToken token) -> QCoro::Task<> { killed = co_await pipeline.translate(text, token); });
    ASSERT_TRUE(waitUntil([&] { return clock.pendingTimers() > 0; })); // the request went in
    const QList<qint64> transfer = childProcesses("apertium-transfer");
    // The list must not be empty when its first entry is taken for the kill.
    ASSERT_FALSE(transfer.isEmpty());
    ::kill(pid_t(transfer.first()), SIGKILL);
    ASSERT_TRUE(waitUntil([&] { return killed.has_value(); }));
    EXPECT_EQ(engineCodeOf(*killed), qint64(EngineError::pipelineDied));
    EXPECT_EQ(textOf(test::run(pipeline.translate("Hello world", {}))), apertiumCommand("Hello world"));
}

// A program that sleeps uses no processor time: its request fails after one stall limit, or two
// when the first look still saw it reading the request, whether it sleeps at start or on a request.
TEST(ApertiumPipelineTest, AStalledPipelineFailsItsRequestWithinTwoStallLimits) {
    struct Case {
        const char* name;
        std::optional<FakeModes::Start> start;
        QString request;
    };
    const Case cases[] = {
        {"stalls on a request", std::nullopt, "stall now"},
        {"hangs at start", FakeModes::Start::hung, "hello"},
    };
    for (const auto& [name, start, request] : cases) {
        SCOPED_TRACE(name);
        FakeModes fake(start ? QStringList{} : QStringList{"eng-spa"});
        if (start) fake.addSlowStartFake("eng-spa", *start);
        ManualClock clock;
        ApertiumPipeline pipeline(fake.modes(), "eng-spa", clock);
        std::optional<TranslationResponse> stalled;
        startTask([&](CancellationToken token) -> QCoro::Task<> {
            stalled = co_await pipeline.translate(request, token);
        });
        // A pending timer shows that the request is being watched, and the sleeping child that no
        // more work will be seen. Advancing the clock earlier could let the start of sleep count
        // as progress.
        ASSERT_TRUE(
            waitUntil([&] { return clock.pendingTimers() > 0 && childAsleep("sleep"); }));
        // One millisecond short of the first limit nothing may have failed yet. The next step
        // brings the total to exactly two limits, by which time the request must have failed.
        clock.advance(ApertiumPipeline::kStallLimit - 1ms);
        drainEvents();
        EXPECT_FALSE(stalled);
        clock.advance(1ms + ApertiumPipeline::kStallLimit);
        ASSERT_TRUE(waitUntil([&] { return stalled.has_value(); }));
        EXPECT_EQ(engineCodeOf(*stalled), qint64(EngineError::timedOut)) << textOf(*stalled).toStdString();
        EXPECT_FALSE(pipeline.isRunning());
        // The next row waits for a sleeping child of its own, and one left over from this row
        // would end that wait too early.
        EXPECT_TRUE(waitUntil([&] { return childProcesses("sleep").isEmpty(); }));
    }
}

TEST(ApertiumPipelineTest, AStalledRequestDoesNotStopTheNextOne) {
    FakeModes fake;
    ManualClock clock;
    ApertiumPipeline pipeline(fake.modes(), "eng-spa", clock);
    std::optional<TranslationResponse> stalled;
    startTask([&](CancellationToken token) -> QCoro::Task<> {
        stalled = co_await pipeline.translate("stall now", token);
    });
    ASSERT_TRUE(waitUntil([&] { return clock.pendingTimers() > 0 && childAsleep("sleep"); }));
    // The limits pass one at a time with events handled in between, so a timer set again after the
    // first look gets its turn.
    for (int look = 0; look < 2; ++look) {
        clock.advance(ApertiumPipeline::kStallLimit);
        drainEvents();
    }
    ASSERT_TRUE(waitUntil([&] { return stalled.has_value(); }));
    EXPECT_EQ(textOf(test::run(pipeline.translate("hello", {}))), "hello");
}

// A machine whose every core is busy starts the pair's programs slowly, however long that takes
// by the clock; while they keep working, their first request waits for them.
TEST(ApertiumPipelineTest, AStartThatKeepsWorkingIsWaitedForPastManyStallLimits) {
    FakeModes fake(QStringList{});
    fake.addSlowStartFake("eng-spa", FakeModes::Start::working);
    ManualClock clock;
    ApertiumPipeline pipeline(fake.modes(), "eng-spa", clock);
    std::optional<TranslationResponse> answer;
    startTask([&](CancellationToken token) -> QCoro::Task<> {
        answer = co_await pipeline.translate("hello", token);
    });
    ASSERT_TRUE(waitUntil([&] { return clock.pendingTimers() > 0; })); // the programs are starting
    const QList<qint64> stage = childProcesses(FakeModes::kSlowStartProgram);
    // The loop below follows this one process by its id, so there must be exactly one to follow.
    ASSERT_EQ(stage.size(), 1);
    // Six limits pass, three times what a sleeping program is given. Before each of them the test
    // waits until the process has measurably used more processor time, because a look that found
    // no new work could rightly end the request.
    for (int look = 0; look < 6; ++look) {
        const Duration before = processorTimeOf(stage.first());
        ASSERT_TRUE(waitUntil([&] { return processorTimeOf(stage.first()) > before; }));
        clock.advance(ApertiumPipeline::kStallLimit);
        drainEvents();
        // The message is built only when the assertion fails, and then the answer holds a value,
        // so dereferencing it is valid.
        ASSERT_FALSE(answer) << textOf(*answer).toStdString();
    }
    // The script leaves its loop and becomes the echo script, which then answers the request that
    // has waited all along.
    fake.finishStart();
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(textOf(*answer), "hello");
}

TEST(ApertiumPipelineTest, ClosingThePipelineEndsEveryRequestAndLeavesNoProgramRunning) {
    FakeModes fake;
    // Held by pointer so that the test can destroy the pipeline while requests are still open.
    auto pipeline = std::make_unique<ApertiumPipeline>(fake.modes(), "eng-spa", Clock::live());
    QList<TranslationResponse> answers;
    for (const QString& text : {QString("stall"), QString("queued")}) {
        startTask([&, text](CancellationToken token) -> QCoro::Task<> {
            answers << co_await pipeline->translate(text, token);
        });
    }
    // Both tasks must also have made their call through the pointer by now, since it is null after
    // the reset.
    tolvane::test::drainEvents(); // the first request is starting its programs or in them, the second waits
    pipeline.reset();
    // The tasks outlive the pipeline, and each must still be given an error instead of waiting for
    // ever. The first fake sleeps on its request, so no real answer can come for either.
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 2; }));
    for (const auto& answer : answers)
        EXPECT_EQ(engineCodeOf(answer), qint64(EngineError::pipelineDied)) << textOf(answer).toStdString();
    EXPECT_TRUE(waitUntil([&] { return fake.runningFakes() == 0; }));
}

TEST(ApertiumPipelineTest, APipelineThatAnswersTwiceIsRestartedBeforeTheNextRequest) {
    FakeModes fake;
    ApertiumPipeline pipeline(fake.modes(), "eng-spa", Clock::live());
    // The answer itself is not checked. What matters is the surplus reply, which would be taken
    // for the answer to the next request if the same programs were kept.
    test::run(pipeline.translate("twice", {}));
    EXPECT_FALSE(pipeline.isRunning());
    EXPECT_EQ(textOf(test::run(pipeline.translate("once", {}))), "once");
}

// The greeting comes out before any reply and without a NUL of its own, so it would appear in
// front of "hello" if the pipeline did not drop it. The second request shows that nothing of it is
// left for later either.
TEST(ApertiumPipelineTest, WhatAProgramSaysAtStartUpNeverBecomesAnAnswer) {
    FakeModes fake(QStringList{});
    fake.addGreetingFake("eng-spa");
    ApertiumPipeline pipeline(fake.modes(), "eng-spa", Clock::live());
    EXPECT_EQ(textOf(test::run(pipeline.translate("hello", {}))), "hello");
    EXPECT_EQ(textOf(test::run(pipeline.translate("again", {}))), "again");
}

TEST(ApertiumPipelineTest, AnAnswerThatNeverEndsIsCutOffLongBeforeTheTimeout) {
    FakeModes fake;
    ManualClock clock; // the timeout never comes
    ApertiumPipeline pipeline(fake.modes(), "eng-spa", clock);
    // The fake prints lines without end and never a NUL, so the reply has no end to wait for. With
    // the clock standing still, only the output itself can give the pipeline a reason to stop.
    EXPECT_EQ(engineCodeOf(test::run(pipeline.translate("flood", {}))),
              qint64(EngineError::pipelineMisbehaved));
    EXPECT_FALSE(pipeline.isRunning());
    EXPECT_EQ(textOf(test::run(pipeline.translate("hello", {}))), "hello");
}

TEST(ApertiumPipelineTest, ANewRequestDoesNotWaitOutAnAbandonedOne) {
    FakeModes fake;
    ManualClock clock;
    ApertiumPipeline pipeline(fake.modes(), "eng-spa", clock);
    // With the programs already running, the slow request can reach the script rather than be
    // cancelled during a start.
    ASSERT_EQ(textOf(test::run(pipeline.translate("warm", {}))), "warm");

    std::optional<TranslationResponse> slow;
    TaskHandle abandoned = startTask(
        [&](CancellationToken token) -> QCoro::Task<> { slow = co_await pipeline.translate("slow", token); });
    // Gives the request a chance to go in before it is abandoned. The script's 30 seconds are real
    // time, which the manual clock can't shorten.
    drainEvents();
    abandoned.cancel();
    ASSERT_TRUE(waitUntil([&] { return slow.has_value(); }));
    EXPECT_TRUE(isCancellation(*slow));
    // The slow answer is 30 s away; the pipeline starts afresh rather than wait for it.
    EXPECT_EQ(textOf(test::run(pipeline.translate("next", {}))), "next");
}

// The broken stage exists and is executable, but its interpreter is missing, so it fails only when
// it is run. The stage before it can start normally and must not be left behind.
TEST(ApertiumPipelineTest, AProgramThatCannotRunFailsTheRequest) {
    FakeModes fake;
    QFile broken(fake.path() + "/broken-stage");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("#!/nonexistent/interpreter\n");
    broken.close();
    broken.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Opening for writing empties the mode file that FakeModes made, so the two-stage line
    // replaces the old one.
    QFile mode(fake.path() + "/eng-spa.mode");
    ASSERT_TRUE(mode.open(QIODevice::WriteOnly));
    mode.write("'" + fake.path().toUtf8() + "/fake-stage' | '" + fake.path().toUtf8() + "/broken-stage'\n");
    // Closing writes the line out, which has to happen before the pipeline reads the mode.
    mode.close();

    ApertiumPipeline pipeline(fake.modes(), "eng-spa", Clock::live());
    const qint64 code = engineCodeOf(test::run(pipeline.translate("hello", {})));
    // Either code will do, since the failure may show as a start that did not succeed or as
    // programs that ended.
    EXPECT_TRUE(code == qint64(EngineError::pipelineDied) || code == qint64(EngineError::pipelineUnavailable))
        << code;
    EXPECT_FALSE(pipeline.isRunning());
    EXPECT_TRUE(waitUntil([&] { return fake.runningFakes() == 0; }));
}

// A pipeline can be constructed for any name; the error comes with the first request. One row
// begins with an installed mode and goes on with shell text, so the whole name has to be checked.
TEST(ApertiumPipelineTest, AModeThatIsNotInstalledCannotStart) {
    for (const QString& mode :
         {QString("eng-jpn"), QString("../../x"), QString("eng-spa;rm -rf"), QString()}) {
        SCOPED_TRACE(mode.toStdString());
        ApertiumPipeline pipeline(ApertiumModes(), mode, Clock::live());
        EXPECT_EQ(engineCodeOf(test::run(pipeline.translate("Hello", {}))),
                  qint64(EngineError::pipelineUnavailable));
        EXPECT_FALSE(pipeline.isRunning());
    }
}

} // namespace
