/*
 * Times one press of the shortcut through the real controller, capture and router, with the
 * clipboard and desktop replaced by in-process substitutes. Each round puts a fresh sentence in
 * `selection`, calls `toggle()` and runs the event loop until the panel's model holds that
 * sentence. The capture's key callback copies `selection` into the pasteboard, and the router's
 * `present` hands the captured text back to the controller. Setting up the text, waiting for the
 * translation and closing the panel happen with the clock paused.
 */
#include "platform/UserDefaults.h"
#include "shell/QuickPanelController.h"
#include "shell/SelectedTextRouter.h"
#include "shell/SelectionCapture.h"
#include "shell/SelectionFallback.h"
#include "window/ContentView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tolvane;

namespace {

// An application that copies its selection the moment Ctrl+C arrives, so none of the capture's
// own waits (for keys to come up, for the copy) come into the figure.
class InstantPasteboard final : public Pasteboard {
public:
    int changeCount() const override { return m_changes; }
    bool holdsOwnContent() const override { return false; }
    QCoro::Task<ClipboardSnapshot> snapshot() override { co_return ClipboardSnapshot(m_content); }
    QCoro::Task<std::optional<QString>> readText() override { co_return std::optional<QString>(m_text); }
    // Counts as a change just as a copy does: a copy followed by a restore moves `changeCount()`
    // up by two.
    bool restore(const ClipboardSnapshot& snapshot) override {
        m_content = snapshot;
        ++m_changes;
        return true;
    }
    bool writeTransientText(const QString&) override { return true; }
    int transientFetches() const override { return 0; }

    // Leaves `m_content` alone, so a snapshot taken even after the copy still holds the user's own
    // content.
    void copy(const QString& text) {
        m_text = text;
        ++m_changes;
    }

private:
    ClipboardSnapshot m_content{{{{"text/plain", "the user's text"}, {"text/html", "<b>the user's text</b>"}}}};
    QString m_text;
    int m_changes = 0;
};

// Tests the condition before the ten-second bound, so one that already holds returns true without
// running any events. `processEvents` without `WaitForMoreEvents` doesn't sleep when nothing is
// pending, so no idle wait is added to the timing.
bool waitFor(const std::function<bool()>& condition) {
    QElapsedTimer bound;
    bound.start();
    while (!condition()) {
        if (bound.elapsed() > 10000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// From the shortcut's release to the Quick Panel's view holding the captured selection: the
// toggle, the capture with its snapshot and restore, the router and the panel's delivery.
void BM_ShortcutReleaseToCapturedTextInPanel(benchmark::State& state) {
    QTemporaryDir configuration;
    qputenv("XDG_CONFIG_HOME", configuration.path().toUtf8());
    UserDefaults defaults(configuration.filePath("fallback.json"));
    SelectionFallback fallback(defaults, {[] { return true; }, [] {}, [] { return true; }, [] {}});
    fallback.persistEnabled(true);

    InstantPasteboard pasteboard;
    // Captured by reference below, so each press copies the text of its own round.
    QString selection;
    const DesktopWindow editor{0x600001, 4242, "editor", "Editor"};
    SelectionCapture capture(pasteboard,
                             {[] { return true; }, [] { return false; }, [] { return false; },
                              [&](QChar) { pasteboard.copy(selection); }, [&] { return editor; },
                              [](const DesktopWindow&) {},
                              []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; }},
                             Clock::live());

    SelectedTextRouter router;
    auto environment = QuickPanelController::Environment::live();
    environment.selectionCapture = [&]() -> SelectionCapture& { return capture; };
    environment.selectionFallback = [&]() -> SelectionFallback& { return fallback; };
    environment.frontmostWindow = [&] { return std::optional(editor); };
    QuickPanelController controller(std::move(environment), router);
    // Set only now because the controller's constructor needs the router first.
    router.present = [&](const SelectedTextRequest& request, std::shared_ptr<ReplaceSession> session) {
        controller.present(request, std::move(session));
    };

    int press = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The number makes each text unique; with a repeated one, the previous round's text would
        // end the wait at once.
        selection = QStringLiteral("Good morning, number %1").arg(++press);
        state.ResumeTiming();

        auto toggle = controller.toggle();
        const bool shown = waitFor([&] {
            return controller.panel() && controller.panel()->content()->model().sourceText() == selection;
        });

        state.PauseTiming();
        if (!shown) {
            state.SkipWithError("the panel never showed the captured text");
            // `SkipWithError` only marks the run as failed; leaving the loop is up to the caller.
            break;
        }
        // Let the translation it started finish: a busy panel turns the next request away.
        waitFor([&] { return !controller.isTranslating(); });
        // Closed so that the next toggle starts from a closed panel, with pending events handled
        // off the clock.
        controller.close();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
// A fixed count, since the library would otherwise choose one from the timed part alone, blind to
// the paused waits.
BENCHMARK(BM_ShortcutReleaseToCapturedTextInPanel)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
