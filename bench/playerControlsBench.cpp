// What the frame loop does in every frame for the player's controls, pause
// and volume: look at the window's focus and the Pause key on the display
// connection of the focus watch (nothing waiting, as in play), ask whether
// the game is paused, and whether the volume's mark is to be drawn. Needs a
// display: run under scripts/with-xvfb.sh.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include "focusWatch.h"
#include "pause.h"
#include "volume.h"

namespace {
void BM_PlayerControlsPerFrame(benchmark::State& state) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        state.SkipWithError("no display");
        return;
    }
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 64, 64, 0, 0, 0);
    XSync(display, False);
    FocusWatch watch;
    watch.open(window);
    const Pause pause;
    const Volume volume;
    for (auto _ : state) {
        const FocusWatch::Events events = watch.poll();
        benchmark::DoNotOptimize(events);
        benchmark::DoNotOptimize(pause.paused);
        benchmark::DoNotOptimize(volume.markShown(Volume::Clock::now()));
    }
    watch.close();
    XCloseDisplay(display);
}
BENCHMARK(BM_PlayerControlsPerFrame);
}  // namespace
