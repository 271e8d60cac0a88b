// The real game on screen: screenshots of the menu and of play, checked for
// what a player would notice. The screenshots stay in the build tree's
// screenshots folder for people to look at.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <thread>

#include "gameProcess.h"
#include "screenshot.h"

namespace {
const GameProcess::Seconds STARTUP_TIMEOUT(120);
const GameProcess::Seconds TIMEOUT(60);
const std::string BOARD_END = "+ By: the Zandrel developers \n";

const Area TITLE = {200, 80, 1080, 200};   // where the menu's title stands
const Area CAR_ROWS = {0, 440, 700, 560};  // the sky just above the ground, left part
const Area SKY_AHEAD = {420, 120, 1280, 540};  // right of the car, up to where shots fly
const int STANDS_OUT = 40;  // colour distance that counts as a change

std::string shotPath(const std::string& name) { return std::string(SCREENSHOT_DIR) + "/" + name + ".png"; }

class SceneEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        mkdir(SCREENSHOT_DIR, 0755);
        window = game.findWindow(STARTUP_TIMEOUT);
        ASSERT_FALSE(window.empty()) << game.output();
        ASSERT_TRUE(game.waitForCount(BOARD_END, 1, TIMEOUT));
    }

    // Two grabs a few frames apart, repeated until the pair satisfies the
    // condition; saves and returns the later one.
    std::pair<Screenshot, Screenshot> framesUntil(
        const std::string& name, const std::function<bool(const Screenshot&, const Screenshot&)>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + TIMEOUT;
        while (true) {
            Screenshot before = Screenshot::grab(window);
            game.waitForCount(BOARD_END, game.count(BOARD_END) + 2, TIMEOUT);
            Screenshot after = Screenshot::grab(window);
            if (condition(before, after) || std::chrono::steady_clock::now() > deadline) {
                after.save(shotPath(name));
                return {before, after};
            }
        }
    }

    // Grabs the window until the picture satisfies the condition; saves and
    // returns the last one.
    Screenshot shootUntil(const std::string& name, const std::function<bool(const Screenshot&)>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + TIMEOUT;
        while (true) {
            Screenshot shot = Screenshot::grab(window);
            if ((!shot.empty() && condition(shot)) || std::chrono::steady_clock::now() > deadline) {
                shot.save(shotPath(name));
                return shot;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));  // poll; frames come at their own pace
        }
    }

    GameProcess game{ZANDREL_BINARY, ZANDREL_RUN_DIR};
    std::string window;
};

// The car's body is painted in warm orange and brown, unlike anything else
// above the ground once the menu has gone: green over blue keeps the violet sky out.
bool warm(const Pixel& p) { return p.r > 130 && p.r > p.b + 60 && p.g > p.b; }
double carX(const Screenshot& shot) { return shot.meanX(CAR_ROWS, warm); }
// The menu's tint cycles through the hues every frame while the sky stands
// still, so the title area changes between frames exactly while the menu shows.
int titleChange(const Screenshot& a, const Screenshot& b) { return a.countChanged(b, TITLE, 12); }
}  // namespace

TEST_F(SceneEndToEnd, MenuPlayDriveAndShoot) {
    const auto menu = framesUntil("menu", [](const Screenshot& a, const Screenshot& b) { return titleChange(a, b) > 2000; });
    ASSERT_EQ(menu.second.width(), 1280);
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

    game.key(window, "space");
    const Screenshot shot = shootUntil("bullet", [&](const Screenshot& s) {
        return s.countChanged(moved, SKY_AHEAD, STANDS_OUT) > 200;
    });
    EXPECT_GT(shot.countChanged(moved, SKY_AHEAD, STANDS_OUT), 200) << shot.countChanged(moved, SKY_AHEAD, STANDS_OUT);
}
