// Pause on the real game: p in play holds it still (the picture does not
// change, the help board stops), the PAUSED panel shows; p again and the
// world moves on. The Pause key of the keyboard does the same.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "gameOnScreen.h"
#include "gameProcess.h"
#include "pausePanel.h"
#include "screenshot.h"

namespace {
using endToEnd::BOARD_END;
using endToEnd::STARTUP_TIMEOUT;
using endToEnd::TIMEOUT;
const std::chrono::seconds HELD(2);  // how long a paused picture is watched

// The key pressed once in play: the panel shows. (Pressed again by a retry,
// it would resume what it paused.)
bool pauseWith(GameProcess& game, const std::string& window, const std::string& key) {
    game.key(window, key);
    return waitUntil([&] { return pausedPanelShows(Screenshot::grab(window)); }, TIMEOUT);
}
}  // namespace

TEST(PauseEndToEnd, PHoldsTheGameStillAndPGoesOn) {
    GameProcess game(ZANDREL_BINARY, ZANDREL_RUN_DIR);
    const std::string window = game.findWindow(STARTUP_TIMEOUT);
    ASSERT_FALSE(window.empty()) << game.output();
    ASSERT_NO_FATAL_FAILURE(endToEnd::startPlaying(game, window));

    for (const std::string key : {"p", "Pause"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(pauseWith(game, window, key)) << game.output();
        const int boards = game.count(BOARD_END);
        const Screenshot first = Screenshot::grab(window);
        const double processorBefore = game.processorSeconds();
        std::this_thread::sleep_for(HELD);  // the stretch watched, not a wait for an event
        const double processorHeld = game.processorSeconds() - processorBefore;
        const Screenshot later = Screenshot::grab(window);
        std::printf("paused by %s: %.1f %% of a core over %lld s\n", key.c_str(),
                    100 * processorHeld / static_cast<double>(HELD.count()), static_cast<long long>(HELD.count()));
        later.save(endToEnd::shotPath("paused"));
        EXPECT_EQ(later.countChanged(first, endToEnd::WINDOW, 0), 0) << "the paused picture changed";
        EXPECT_EQ(game.count(BOARD_END), boards) << "a paused game went on printing its board";

        game.key(window, key);
        EXPECT_TRUE(waitUntil([&] {
            const Screenshot now = Screenshot::grab(window);
            return !pausedPanelShows(now) && now.countChanged(later, endToEnd::WINDOW, 12) > 1000;
        }, TIMEOUT)) << "the game did not go on";
        EXPECT_TRUE(game.waitForCount(BOARD_END, boards + 1, TIMEOUT)) << "the board did not come back";
    }

    EXPECT_TRUE(waitUntil([&] {
        game.key(window, "Escape");
        return !game.isRunning();
    }, TIMEOUT));
    EXPECT_EQ(game.waitForExit(TIMEOUT), 0) << game.output();
}
