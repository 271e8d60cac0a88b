// Pause on the real game: p in play holds it still (the picture does not
// change, the help board stops), the PAUSED panel shows; p again and the
// world moves on. The Pause key of the keyboard does the same. A p held
// down pauses once, whatever the key repeat sends.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "gameOnScreen.h"
#include "gameProcess.h"
#include "pausePanel.h"
#include "screenshot.h"

namespace {
using endToEnd::BOARD_END;
using endToEnd::STARTUP_TIMEOUT;
using endToEnd::TIMEOUT;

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
        const endToEnd::HeldStretch held = endToEnd::watchHeld(game, window, first);
        const double processorHeld = game.processorSeconds() - processorBefore;
        const Screenshot& later = held.last;
        std::printf("paused by %s: %d pictures over %.1f s, %.1f %% of a core\n", key.c_str(), held.shots,
                    held.seconds, 100 * processorHeld / held.seconds);
        later.save(endToEnd::shotPath("paused"));
        EXPECT_EQ(held.changedShots, 0) << "the paused picture changed";
        EXPECT_EQ(held.boards, 0) << "a paused game went on printing its board";

        game.key(window, key);
        EXPECT_TRUE(waitUntil([&] {
            const Screenshot now = Screenshot::grab(window);
            return !pausedPanelShows(now) && now.countChanged(later, endToEnd::WINDOW, 12) > 1000;
        }, TIMEOUT)) << "the game did not go on";
        EXPECT_TRUE(game.waitForCount(BOARD_END, boards + 1, TIMEOUT)) << "the board did not come back";
    }

    // Held down, p pauses once: the window system's repeats of it neither
    // resume the game nor make the picture flicker.
    runCommand("xdotool windowfocus --sync " + window + " keydown p");
    ASSERT_TRUE(waitUntil([&] { return pausedPanelShows(Screenshot::grab(window)); }, TIMEOUT)) << game.output();
    const endToEnd::HeldStretch held = endToEnd::watchHeld(game, window, Screenshot::grab(window));
    runCommand("xdotool keyup p");
    held.last.save(endToEnd::shotPath("paused-p-held"));
    EXPECT_EQ(held.changedShots, 0) << "a held p toggled the pause";
    EXPECT_EQ(held.boards, 0) << "a held p resumed the game";
    EXPECT_TRUE(pausedPanelShows(Screenshot::grab(window)));

    EXPECT_TRUE(waitUntil([&] {
        game.key(window, "Escape");
        return !game.isRunning();
    }, TIMEOUT));
    EXPECT_EQ(game.waitForExit(TIMEOUT), 0) << game.output();
}
