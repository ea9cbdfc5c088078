#include "platform/gui/CurrentKeyboardLayout.h"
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

// What reading the layout costs whenever XKB reports a change: the X server's keymap fetched and
// compiled. Needs an X display (QT_QPA_PLATFORM=xcb).
void BM_LayoutFromTheXServer(benchmark::State& state) {
    if (!KeyboardLayoutSource::fromServer()) {
        state.SkipWithError("no X keyboard: run with QT_QPA_PLATFORM=xcb on a display");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(KeyboardLayoutSource::fromServer());
}
BENCHMARK(BM_LayoutFromTheXServer)->Unit(benchmark::kMicrosecond);

// What every Ctrl+Shift key press in a translation window costs on an unchanged layout. Needs an X
// display (QT_QPA_PLATFORM=xcb).
void BM_CommandKeysOnAnUnchangedLayout(benchmark::State& state) {
    CurrentKeyboardLayout layout;
    if (!layout.keyCode(QLatin1Char('x'))) {
        state.SkipWithError("no X keyboard: run with QT_QPA_PLATFORM=xcb on a display");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(PanelKeyMonitor::commandKeyCodes(layout));
}
BENCHMARK(BM_CommandKeysOnAnUnchangedLayout)->Unit(benchmark::kMicrosecond);

} // namespace
