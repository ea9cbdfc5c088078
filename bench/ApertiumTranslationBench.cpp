/*
 * Measures English to Spanish translation with Apertium along three routes: TranslationEngine,
 * which keeps its programs running, a bare pipeline of the same mode's programs, and the apertium
 * command started anew for each text. The request benchmarks time each call with their own
 * QElapsedTimer, gather milliseconds in vectors and publish percentiles as counters, so one
 * framework iteration holds many samples. The long-text benchmarks leave the timing to the
 * framework and report throughput instead. Coroutines are driven to their end with QCoro::waitFor,
 * and the eng-spa mode has to be installed for the figures to mean anything.
 */
#include "platform/ApertiumStream.h"
#include "platform/ApertiumTranslationEngine.h"

#include "Percentile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <memory>

using namespace tolvane;
using bench::percentile;

namespace {

// The same 200 short sentences for both ways of translating.
QStringList shortSentences() {
    // Five subjects, eight verbs and five objects give 5 × 8 × 5 = 200 sentences. The object
    // changes fastest: "The dog reads a book." is followed by "The dog reads the red car."
    const QStringList subjects{"The dog", "My sister", "The old teacher", "Our neighbours",
                               "The small child"};
    const QStringList verbs{"reads", "buys", "finds", "wants", "sees", "likes", "writes", "opens"};
    const QStringList objects{"a book.", "the red car.", "a letter from home.", "the new house.",
                              "some bread."};
    QStringList sentences;
    for (const QString& subject : subjects)
        for (const QString& verb : verbs)
            for (const QString& object : objects)
                sentences << subject + ' ' + verb + ' ' + object;
    // Cuts nothing off with the lists as they are; it holds the count at 200 if one of them grows.
    return sentences.mid(0, 200);
}

// The short sentences lengthened to thirteen words each.
QStringList thirteenWordSentences() {
    // The shortest sentence has five words and takes eight of these nine. A sentence of fewer than
    // four words would run past the end of the list.
    const QStringList filler{"and", "then", "it", "walks", "slowly", "to", "the", "old", "town"};
    QStringList sentences;
    for (QString sentence : shortSentences()) {
        // The full stop goes before the filler is added and comes back at the end: "The dog reads
        // a book." becomes "The dog reads a book and then it walks slowly to the old."
        sentence.chop(1);
        // Words are counted as spaces plus one, which holds because the parts are joined by single
        // spaces.
        for (int words = int(sentence.count(' ')) + 1, next = 0; words < 13; ++words)
            sentence += ' ' + filler[next++];
        sentences << sentence + '.';
    }
    return sentences;
}

// About 100 KB of prose in paragraphs.
QString longText() {
    QString text;
    const QStringList sentences = shortSentences();
    // The sentences are plain ASCII, so a length of 102400 characters is as many UTF-8 bytes; the
    // text ends with the first sentence that reaches it. The list starts over after 200 sentences,
    // and every eighth sentence closes a paragraph.
    for (int i = 0; text.size() < 100 * 1024; ++i)
        text += sentences[i % sentences.size()] + (i % 8 == 7 ? "\n\n" : " ");
    return text;
}

// Installs nothing: the first function returns no set of packages and the second returns no error.
// This keeps package work out of the measured times.
PackageInstaller silentInstaller() {
    return {[](QStringList, CancellationToken) -> QCoro::Task<std::optional<QSet<QString>>> { co_return std::nullopt; },
            [](QString, CancellationToken, PreparationReporter) -> QCoro::Task<std::optional<TranslationError>> {
                co_return std::nullopt;
            }};
}

// The full price of one command, from starting its processes to reading the result. The -u option
// leaves out the marks Apertium puts on unknown words.
QString coldCommand(const QString& text) {
    QProcess process;
    process.start("apertium", {"-u", "eng-spa"});
    process.write(text.toUtf8());
    // The command reads to the end of its input; with the channel left open it would wait for
    // more, and the wait below, which has no time limit, would not return.
    process.closeWriteChannel();
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The resident memory of this process's children: the pipeline's programs.
double childrenResidentMegabytes() {
    // Only direct children are counted. Resident memory includes pages shared between processes,
    // so the sum can exceed what the programs really occupy together.
    double kilobytes = 0;
    const QString parent = QString::number(getpid());
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
        QFile status("/proc/" + pid + "/status");
        // Skips the entries of /proc that are not processes and have no such file, as well as a
        // process that ended after the listing.
        if (!status.open(QIODevice::ReadOnly)) continue;
        const QList<QByteArray> lines = status.readAll().split('\n');
        // Both values are collected over the whole file and combined afterwards, so the order of
        // its lines does not matter.
        bool child = false;
        double resident = 0;
        for (const QByteArray& line : lines) {
            if (line.startsWith("PPid:")) child = line.mid(5).trimmed() == parent.toLatin1();
            // From "VmRSS:     5124 kB" this takes 5124. A process without such a line counts as
            // 0.
            if (line.startsWith("VmRSS:")) resident = line.mid(6).trimmed().split(' ').first().toDouble();
        }
        if (child) kilobytes += resident;
    }
    return kilobytes / 1024.0;
}

// Needs at least one sample. first_ms is the earliest sample, not the smallest, so the samples
// have to arrive in the order they were measured.
void report(benchmark::State& state, const std::vector<double>& milliseconds) {
    state.counters["first_ms"] = milliseconds.front();
    state.counters["median_ms"] = percentile(milliseconds, 0.5);
    state.counters["p95_ms"] = percentile(milliseconds, 0.95);
}

// A fresh engine: the first request starts the pipeline, the rest find it warm.
void warmSessionShortSentences(benchmark::State& state) {
    const QStringList sentences = shortSentences();
    for (auto _ : state) {
        TranslationEngine engine(Clock::live(), apertium::ApertiumModes(), silentInstaller());
        // One session serves all 200 sentences, so only the first of them can include the loading
        // of the programs.
        auto session = engine.makeSession("en", "es");
        std::vector<double> milliseconds;
        for (const QString& sentence : sentences) {
            QElapsedTimer timer;
            timer.start();
            const auto response = QCoro::waitFor(session->translate(sentence, {}));
            milliseconds.push_back(timer.nsecsElapsed() / 1e6);
            // A translation comes back as a QString; any other alternative marks the run as
            // failed, though the remaining sentences are still sent.
            if (!std::holds_alternative<QString>(response)) state.SkipWithError("translation failed");
        }
        report(state, milliseconds);
        // Read while the engine is still in scope, since its programs are the children being
        // counted.
        state.counters["pipeline_MB"] = childrenResidentMegabytes();
    }
}
// The first request of a fresh engine, which starts the pipeline, against one cold command; in
// turns, so that both see the same load.
void firstRequestAgainstColdCommand(benchmark::State& state) {
    std::vector<double> first, cold;
    for (auto _ : state) {
        for (int round = 0; round < 10; ++round) {
            // A new engine in each round makes each of the ten first requests pay for the start.
            // It is built before the timer starts, so its construction is not counted.
            TranslationEngine engine(Clock::live(), apertium::ApertiumModes(), silentInstaller());
            QElapsedTimer timer;
            timer.start();
            // The temporary session lives until the end of the full expression, which is after
            // waitFor has returned.
            QCoro::waitFor(engine.makeSession("en", "es")->translate("The dog reads a book.", {}));
            first.push_back(timer.nsecsElapsed() / 1e6);
            timer.restart();
            benchmark::DoNotOptimize(coldCommand("The dog reads a book."));
            cold.push_back(timer.nsecsElapsed() / 1e6);
        }
    }
    state.counters["first_median_ms"] = percentile(first, 0.5);
    state.counters["cold_median_ms"] = percentile(cold, 0.5);
}
// Real time is used because the work happens in child processes, whose processor time the
// benchmark's own would miss. One iteration is enough, as the ten rounds run inside it.
BENCHMARK(firstRequestAgainstColdCommand)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK(warmSessionShortSentences)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The mode's own null-flush pipeline, written and read directly: what a session costs at the least.
class RawPipeline {
public:
    // `stages` must not be empty, as the first process takes the input and the last gives the
    // output. All processes are created and linked before any is started, because QProcess applies
    // an output redirection only at the start.
    explicit RawPipeline(const QList<apertium::PipelineStage>& stages) {
        for (const apertium::PipelineStage& stage : stages) {
            auto process = std::make_unique<QProcess>();
            process->setProgram(stage.program);
            process->setArguments(stage.arguments);
            process->setStandardErrorFile(QProcess::nullDevice());
            if (!m_processes.empty()) m_processes.back()->setStandardOutputProcess(process.get());
            m_processes.push_back(std::move(process));
        }
        for (const auto& process : m_processes)
            process->start();
        // An empty text goes through all stages and its null comes back only once each has loaded,
        // so later requests do not include the loading.
        ask(QString()); // loaded
    }
    // The stages would go on waiting for input, so they are killed, and each is waited for before
    // its QProcess is deleted.
    ~RawPipeline() {
        for (const auto& process : m_processes) {
            process->kill();
            process->waitForFinished();
        }
    }

    // One request at a time: the null ends a text, and the answer is read up to the null that
    // comes back. Whatever follows that null is dropped, so a second text must not be sent before
    // the first is answered.
    QString ask(const QString& text) {
        m_processes.front()->write(apertium::toStream(text));
        // The length is needed: without it the text would be taken as a C string, which ends at
        // the null, and nothing would be sent.
        m_processes.front()->write("\0", 1);
        m_processes.front()->waitForBytesWritten(10000);
        QByteArray answer;
        // Looks for the null before waiting, as an answer that arrived whole is followed by no
        // more data and another wait would last the full ten seconds. That limit applies to each
        // wait, not to the whole answer.
        while (!answer.contains('\0') && m_processes.back()->waitForReadyRead(10000))
            answer += m_processes.back()->readAllStandardOutput();
        return apertium::fromStream(answer.left(answer.indexOf('\0'))).trimmed();
    }

private:
    // Held by pointer because a QProcess can be neither copied nor moved, and each one knows its
    // successor by address, which must not change while the vector grows.
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

// The same sentences through the mode's own null-flush pipeline, written and read directly: what
// a session costs at the least.
void rawPipelineShortSentences(benchmark::State& state) {
    const QStringList sentences = shortSentences();
    const auto stages = QCoro::waitFor(apertium::ApertiumModes().pipeline("eng-spa"));
    if (!stages) {
        state.SkipWithError("no eng-spa pipeline");
        return;
    }
    for (auto _ : state) {
        // The constructor has already loaded the programs, so first_ms here is a warm request,
        // unlike first_ms of warmSessionShortSentences.
        RawPipeline pipeline(*stages);
        const auto ask = [&](const QString& text) { return pipeline.ask(text); };
        std::vector<double> milliseconds;
        for (const QString& sentence : sentences) {
            QElapsedTimer timer;
            timer.start();
            benchmark::DoNotOptimize(ask(sentence));
            milliseconds.push_back(timer.nsecsElapsed() / 1e6);
        }
        report(state, milliseconds);
    }
}
BENCHMARK(rawPipelineShortSentences)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// A view's request (the availability check, then the session) against the same sentence written to
// and read from the raw pipeline, alternating sentence by sentence so both see the same load.
void viewRequestAgainstRawPipeline(benchmark::State& state) {
    const QStringList sentences = thirteenWordSentences();
    const auto stages = QCoro::waitFor(apertium::ApertiumModes().pipeline("eng-spa"));
    if (!stages) {
        state.SkipWithError("no eng-spa pipeline");
        return;
    }
    for (auto _ : state) {
        TranslationEngine engine(Clock::live(), apertium::ApertiumModes(), silentInstaller());
        // Loads the engine's programs before the first measured sentence, as the constructor below
        // does for the raw pipeline, so both sides start warm.
        QCoro::waitFor(engine.makeSession("en", "es")->translate("Warm up.", {}));
        RawPipeline pipeline(*stages);
        const auto ask = [&](const QString& text) { return pipeline.ask(text); };
        std::vector<double> view, raw;
        for (int round = 0; round < 2; ++round) {
            for (const QString& sentence : sentences) {
                QElapsedTimer timer;
                timer.start();
                // The check and a new session for each sentence belong to the measured time, since
                // that is the cost being compared.
                QCoro::waitFor(engine.status("en", "es", {}));
                const auto response = QCoro::waitFor(engine.makeSession("en", "es")->translate(sentence, {}));
                view.push_back(timer.nsecsElapsed() / 1e6);
                if (!std::holds_alternative<QString>(response)) state.SkipWithError("translation failed");
                timer.restart();
                benchmark::DoNotOptimize(ask(sentence));
                raw.push_back(timer.nsecsElapsed() / 1e6);
            }
        }
        state.counters["view_median_ms"] = percentile(view, 0.5);
        state.counters["raw_median_ms"] = percentile(raw, 0.5);
        // Median over median, from 400 samples a side: 6 ms against 5 ms would give 1.2.
        state.counters["ratio"] = percentile(view, 0.5) / percentile(raw, 0.5);
    }
}
BENCHMARK(viewRequestAgainstRawPipeline)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// What the user sees after launch: the first keystroke, the typing pause, then the request; against
// the next request on the same engine.
void firstTranslationAfterTypingPause(benchmark::State& state) {
    std::vector<double> first, warm;
    for (auto _ : state) {
        for (int round = 0; round < 10; ++round) {
            TranslationEngine engine(Clock::live(), apertium::ApertiumModes(), silentInstaller());
            engine.warmUp("en", "es"); // the first keystroke
            // waitFor keeps the event loop running, so the warm-up goes on during the pause; a
            // blocking sleep would hold it up.
            QCoro::waitFor(Clock::live().sleep(std::chrono::milliseconds(400), {}));
            QElapsedTimer timer;
            timer.start();
            // Measures only what is left of the loading after the 400 ms, plus the translation
            // itself.
            QCoro::waitFor(engine.makeSession("en", "es")->translate("The dog reads a book.", {}));
            first.push_back(timer.nsecsElapsed() / 1e6);
            timer.restart();
            QCoro::waitFor(engine.makeSession("en", "es")->translate("The dog reads a book.", {}));
            warm.push_back(timer.nsecsElapsed() / 1e6);
        }
    }
    state.counters["first_median_ms"] = percentile(first, 0.5);
    state.counters["warm_median_ms"] = percentile(warm, 0.5);
}
BENCHMARK(firstTranslationAfterTypingPause)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// A paste a second after the window came on screen: without the warm-up at showing (what the
// first request found before) and with it, in turns, against a warm request; and what the running
// pipeline costs in memory.
void firstTranslationAfterWindowShown(benchmark::State& state) {
    std::vector<double> unwarmed, warmed, warm;
    double pipelineMegabytes = 0;
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round) {
            // Each case gets its own engine, so the unwarmed one cannot profit from programs the
            // other has loaded. Five rounds give five samples for each case but ten for `warm`.
            for (const bool warmUpOnShow : {false, true}) {
                TranslationEngine engine(Clock::live(), apertium::ApertiumModes(), silentInstaller());
                if (warmUpOnShow) engine.warmUp("en", "es");
                // Both cases wait, so the warm-up is the only difference between them.
                QCoro::waitFor(Clock::live().sleep(std::chrono::seconds(1), {}));
                QElapsedTimer timer;
                timer.start();
                QCoro::waitFor(engine.makeSession("en", "es")->translate("The dog reads a book.", {}));
                (warmUpOnShow ? warmed : unwarmed).push_back(timer.nsecsElapsed() / 1e6);
                timer.restart();
                QCoro::waitFor(engine.makeSession("en", "es")->translate("The dog reads a book.", {}));
                warm.push_back(timer.nsecsElapsed() / 1e6);
                // Keeps the highest reading of all rounds, each taken while that round's engine
                // still has its programs running.
                pipelineMegabytes = std::max(pipelineMegabytes, childrenResidentMegabytes());
            }
        }
    }
    state.counters["unwarmed_first_median_ms"] = percentile(unwarmed, 0.5);
    state.counters["warmed_first_median_ms"] = percentile(warmed, 0.5);
    state.counters["warm_median_ms"] = percentile(warm, 0.5);
    state.counters["pipeline_MB"] = pipelineMegabytes;
}
BENCHMARK(firstTranslationAfterWindowShown)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Each sentence pays for a complete command, so first_ms includes no start-up that the later
// samples are spared.
void coldCommandShortSentences(benchmark::State& state) {
    const QStringList sentences = shortSentences();
    for (auto _ : state) {
        std::vector<double> milliseconds;
        for (const QString& sentence : sentences) {
            QElapsedTimer timer;
            timer.start();
            benchmark::DoNotOptimize(coldCommand(sentence));
            milliseconds.push_back(timer.nsecsElapsed() / 1e6);
        }
        report(state, milliseconds);
    }
}
BENCHMARK(coldCommandShortSentences)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void warmSessionLongText(benchmark::State& state) {
    const QString text = longText();
    TranslationEngine engine(Clock::live(), apertium::ApertiumModes(), silentInstaller());
    auto session = engine.makeSession("en", "es");
    // Engine and session are made outside the loop and used once here, so the three measured
    // iterations contain no loading.
    QCoro::waitFor(session->translate("Warm up.", {}));
    for (auto _ : state) {
        const auto response = QCoro::waitFor(session->translate(text, {}));
        if (!std::holds_alternative<QString>(response)) state.SkipWithError("translation failed");
    }
    // The framework divides this total by the elapsed time to give bytes per second; with three
    // iterations it is three times the text's size in UTF-8.
    state.SetBytesProcessed(state.iterations() * text.toUtf8().size());
    state.counters["pipeline_MB"] = childrenResidentMegabytes();
}
BENCHMARK(warmSessionLongText)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// The counterpart of warmSessionLongText: each iteration includes the command's start, here spread
// over about 100 KB instead of one sentence.
void coldCommandLongText(benchmark::State& state) {
    const QString text = longText();
    for (auto _ : state)
        benchmark::DoNotOptimize(coldCommand(text));
    state.SetBytesProcessed(state.iterations() * text.toUtf8().size());
}
BENCHMARK(coldCommandLongText)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
