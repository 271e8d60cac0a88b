// The real game under the test's own display: window, keys, help board, exit.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "gameOnScreen.h"
#include "gameProcess.h"

namespace {
using endToEnd::BOARD_END;
using endToEnd::STARTUP_TIMEOUT;
using endToEnd::TIMEOUT;

// Waits for `boards` more help boards than have been printed so far.
bool waitForMoreBoards(GameProcess& game, int boards) {
    return game.waitForCount(BOARD_END, game.count(BOARD_END) + boards, TIMEOUT);
}
}  // namespace

TEST(EndToEnd, WindowHelpBoardKeysAndExit) {
    GameProcess game(ZANDREL_BINARY, ZANDREL_RUN_DIR);
    const std::string window = game.findWindow(STARTUP_TIMEOUT);
    ASSERT_FALSE(window.empty()) << game.output();

    const WindowGeometry placed = game.geometry(window);
    EXPECT_EQ(placed.width, endToEnd::WINDOW_WIDTH);
    EXPECT_EQ(placed.height, endToEnd::WINDOW_HEIGHT);
    EXPECT_EQ(placed.x, (1920 - endToEnd::WINDOW_WIDTH) / 2);  // centred on the 1920 x 1080 test screen
    EXPECT_EQ(placed.y, (1080 - endToEnd::WINDOW_HEIGHT) / 2);

    ASSERT_TRUE(waitForMoreBoards(game, 2)) << game.output();
    const std::string text = game.output();
    EXPECT_NE(text.find("\n+------------- KEYBOARD KEYS -------------+ \n"), std::string::npos);
    EXPECT_NE(text.find("| /\\             SPACEBAR              \\  | \n"), std::string::npos);
    EXPECT_NE(text.find("+ Fps:   "), std::string::npos);
    EXPECT_NE(text.find("+ Score: 0 \n"), std::string::npos);
    // SDL's game-controller part is up, and with no pad it says nothing.
    EXPECT_NE(runCommand("cat /proc/" + std::to_string(game.processId()) + "/maps").find("libSDL2"), std::string::npos);
    EXPECT_EQ(text.find("Gamepad"), std::string::npos);

    // A resize is undone.
    runCommand("xdotool windowsize " + window + " 800 600");
    bool restored = false;
    for (int attempt = 0; attempt < 100 && !restored; ++attempt) {
        waitForMoreBoards(game, 1);
        const WindowGeometry now = game.geometry(window);
        restored = now.width == endToEnd::WINDOW_WIDTH && now.height == endToEnd::WINDOW_HEIGHT;
    }
    EXPECT_TRUE(restored);

    // Space starts a game; Escape during the start transition does nothing.
    game.key(window, "space");
    game.key(window, "Escape");
    ASSERT_TRUE(waitForMoreBoards(game, 2)) << game.output();
    EXPECT_TRUE(game.isRunning());

    // Escape in play goes back to the menu, and Escape in the menu ends the
    // process. Escapes sent during the transitions are ignored, so keep
    // sending until the process exits; it takes more than one.
    int escapes = 0;
    while (game.isRunning() && escapes < 200) {
        game.key(window, "Escape");
        ++escapes;
        waitForMoreBoards(game, 1);
    }
    EXPECT_EQ(game.waitForExit(TIMEOUT), 0) << game.output();
    EXPECT_GE(escapes, 2);
}

TEST(EndToEnd, WithoutADisplayItFailsWithAMessage) {
    GameProcess game(ZANDREL_BINARY, ZANDREL_RUN_DIR, {"DISPLAY="});
    const int status = game.waitForExit(TIMEOUT);
    EXPECT_NE(status, 0);
    EXPECT_NE(game.output().find("failed to open display"), std::string::npos) << game.output();
}
