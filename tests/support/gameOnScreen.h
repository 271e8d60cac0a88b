// What the programs that drive the real game share: how long it may take,
// the window's size, the help board's last line they count frames by, the
// score in play, starting a game, where their screenshots go, and a fixture
// for the ones that start from the menu with the window found.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "gameProcess.h"
#include "screenshot.h"

namespace endToEnd {

// For the window to show: sanitizer builds start slowly.
const GameProcess::Seconds STARTUP_TIMEOUT(120);
// For anything else the game is asked to do.
const GameProcess::Seconds TIMEOUT(60);
// The game's window as a player sees it: stated here, not taken from the
// game, so that the tests check its size.
const int WINDOW_WIDTH = 1280;
const int WINDOW_HEIGHT = 720;
const Area WINDOW = {0, 0, WINDOW_WIDTH, WINDOW_HEIGHT};
// How long a picture that must not change (a paused game's) is watched.
const GameProcess::Seconds HELD(2);
// The help board's last line; the board is printed about every tenth frame.
const std::string BOARD_END = "+ By: the Zandrel developers \n";
// The score in play, top right: one digit shows 600 white pixels, the stars a dozen.
const Area PLAY_SCORE = {1180, 10, 1262, 72};
const int PLAY_SCORE_PIXELS = 400;

bool playScoreShows(const Screenshot& shot);

// Waits for the game's window, whose id it puts in window, and for its first
// help board, asserting both; call it within ASSERT_NO_FATAL_FAILURE.
void awaitWindowAndBoard(GameProcess& game, std::string& window);

// From the menu into play with the inspection camera on (rabbits cannot end
// the game): waits until the score shows and the car has rolled in, asserting
// both; call it within ASSERT_NO_FATAL_FAILURE.
void startPlaying(GameProcess& game, const std::string& window);

// What the window showed over a held stretch, against its first picture.
struct HeldStretch {
    Screenshot last;         // the last picture taken
    int shots = 0;           // pictures taken after the first
    int changedShots = 0;    // of them, those that differ from the first in any pixel
    int boards = 0;          // help boards printed meanwhile: frames the loop went through
    double seconds = 0;      // how long it was watched
};

// Watches a window that should hold still for the stretch: several pictures
// spread over it, each taken after waiting, until it is due, for another help
// board (a running frame loop prints one about every tenth frame). Ends early
// once a picture changes or a board comes: that is the answer.
HeldStretch watchHeld(GameProcess& game, const std::string& window, const Screenshot& first,
                      GameProcess::Seconds stretch = HELD);

// A PNG file of that name in the build tree's screenshots folder, which is
// made when missing.
std::string shotPath(const std::string& name);

}  // namespace endToEnd

// The game started, its window found and its first help board printed.
class GameOnScreen : public ::testing::Test {
protected:
    void SetUp() override;

    // Waits until a few more frames are drawn: the help board comes on about one in ten.
    void nextFrames();

    // Grabs the window until the picture satisfies the condition; saves and
    // returns the last one.
    Screenshot shootUntil(const std::string& name, const std::function<bool(const Screenshot&)>& condition);

    // Two grabs a few frames apart, repeated until the pair satisfies the
    // condition; saves the later one and returns both.
    std::pair<Screenshot, Screenshot> framesUntil(
        const std::string& name, const std::function<bool(const Screenshot&, const Screenshot&)>& condition);

    GameProcess game{ZANDREL_BINARY, ZANDREL_RUN_DIR};
    std::string window;
};
