// The real game on screen: screenshots of the menu and of play, checked for
// what a player would notice. The screenshots stay in the build tree's
// screenshots folder for people to look at.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>
#include <thread>

#include "gameOnScreen.h"

namespace {
using endToEnd::BOARD_END;
using endToEnd::playScoreShows;
using endToEnd::shotPath;
using endToEnd::TIMEOUT;

const Area TITLE = {200, 80, 1080, 200};   // where the menu's title stands
const Area CAR_ROWS = {0, 440, 700, 560};  // the sky just above the ground, left part
// The score display tells the state: once a game has been played the main
// menu shows LAST and BEST in its bottom-right corner, and only the main
// menu; play shows the score in the top-right corner (endToEnd::PLAY_SCORE),
// fully white once the car has nearly rolled in.
const Area MENU_SCORES = {1060, 588, 1232, 672};
const int MENU_SCORES_PIXELS = 600;  // the two lines show over 1200; the ground none
// The canon starts level: a shot flies right at the height of its muzzle.
const int MUZZLE_ROWS_TOP = 450;
const int MUZZLE_ROWS_BOTTOM = 520;
const int CAR_TO_MUZZLE = 95;  // pixels from the car's warm centre to just past its brass muzzle
const int SHOT_PIXELS = 40;     // a bullet and its fire trail, more than any stray glint
const int SPARKS_TOP = 380;     // a burst on the ground throws its sparks no higher
const int GROUND_BURST_TOP = 540;  // a burst on the ground reaches this high; a shot's trail from the muzzle does not sink to it

// A stop as long as a coffee break, by SIGSTOP as Ctrl-Z or a debugger would.
const std::chrono::seconds STOPPED(20);
// Above the grass, below the clouds' usual height, right of the car.
const Area MOUNTAIN_BAND = {360, 372, endToEnd::WINDOW_WIDTH, 560};
const Area EARTH_ROWS = {0, 620, endToEnd::WINDOW_WIDTH, endToEnd::WINDOW_HEIGHT};  // the ground strip below the grass
// After the stop the view scrolls by one step of at most 0.25 units, then by
// the frames until the picture is taken: seconds of them on a slow machine,
// yet far less than the 15 units that 20 s counted as one step would make.
const int MOST_SCROLL_PIXELS = 400;

using SceneEndToEnd = GameOnScreen;

bool menuScoresShow(const Screenshot& s) { return s.count(MENU_SCORES, white) > MENU_SCORES_PIXELS; }

// The car's body is painted in warm orange and brown, unlike anything else
// above the ground once the menu has gone: green over blue keeps the violet sky out.
bool warm(const Pixel& p) { return p.r > 130 && p.r > p.b + 60 && p.g > p.b; }
// The median, not the mean: rabbits and sparks beside the car add a few warm pixels.
double carX(const Screenshot& shot) { return shot.medianX(CAR_ROWS, warm); }
// How alike the vivid title lettering of two pictures is: 1 for the same
// letters, far less for another menu's title (the death menu's, say).
double titleLikeness(const Screenshot& a, const Screenshot& b) {
    int both = 0;
    int either = 0;
    for (int y = TITLE.top; y < TITLE.bottom; ++y) {
        for (int x = TITLE.left; x < TITLE.right; ++x) {
            const bool inA = vivid(a.at(x, y));
            const bool inB = vivid(b.at(x, y));
            both += inA && inB;
            either += inA || inB;
        }
    }
    return either == 0 ? 0 : static_cast<double>(both) / either;
}
// A shot burns white-hot to orange; the night's sky, clouds, mountains and
// rabbits are all bluer than that.
bool fire(const Pixel& p) { return p.r > 200 && p.g > 100 && p.b < 120 && p.r - p.b > 110; }
// Fire-coloured pixels of the area that were not fire in the earlier picture.
int newFire(const Screenshot& shot, const Screenshot& earlier, const Area& area) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) count += fire(shot.at(x, y)) && !fire(earlier.at(x, y));
    }
    return count;
}
// The menu's tint cycles through the hues every frame while the sky stands
// still, so the title area changes between frames exactly while the menu shows.
int titleChange(const Screenshot& a, const Screenshot& b) { return a.countChanged(b, TITLE, 12); }

// The dark brown earth under the grass.
bool earth(const Pixel& p) { return p.r < 150 && p.r > p.g + 6 && p.r >= p.b; }

// How many mountain pixels stand in each column of the band.
std::vector<int> mountainProfile(const Screenshot& shot) {
    std::vector<int> heights;
    for (int x = MOUNTAIN_BAND.left; x < MOUNTAIN_BAND.right; ++x) {
        heights.push_back(shot.count({x, MOUNTAIN_BAND.top, x + 1, MOUNTAIN_BAND.bottom}, mountain));
    }
    return heights;
}

struct Scroll {
    int pixels;         // how far the later picture's mountains stand to the left
    double mismatch;    // mean difference of the matched columns, in pixels of height
};

// The leftward shift, up to most pixels, that best lays the later mountain
// profile onto the earlier one.
Scroll scrollBetween(const std::vector<int>& earlier, const std::vector<int>& later, int most) {
    Scroll best = {-1, 1e9};
    const int columns = static_cast<int>(earlier.size()) - most;
    for (int shift = 0; shift <= most; ++shift) {
        double difference = 0;
        for (int x = 0; x < columns; ++x) difference += std::abs(later[x] - earlier[x + shift]);
        if (difference / columns < best.mismatch) best = {shift, difference / columns};
    }
    return best;
}
}  // namespace

TEST_F(SceneEndToEnd, MenuPlayDriveAndShoot) {
    const auto menu = framesUntil("menu", [](const Screenshot& a, const Screenshot& b) { return titleChange(a, b) > 2000; });
    ASSERT_EQ(menu.second.width(), endToEnd::WINDOW_WIDTH);
    EXPECT_GT(titleChange(menu.first, menu.second), 2000);

    game.key(window, typedKeys(INSPECTION_CODE));

    // The menu fades out while the car rolls in, then both stand still.
    game.key(window, "space");
    const auto started = framesUntil("play", [](const Screenshot& a, const Screenshot& b) {
        return titleChange(a, b) < 50 && carX(b) > 0 && std::fabs(carX(a) - carX(b)) < 2;
    });
    const Screenshot& play = started.second;
    EXPECT_LT(titleChange(started.first, play), 50);
    EXPECT_GT(titleChange(menu.second, play), 2000);  // the title is gone
    const double startX = carX(play);
    EXPECT_GT(play.count(CAR_ROWS, warm), 1000);
    EXPECT_NEAR(startX, 150, 60);  // the car rolled in to x = 0

    // Four steps right: two world units, about 110 pixels.
    game.key(window, "d d d d");
    const Screenshot moved = shootUntil("moved", [&](const Screenshot& s) { return carX(s) > startX + 90; });
    EXPECT_NEAR(carX(moved) - startX, 110, 25) << startX;

    const Area shotLine = {static_cast<int>(carX(moved)) + CAR_TO_MUZZLE, MUZZLE_ROWS_TOP, endToEnd::WINDOW_WIDTH,
                           MUZZLE_ROWS_BOTTOM};
    EXPECT_LT(moved.count(shotLine, fire), SHOT_PIXELS / 4);
    game.key(window, "space");
    const Screenshot shot = shootUntil("bullet", [&](const Screenshot& s) { return s.count(shotLine, fire) >= SHOT_PIXELS; });
    EXPECT_GE(shot.count(shotLine, fire), SHOT_PIXELS) << "fire pixels before the shot: " << moved.count(shotLine, fire);

    // k turns the canon up and the next shot climbs high into the sky, beyond
    // the reach of a ground burst's sparks; l twice turns it down past level,
    // and the next shot bursts on the ground just ahead, below where a level
    // or climbing shot's trail can sink. (The balloons' shots burn in the same
    // colours, so the sky is not asked to stay dark.)
    const int muzzleX = shotLine.left;
    const Area high = {muzzleX + 100, 60, endToEnd::WINDOW_WIDTH, SPARKS_TOP};
    const Area ground = {muzzleX - 40, GROUND_BURST_TOP, muzzleX + 150, 620};
    game.key(window, "k space");
    const Screenshot up = shootUntil("shot-up", [&](const Screenshot& s) { return s.count(high, fire) >= SHOT_PIXELS; });
    EXPECT_GE(up.count(high, fire), SHOT_PIXELS) << "k did not send the shot up";
    const Screenshot clear = shootUntil("shot-gone", [&](const Screenshot& s) { return s.count(ground, fire) == 0; });
    game.key(window, "l l space");
    const Screenshot down = shootUntil("shot-down", [&](const Screenshot& s) { return newFire(s, clear, ground) >= SHOT_PIXELS; });
    EXPECT_GE(newFire(down, clear, ground), SHOT_PIXELS) << "l did not send the shot down";

    // Escape in play rolls the car out to the main menu, not to the death
    // menu; Space there starts a new game.
    game.key(window, "Escape");
    const auto back = framesUntil("menu-again", [&](const Screenshot& a, const Screenshot& b) {
        return titleChange(a, b) > 2000 && titleLikeness(b, menu.second) > 0.6;
    });
    EXPECT_GT(titleLikeness(back.second, menu.second), 0.6) << "Escape did not bring back the main menu";
    // Keys wait until the car has rolled out and the menu is in: its LAST and
    // BEST show from then on. A game started shows its score top right
    // instead. (The sky is no sign of either: balloons drift across it.)
    const Screenshot menuIn = shootUntil("rolled-out", menuScoresShow);
    ASSERT_TRUE(menuScoresShow(menuIn)) << "the menu did not come back";
    // The score shows white while the car is still rolling in: wait until it stands.
    game.key(window, "space");
    const Screenshot again = framesUntil("play-again", [](const Screenshot& a, const Screenshot& b) {
        return !menuScoresShow(b) && playScoreShows(b) && carX(b) > 0 && std::fabs(carX(a) - carX(b)) < 2;
    }).second;
    EXPECT_TRUE(!menuScoresShow(again) && playScoreShows(again)) << "Space on the menu did not start a game";
    EXPECT_GT(again.count(CAR_ROWS, warm), 1000);
}

// A stopped process must not turn its pause into game time: after 20 s
// stopped, the world goes on from where it was, the ground and mountains in
// place, and the board goes on printing.
TEST_F(SceneEndToEnd, AStopIsNotGameTime) {
    game.key(window, typedKeys(INSPECTION_CODE));
    game.key(window, "space");
    framesUntil("stop-before", [](const Screenshot& a, const Screenshot& b) {
        return titleChange(a, b) < 50 && carX(b) > 0;
    });
    const Screenshot before = Screenshot::grab(window);
    game.sendSignal(SIGSTOP);
    std::this_thread::sleep_for(STOPPED);  // the stop itself is what is tested
    const int boards = game.count(BOARD_END);
    const auto continued = std::chrono::steady_clock::now();
    game.sendSignal(SIGCONT);
    // The board prints just before a frame is drawn: the next picture is of play after the stop.
    ASSERT_TRUE(game.waitForCount(BOARD_END, boards + 1, TIMEOUT)) << "the board stopped printing";
    const Screenshot after = Screenshot::grab(window);
    after.save(shotPath("stop-after"));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - continued).count();
    std::printf("picture taken %.2f s after the game continued\n", seconds);
    const int earthPixels = EARTH_ROWS.right * (EARTH_ROWS.bottom - EARTH_ROWS.top);
    EXPECT_GT(after.count(EARTH_ROWS, earth), earthPixels * 3 / 4);

    const std::vector<int> earlier = mountainProfile(before);
    const Scroll scroll = scrollBetween(earlier, mountainProfile(after), MOST_SCROLL_PIXELS);
    int mountainPixels = 0;
    for (const int height : earlier) mountainPixels += height;
    std::printf("scrolled %d pixels (mismatch %.1f) over mountains of %d pixels\n", scroll.pixels, scroll.mismatch,
                mountainPixels);
    // The first ranges are the same on every run, and play starts over them.
    EXPECT_GT(mountainPixels, 3000) << "no mountains to follow";
    const double meanHeight = static_cast<double>(mountainPixels) / static_cast<double>(earlier.size());
    EXPECT_LT(scroll.mismatch, meanHeight / 4) << "the mountains jumped: scrolled " << scroll.pixels << " pixels at best";
    EXPECT_TRUE(game.waitForCount(BOARD_END, boards + 2, TIMEOUT)) << "the board stopped printing";
}
