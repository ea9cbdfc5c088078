#include "platform/gui/KeyboardLayoutSource.h"
#include "window/PanelKeyMonitor.h"

#include <benchmark/benchmark.h>

using namespace tolvane;

namespace {

// The search itself: the keys typing "x" and "c" with Ctrl held, in a Dvorak layout where both sit
// away from their US places.
void BM_CommandKeysInACompiledLayout(benchmark::State& state) {
    const auto layout = KeyboardLayoutSource::fromNames("us", "dvorak");
    if (!layout) {
        state.SkipWithError("the layout does not compile");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(layout->keyCode(QLatin1Char('x')));
        benchmark::DoNotOptimize(layout->keyCode(QLatin1Char('c')));
    }
}
BENCHMARK(BM_CommandKeysInACompiledLayout)->Unit(benchmark::kMicrosecond);

// What every Ctrl key press in a translation window costs: the X server's keymap read afresh, then
// the search. Needs an X display (QT_QPA_PLATFORM=xcb).
void BM_CommandKeysFromTheXServer(benchmark::State& state) {
    if (!KeyboardLayoutSource::current()) {
        state.SkipWithError("no X keyboard: run with QT_QPA_PLATFORM=xcb on a display");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(PanelKeyMonitor::commandKeyCodes());
}
BENCHMARK(BM_CommandKeysFromTheXServer)->Unit(benchmark::kMicrosecond);

} // namespace
