// How long the main window's event loop stalls with a megabyte of text, and whether the memory comes
// back once the text is gone. The real translation view and request flow run on the live clock; only
// the engine is a stand-in that answers when told, so the stalls measured are the window's own. A
// plain QPlainTextEdit given the same megabyte by the same keys is the yardstick: each step both
// take is measured in it right after the main window.
#include "core/BetaGuidance.h"
#include "core/DefaultsTranslationLibraryStorage.h"
#include "core/TranslationHandoffRouter.h"
#include "core/TranslationLanguageCatalog.h"
#include "core/TranslationViewModel.h"
#include "platform/Clipboard.h"
#include "platform/UserDefaults.h"
#include "platform/Wakeup.h"
#include "window/ContentView.h"
#include "window/ResultTextView.h"
#include "window/SourceTranslationSection.h"
#include "window/TargetTranslationSection.h"
#include "window/TranslationSourceEditor.h"

#include "Percentile.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace tolvane;
using bench::percentile;

namespace {

// About a megabyte of prose in paragraphs.
QString megabyteOfProse() {
    const QStringList sentences{"The old teacher reads a letter from home.", "My sister buys the red car.",
                                "Our neighbours find some bread in the new house.",
                                "The small child wants a book about the sea."};
    QString text;
    for (int i = 0; text.size() < 1024 * 1024; ++i)
        text += sentences[i % sentences.size()] + (i % 9 == 8 ? "\n\n" : " ");
    return text;
}

double residentMegabytes() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

class LanguagesHere final : public LanguageAvailability {
public:
    QCoro::Task<QStringList> supportedLanguages() override { co_return QStringList{"en", "es"}; }
    QCoro::Task<AvailabilityStatus> status(QString, std::optional<QString>) override {
        co_return AvailabilityStatus::installed;
    }
};

// Ticks every millisecond; the longest gap between two ticks is the longest the loop was blocked.
class StallProbe {
public:
    StallProbe() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_elapsed.nsecsElapsed();
            m_worst = std::max(m_worst, now - m_last);
            m_last = now;
        });
        m_elapsed.start();
        m_timer.start();
    }

    // Runs `action` from the event loop, then lets the loop run until `done` holds and `settle` ms
    // more have passed (the text layout goes on in steps); the longest stall in milliseconds.
    double measure(const std::function<void()>& action, const std::function<bool()>& done,
                   int settle = 1500) {
        QCoreApplication::processEvents();
        m_last = m_elapsed.nsecsElapsed();
        m_worst = 0;
        QTimer::singleShot(0, action);
        QElapsedTimer wall;
        wall.start();
        while (!done() && wall.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        wall.restart();
        while (wall.elapsed() < settle)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        return static_cast<double>(m_worst) / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_elapsed;
    qint64 m_last = 0;
    qint64 m_worst = 0;
};

void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
}

// The keys of each step, the same for both editors.
const QString shortText = QStringLiteral("The dog reads a book.");

// Ctrl+A and Ctrl+V, as the user pastes over what the editor holds.
void selectAllAndPaste(QWidget* editor) {
    sendKey(editor, Qt::Key_A, Qt::ControlModifier);
    sendKey(editor, Qt::Key_V, Qt::ControlModifier);
}

void typeAtEnd(QWidget* editor) {
    sendKey(editor, Qt::Key_End, Qt::ControlModifier);
    sendKey(editor, 0, Qt::NoModifier, QStringLiteral("x"));
}

void replaceByTyping(QWidget* editor, const QString& text) {
    editor->setFocus();
    sendKey(editor, Qt::Key_A, Qt::ControlModifier);
    for (QChar letter : text)
        sendKey(editor, 0, Qt::NoModifier, QString(letter));
}

// The main window's view over a fresh store, with an engine that "translates" by upper-casing once
// `answer` is called.
struct LargeTextWindow {
    LargeTextWindow() : guidance(defaults) {
        QCoro::waitFor(catalog.refresh());
        TranslationPairMemory(defaults).remember(
            TranslationPairMemory::Editor::main,
            *TranslationDirection::fromID(TranslationDirection::pairID("en", "es")));
        TranslationDependencies engine;
        engine.availability = [](TranslationDirection, CancellationToken) -> QCoro::Task<AvailabilityStatus> {
            co_return AvailabilityStatus::installed;
        };
        engine.now = [] { return QDateTime::currentDateTime(); };
        engine.announce = [](const QString&) {};
        engine.session = [this](TranslationDirection) -> QCoro::Task<TranslationOperation::Outcome> {
            // Worked out on a thread of its own, as the real engine's programs do: upper-casing a
            // megabyte on the window's thread would count as the window's own stall.
            auto translation = std::async(std::launch::async, [source = view->model().sourceText()] {
                return source.trimmed().toUpper();
            });
            auto answered = std::make_shared<Wakeup>();
            pendingAnswer = answered;
            co_await answered->until(CancellationToken());
            lastAnswer = translation.get();
            co_return TranslationOperation::Outcome::translated(lastAnswer);
        };
        TranslationViewHost host;
        host.clipboard = clipboard.clipboard();
        host.isPointerEvent = [] { return false; };
        host.guidance = &guidance;
        host.handoffRouter = &router;
        view = std::make_unique<ContentView>(
            std::make_unique<TranslationViewModel>(TranslationViewModel::Surface::main, library,
                                                   TranslationPairMemory(defaults), std::move(engine),
                                                   std::move(host), diagnostics, Clock::live()),
            catalog, LanguageMenuPresenter{});
        view->resize(ContentView::mainWindowSize);
        view->show();
    }

    TranslationTextView* source() const { return view->sourceSection()->editor()->textView(); }
    ResultTextView* result() const { return view->targetSection()->result()->finalText(); }
    bool waitingForEngine() const { return pendingAnswer && !pendingAnswer->woken(); }
    void answer() const { pendingAnswer->wake(); }
    // The last answer is on show.
    bool showsAnswer() const {
        const TranslationPhase& phase = view->model().phase();
        return phase.translation() && phase.translation()->result == lastAnswer;
    }

    QTemporaryDir directory;
    UserDefaults defaults{directory.filePath(QStringLiteral("defaults.json"))};
    TranslationLibrary library{std::make_unique<DefaultsTranslationLibraryStorage>(defaults)};
    DiagnosticsStore diagnostics;
    TranslationLanguageCatalog catalog{
        {[] { return std::make_unique<LanguagesHere>(); }, [] { return QStringList{QStringLiteral("en")}; }}};
    MemoryClipboard clipboard;
    BetaGuidance guidance;
    TranslationHandoffRouter router;
    std::shared_ptr<Wakeup> pendingAnswer;
    QString lastAnswer;
    std::unique_ptr<ContentView> view;
};

// Figures by counter name.
using Figures = std::map<std::string, double>;

// The steps of the main window with a megabyte, each step's longest stall in milliseconds
// (`*_ms`). After each step that a plain text editor takes too (paste, select_all_source,
// type_at_end, short_again), `beside` measures that step in the yardstick (`*_plain_ms`), when
// given. Without it, the resident memory before, with and after the large text is in the figures
// too.
Figures measureLargeTextSteps(StallProbe& probe, const QString& large,
                              const std::function<double(const std::string& step)>& beside) {
    Figures figures;
    LargeTextWindow window;
    const auto step = [&](const std::string& name, const std::function<void()>& action,
                          const std::function<bool()>& done) {
        figures[name + "_ms"] = probe.measure(action, done);
    };
    const auto sharedStep = [&](const std::string& name, const std::function<void()>& action,
                                const std::function<bool()>& done) {
        step(name, action, done);
        if (beside) figures[name + "_plain_ms"] = beside(name);
    };
    const auto typeShortText = [&] { replaceByTyping(window.source(), shortText); };
    probe.measure(typeShortText, [&] { return window.waitingForEngine(); });
    probe.measure([&] { window.answer(); }, [&] { return window.showsAnswer(); });
    const double idleBefore = residentMegabytes();

    QApplication::clipboard()->setText(large);
    sharedStep("paste", [&] { selectAllAndPaste(window.source()); }, [&] { return window.waitingForEngine(); });
    step("result", [&] { window.answer(); }, [&] { return window.showsAnswer(); });
    step("select_all_result", [&] { sendKey(window.result(), Qt::Key_A, Qt::ControlModifier); },
         [&] { return window.result()->textCursor().hasSelection(); });
    sharedStep("select_all_source", [&] { sendKey(window.source(), Qt::Key_A, Qt::ControlModifier); },
               [&] { return window.source()->textCursor().hasSelection(); });
    sharedStep("type_at_end", [&] { typeAtEnd(window.source()); }, [&] { return window.waitingForEngine(); });
    step("next_result", [&] { window.answer(); }, [&] { return window.showsAnswer(); });
    const double withText = residentMegabytes();

    // Memory goes back a second after the large text has left: the step's wait covers it.
    sharedStep("short_again", typeShortText, [&] { return window.waitingForEngine(); });
    step("short_result", [&] { window.answer(); }, [&] { return window.showsAnswer(); });
    QApplication::clipboard()->clear();
    if (!beside) {
        figures["idle_before_MB"] = idleBefore;
        figures["with_text_MB"] = withText;
        figures["idle_after_MB"] = residentMegabytes();
    }
    return figures;
}

// Each step of the main window, and each step a plain text editor takes too at once in a plain
// QPlainTextEdit of the main window's size, given the same megabyte by the same keys
// (`*_plain_ms`). At once, because this machine's speed drifts by half within seconds: the same
// keys in the same editor took from 2.2 to 4.5 ms a run apart. Even one step apart, one round in
// ten caught the drift between the two, so each figure is the median of five rounds, each with a
// fresh window and editor, and `*_ratio` the median of the rounds' main window / plain editor.
void largeTextInMainWindow(benchmark::State& state) {
    constexpr int rounds = 5;
    const QString large = megabyteOfProse();
    for (auto _ : state) {
        std::map<std::string, std::vector<double>> byRound;
        for (int round = 0; round < rounds; ++round) {
            QPlainTextEdit plain;
            plain.resize(ContentView::mainWindowSize);
            plain.show();
            StallProbe probe;
            const auto done = [] { return true; };
            probe.measure([&] { replaceByTyping(&plain, shortText); }, done);
            const std::map<std::string, std::function<void()>> keys{
                {"paste", [&] { selectAllAndPaste(&plain); }},
                {"select_all_source", [&] { sendKey(&plain, Qt::Key_A, Qt::ControlModifier); }},
                {"type_at_end", [&] { typeAtEnd(&plain); }},
                {"short_again", [&] { replaceByTyping(&plain, shortText); }},
            };
            const Figures figures = measureLargeTextSteps(
                probe, large, [&](const std::string& step) { return probe.measure(keys.at(step), done); });
            for (const auto& [name, value] : figures)
                byRound[name].push_back(value);
            for (const auto& key : keys) {
                const std::string& step = key.first;
                byRound[step + "_ratio"].push_back(figures.at(step + "_ms") / figures.at(step + "_plain_ms"));
            }
        }
        for (const auto& [name, values] : byRound)
            state.counters[name] = percentile(values, 0.5);
    }
}
BENCHMARK(largeTextInMainWindow)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The main window alone, for its memory: the yardstick's megabyte would count in it.
void largeTextMemoryInMainWindow(benchmark::State& state) {
    const QString large = megabyteOfProse();
    for (auto _ : state) {
        StallProbe probe;
        for (const auto& [name, value] : measureLargeTextSteps(probe, large, nullptr))
            state.counters[name] = value;
    }
}
BENCHMARK(largeTextMemoryInMainWindow)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
