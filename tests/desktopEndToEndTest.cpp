// The game under a real window manager (openbox) on a display of its own:
// iconified in the menu, it draws nothing and leaves the processor alone
// while the world and the help board go on; restored, it draws again.
// Iconified in play, it pauses, and restored it stays paused.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "gameOnScreen.h"
#include "gameProcess.h"
#include "pausePanel.h"
#include "screenshot.h"

namespace {
using endToEnd::BOARD_END;
using endToEnd::shotPath;
using endToEnd::TIMEOUT;
using Seconds = GameProcess::Seconds;
const std::chrono::seconds MEASURED(10);  // processor time is read over this long
const Area TITLE = {200, 80, 1080, 200};  // the menu's title; its tint changes every frame

// Whether the window manager shows the window (not iconified).
bool viewable(const std::string& window) {
    return runCommand("xwininfo -id " + window + " 2>/dev/null").find("IsViewable") != std::string::npos;
}

// Share of one core the game used over the measured time.
double coreShare(GameProcess& game) {
    const double before = game.processorSeconds();
    const auto started = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(MEASURED);  // the measurement itself
    const double used = game.processorSeconds() - before;
    return used / std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// A window caught unmapped gives an empty screenshot, where Xlib would end the whole test.
int ignoreXError(Display*, XErrorEvent*) { return 0; }
}  // namespace

TEST(DesktopEndToEnd, IconifiedTheGameDrawsNothingRestoredItDrawsAgainAndInPlayItPauses) {
    XSetErrorHandler(ignoreXError);
    GameProcess windowManager("/usr/bin/openbox", ".");
    ASSERT_TRUE(waitForWindowManager(TIMEOUT)) << windowManager.output();
    GameProcess game(ZANDREL_BINARY, ZANDREL_RUN_DIR);
    std::string window;
    ASSERT_NO_FATAL_FAILURE(endToEnd::awaitWindowAndBoard(game, window));

    const double shown = coreShare(game);
    runCommand("xdotool windowminimize " + window);
    ASSERT_TRUE(waitUntil([&] { return !viewable(window); }, TIMEOUT)) << "openbox did not iconify the window";
    const int boards = game.count(BOARD_END);
    const double iconified = coreShare(game);
    std::printf("processor while shown: %.1f %% of a core; iconified: %.1f %%\n", 100 * shown, 100 * iconified);
    EXPECT_LT(iconified, shown / 4) << "the iconified game still draws";
    EXPECT_TRUE(game.waitForCount(BOARD_END, boards + 3, TIMEOUT)) << "the board stopped printing";

    runCommand("xdotool windowactivate " + window + " 2>/dev/null");
    ASSERT_TRUE(waitUntil([&] { return viewable(window); }, TIMEOUT)) << "the window was not restored";
    // The menu's tint changes on every frame drawn.
    bool drawing = false;
    waitUntil([&] {
        const Screenshot first = Screenshot::grab(window);
        game.waitForCount(BOARD_END, game.count(BOARD_END) + 1, TIMEOUT);
        const Screenshot later = Screenshot::grab(window);
        drawing = !first.empty() && !later.empty() && later.countChanged(first, TITLE, 12) > 2000;
        if (drawing) later.save(shotPath("restored"));
        return drawing;
    }, TIMEOUT);
    EXPECT_TRUE(drawing) << "no new frames after the window was restored";

    // Iconified in play, the game pauses; restored, it stays paused. (The
    // same window manager goes on: a second one, started as the first was
    // stopped, once left a new game's window never shown.)
    ASSERT_NO_FATAL_FAILURE(endToEnd::startPlaying(game, window));

    runCommand("xdotool windowminimize " + window);
    ASSERT_TRUE(waitUntil([&] { return !viewable(window); }, TIMEOUT)) << "openbox did not iconify the game in play";
    runCommand("xdotool windowactivate " + window + " 2>/dev/null");
    ASSERT_TRUE(waitUntil([&] { return viewable(window); }, TIMEOUT)) << "the game in play was not restored";
    Screenshot restored = Screenshot::grab(window);
    EXPECT_TRUE(waitUntil([&] {
        restored = Screenshot::grab(window);
        return pausedPanelShows(restored);
    }, TIMEOUT)) << "restored, the game is not paused";
    restored.save(shotPath("restored-paused"));
    const int pausedBoards = game.count(BOARD_END);
    const endToEnd::HeldStretch held = endToEnd::watchHeld(game, window, restored);
    std::printf("restored and paused: %d pictures over %.1f s\n", held.shots, held.seconds);
    EXPECT_EQ(held.changedShots, 0) << "the paused picture changed";
    EXPECT_EQ(held.boards, 0) << "the paused game went on";

    game.key(window, "p");
    EXPECT_TRUE(game.waitForCount(BOARD_END, pausedBoards + 1, TIMEOUT)) << "p did not resume the game";
    EXPECT_TRUE(waitUntil([&] {
        runCommand("xdotool windowactivate --sync " + window + " key Escape 2>/dev/null");
        return !game.isRunning();
    }, TIMEOUT));
    EXPECT_EQ(game.waitForExit(TIMEOUT), 0);
}
