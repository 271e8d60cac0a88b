/*
 * Drives the running game by what it prints and shows: each new help board proves that the frame
 * loop has gone round, and screenshots tell what is on screen. The free functions start a game and
 * watch its window, while the fixture waits for the window and a board in SetUp before its polling
 * methods run. Those methods return their last grab even when time ran out, so the caller has to
 * check the result itself.
 */
#include "gameOnScreen.h"

#include <sys/stat.h>

#include <chrono>
#include <thread>

std::string endToEnd::shotPath(const std::string& name) {
    // An existing folder makes mkdir fail without harm, so its result is not looked at.
    mkdir(SCREENSHOT_DIR, 0755);
    return std::string(SCREENSHOT_DIR) + "/" + name + ".png";
}

void endToEnd::awaitWindowAndBoard(GameProcess& game, std::string& window) {
    window = game.findWindow(STARTUP_TIMEOUT);
    ASSERT_FALSE(window.empty()) << game.output();
    ASSERT_TRUE(game.waitForCount(BOARD_END, 1, TIMEOUT));
}

bool endToEnd::playScoreShows(const Screenshot& shot) { return shot.count(PLAY_SCORE, white) > PLAY_SCORE_PIXELS; }

void endToEnd::startPlaying(GameProcess& game, const std::string& window) {
    const int rollInBoards = 20;  // about 200 frames: the rest of the roll-in many times over
    game.key(window, typedKeys(INSPECTION_CODE) + "space");
    ASSERT_TRUE(waitUntil([&] { return playScoreShows(Screenshot::grab(window)); }, TIMEOUT))
        << "the game did not start";
    // Fully faded in is not yet in play: a few more boards see the car roll in.
    ASSERT_TRUE(game.waitForCount(BOARD_END, game.count(BOARD_END) + rollInBoards, TIMEOUT))
        << "the board stopped while the car rolled in";
}

endToEnd::HeldStretch endToEnd::watchHeld(GameProcess& game, const std::string& window, const Screenshot& first,
                                          GameProcess::Seconds stretch) {
    const int pictures = 8;  // spread over the stretch
    const int boards = game.count(BOARD_END);
    const auto started = std::chrono::steady_clock::now();
    HeldStretch held{first};
    for (int picture = 1; picture <= pictures; ++picture) {
        // Due times count from the start, so slow grabs do not add up: over 2 s the third of 8
        // pictures is due at 0.75 s. An overdue picture gets a negative wait, which ends at once.
        const auto due = started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                       stretch * picture / pictures);
        game.waitForCount(BOARD_END, boards + 1, due - std::chrono::steady_clock::now());
        held.last = Screenshot::grab(window);
        ++held.shots;
        if (held.last.countChanged(first, WINDOW, 0) != 0) ++held.changedShots;
        held.boards = game.count(BOARD_END) - boards;
        if (held.changedShots > 0 || held.boards > 0) break;
    }
    held.seconds = GameProcess::Seconds(std::chrono::steady_clock::now() - started).count();
    return held;
}

void GameOnScreen::SetUp() { ASSERT_NO_FATAL_FAILURE(endToEnd::awaitWindowAndBoard(game, window)); }

void GameOnScreen::nextFrames() {
    // The next board may be just about to come; asking for two puts a whole interval between
    // boards into the wait.
    game.waitForCount(endToEnd::BOARD_END, game.count(endToEnd::BOARD_END) + 2, endToEnd::TIMEOUT);
}

Screenshot GameOnScreen::shootUntil(const std::string& name, const std::function<bool(const Screenshot&)>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + endToEnd::TIMEOUT;
    while (true) {
        Screenshot shot = Screenshot::grab(window);
        // An empty grab never reaches the condition, but it is what comes back if the deadline
        // passes on it.
        if ((!shot.empty() && condition(shot)) || std::chrono::steady_clock::now() > deadline) {
            shot.save(endToEnd::shotPath(name));
            return shot;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // poll; frames come at their own pace
    }
}

std::pair<Screenshot, Screenshot> GameOnScreen::framesUntil(
    const std::string& name, const std::function<bool(const Screenshot&, const Screenshot&)>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + endToEnd::TIMEOUT;
    while (true) {
        // Both pictures are taken anew each round, so the pair stays a few frames apart however
        // long the polling lasts.
        Screenshot before = Screenshot::grab(window);
        nextFrames();
        Screenshot after = Screenshot::grab(window);
        if (condition(before, after) || std::chrono::steady_clock::now() > deadline) {
            after.save(endToEnd::shotPath(name));
            return {before, after};
        }
    }
}
