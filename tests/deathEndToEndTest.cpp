// A whole game on the real executable: the car is left alone until the
// rabbits wear its health away, the death menu shows, and the menus lead back
// to a new game and out. Screenshots stay in the build tree's screenshots folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "gameProcess.h"
#include "screenshot.h"

namespace {
const GameProcess::Seconds STARTUP_TIMEOUT(120);
const GameProcess::Seconds TIMEOUT(60);
const GameProcess::Seconds DEATH_TIMEOUT(300);
const std::string BOARD_END = "+ By: the Zandrel developers \n";


std::string shotPath(const std::string& name) { return std::string(SCREENSHOT_DIR) + "/" + name + ".png"; }

std::vector<int> scores(const std::string& output) {
    std::vector<int> found;
    const std::string label = "+ Score: ";
    for (size_t at = output.find(label); at != std::string::npos; at = output.find(label, at + 1)) {
        found.push_back(std::atoi(output.c_str() + at + label.size()));
    }
    return found;
}
}  // namespace

TEST(DeathEndToEnd, RabbitsWearTheCarDownAndTheMenusLeadOn) {
    mkdir(SCREENSHOT_DIR, 0755);
    GameProcess game(ZANDREL_BINARY, ZANDREL_RUN_DIR);
    const std::string window = game.findWindow(STARTUP_TIMEOUT);
    ASSERT_FALSE(window.empty()) << game.output();
    ASSERT_TRUE(game.waitForCount(BOARD_END, 2, TIMEOUT));
    auto nextFrames = [&] { game.waitForCount(BOARD_END, game.count(BOARD_END) + 1, TIMEOUT); };
    auto grabUntil = [&](GameProcess::Seconds timeout, const std::function<bool(const Screenshot&)>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        Screenshot shot = Screenshot::grab(window);
        while (!condition(shot) && std::chrono::steady_clock::now() < deadline && game.isRunning()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            shot = Screenshot::grab(window);
        }
        return shot;
    };

    const Area whole = {0, 0, 1280, 720};
    const Screenshot menu = Screenshot::grab(window);
    const std::vector<bool> menuText = menu.mask(vivid);
    ASSERT_GT(menu.count(whole, vivid), 20000);
    auto menuLikeness = [&](const Screenshot& s) { return Screenshot::overlap(s.mask(vivid), menuText); };
    auto isMenu = [&](const Screenshot& s) { return menuLikeness(s) > 0.5; };
    // An overlay other than the menu: much vivid text that keeps its shape
    // from frame to frame, unlike explosions.
    auto isOtherOverlay = [&](const Screenshot& before, const Screenshot& after) {
        const std::vector<bool> text = after.mask(vivid);
        return after.count(whole, vivid) > 8000 && Screenshot::overlap(before.mask(vivid), text) > 0.7 &&
               Screenshot::overlap(text, menuText) < 0.4;
    };
    auto framePair = [&] {
        Screenshot before = Screenshot::grab(window);
        game.waitForCount(BOARD_END, game.count(BOARD_END) + 2, TIMEOUT);
        return std::make_pair(before, Screenshot::grab(window));
    };

    game.key(window, "space");
    const Screenshot play = grabUntil(TIMEOUT, [&](const Screenshot& s) { return s.count(whole, vivid) < 2000; });
    ASSERT_LT(play.count(whole, vivid), 2000) << "the menu did not fade out";

    // Hands off: the rabbits come, and the death overlay appears.
    const auto deadline = std::chrono::steady_clock::now() + DEATH_TIMEOUT;
    auto pair = framePair();
    while (!isOtherOverlay(pair.first, pair.second) && std::chrono::steady_clock::now() < deadline &&
           game.isRunning()) {
        pair = framePair();
    }
    pair.second.save(shotPath("death"));
    ASSERT_TRUE(isOtherOverlay(pair.first, pair.second)) << "no death overlay within the time limit";

    // Space does nothing while the car rolls out, then leads from the death
    // menu to the menu. The dying banner gives way to the death menu on the
    // way, so the overlay changes shape between two frames once: Space is
    // pressed whenever a steady overlay shows, until the menu is there.
    for (int attempt = 0; attempt < 120 && !isMenu(pair.second) && game.isRunning(); ++attempt) {
        if (isOtherOverlay(pair.first, pair.second)) {
            game.key(window, "space");
        }
        pair = framePair();
    }
    const Screenshot back = grabUntil(TIMEOUT, isMenu);
    back.save(shotPath("menu-again"));
    ASSERT_TRUE(isMenu(back)) << "Space did not lead from the death menu to the menu: " << menuLikeness(back);

    // A new game starts. The menu may be caught while it still fades in, when
    // Space does nothing, so Space is pressed again while the menu shows.
    auto menuGone = [&](const Screenshot& s) { return s.count(whole, vivid) < 2000; };
    Screenshot again = back;
    for (int attempt = 0; attempt < 60 && !menuGone(again) && game.isRunning(); ++attempt) {
        game.key(window, "space");
        nextFrames();
        again = grabUntil(GameProcess::Seconds(3), menuGone);
    }
    EXPECT_TRUE(menuGone(again)) << again.count(whole, vivid);

    // Escape in play goes back, and Escape in the menu ends the game.
    for (int escapes = 0; escapes < 200 && game.isRunning(); ++escapes) {
        game.key(window, "Escape");
        nextFrames();
    }
    EXPECT_EQ(game.waitForExit(TIMEOUT), 0);

    const std::vector<int> printed = scores(game.output());
    ASSERT_FALSE(printed.empty());
    EXPECT_GE(*std::min_element(printed.begin(), printed.end()), 0);
}
