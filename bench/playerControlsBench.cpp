// What the frame loop does in every frame for the player's controls, pause
// and volume: look at the window's focus and the Pause key on the display
// connection of the focus watch (nothing waiting, as in play), ask whether
// the game is paused, and whether the volume's mark is to be drawn. Needs a
// display: run under scripts/with-xvfb.sh. Then the gamepad's share: its
// look at SDL's events each frame with no pad plugged in, and starting SDL's
// game-controller part, which start-up pays once.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <cstdlib>

#include "focusWatch.h"
#include "gamepad.h"
#include "glContext.h"
#include "modelManager.h"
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

void BM_GamepadLookWithoutAPad(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("needs a display: run under scripts/with-xvfb.sh");
        return;
    }
    glContext::ensure();
    static ModelManager game;  // never touched without a pad, but the look takes one
    Gamepad gamepad;
    if (!gamepad.open()) {
        state.SkipWithError("SDL's game-controller part did not start");
        return;
    }
    Gamepad::Clock::time_point now = Gamepad::Clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(gamepad.play(game, now));
        now += std::chrono::microseconds(16667);
    }
}
BENCHMARK(BM_GamepadLookWithoutAPad);

void BM_GamepadStart(benchmark::State& state) {
    for (auto _ : state) {
        Gamepad gamepad;
        benchmark::DoNotOptimize(gamepad.open());
    }
}
BENCHMARK(BM_GamepadStart)->Unit(benchmark::kMillisecond);
}  // namespace
