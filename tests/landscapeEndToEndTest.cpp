// The scrolling landscape on the real executable: a game is played with the
// car made immune (inspection mode) for long enough that two new mountain
// ranges are generated and handed over, and the mountains must run on across
// the view all the while. Ends in bunny mode, with orange mountains.
// Screenshots stay in the build tree's screenshots folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <thread>

#include "gameProcess.h"
#include "screenshot.h"

namespace {
using Clock = std::chrono::steady_clock;
const GameProcess::Seconds STARTUP_TIMEOUT(120);
const GameProcess::Seconds TIMEOUT(60);
const std::string BOARD_END = "+ By: the Zandrel developers \n";

// The world's clock starts with the game: the hand-overs come after about 54
// and 88 seconds of it. The shots are taken well before and after each.
const double BEFORE_FIRST_SECONDS = 45;
const double AFTER_FIRST_SECONDS = 64;
const double AFTER_SECOND_SECONDS = 98;
const double SHOT_INTERVAL_SECONDS = 2;

// Above the grass, below the clouds' usual height, right of the car and its grey wheels.
const Area MOUNTAIN_BAND = {300, 372, 1280, 560};
// A range's ten mountains fall at random places, so now and then the band
// shows hardly any for a moment: the world scrolls 1.5 to 2 units a second
// then, and such a stretch passes within a shot or two. A range that is
// missing keeps the band that empty for some 15 s.
const int WIDEST_NATURAL_GAP = 900;  // pixels, of the band's 980
const int MOST_EMPTY_SHOTS_IN_A_ROW = 3;  // 6 s of scrolling

// Bunny mode paints the mountains orange: no blue, about half as much green as red.
bool orange(const Pixel& p) { return p.b <= 4 && p.r >= 20 && p.g * 4 >= p.r && p.g * 10 <= p.r * 6; }

// The widest run of columns in the band without a single mountain pixel.
int widestGap(const Screenshot& shot) {
    int widest = 0;
    int run = 0;
    for (int x = MOUNTAIN_BAND.left; x < MOUNTAIN_BAND.right; ++x) {
        const Area column = {x, MOUNTAIN_BAND.top, x + 1, MOUNTAIN_BAND.bottom};
        run = shot.count(column, mountain) > 2 ? 0 : run + 1;
        widest = std::max(widest, run);
    }
    return widest;
}

std::string shotPath(const std::string& name) { return std::string(SCREENSHOT_DIR) + "/" + name + ".png"; }
}  // namespace

TEST(LandscapeEndToEnd, MountainsRunOnThroughTwoHandOversAndTurnOrange) {
    mkdir(SCREENSHOT_DIR, 0755);
    GameProcess game(ZANDREL_BINARY, ZANDREL_RUN_DIR);
    const std::string window = game.findWindow(STARTUP_TIMEOUT);
    ASSERT_FALSE(window.empty()) << game.output();
    ASSERT_TRUE(game.waitForCount(BOARD_END, 1, TIMEOUT));
    const Clock::time_point started = Clock::now();
    auto gameSeconds = [&] { return std::chrono::duration<double>(Clock::now() - started).count(); };

    game.key(window, "space");
    game.key(window, typedKeys(INSPECTION_CODE));

    const struct {
        double seconds;
        const char* name;
    } keptShots[] = {{BEFORE_FIRST_SECONDS, "landscape-before"},
                     {AFTER_FIRST_SECONDS, "landscape-after"},
                     {AFTER_SECOND_SECONDS, "landscape-second"}};
    size_t nextKept = 0;
    int shotsTaken = 0;
    int emptyInARow = 0;
    while (nextKept < std::size(keptShots) && game.isRunning()) {
        const Screenshot shot = Screenshot::grab(window);
        ASSERT_FALSE(shot.empty());
        ++shotsTaken;
        if (widestGap(shot) >= WIDEST_NATURAL_GAP) {
            shot.save(shotPath("landscape-gap"));
            ++emptyInARow;
        } else {
            emptyInARow = 0;
        }
        EXPECT_LE(emptyInARow, MOST_EMPTY_SHOTS_IN_A_ROW) << "no mountains at " << gameSeconds() << " s of game time";
        if (gameSeconds() >= keptShots[nextKept].seconds) {
            shot.save(shotPath(keptShots[nextKept].name));
            ++nextKept;
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(SHOT_INTERVAL_SECONDS));  // sample the scrolling
    }
    ASSERT_EQ(nextKept, std::size(keptShots)) << "the game ended early:\n" << game.output();
    EXPECT_GT(shotsTaken, 20);

    game.key(window, "m e a d o w s");
    const auto deadline = Clock::now() + TIMEOUT;
    Screenshot bunny = Screenshot::grab(window);
    while (bunny.count(MOUNTAIN_BAND, orange) < 20000 && Clock::now() < deadline) {
        game.waitForCount(BOARD_END, game.count(BOARD_END) + 1, TIMEOUT);
        bunny = Screenshot::grab(window);
    }
    bunny.save(shotPath("landscape-bunny"));
    // Only the darkest faces, turned from the light, stay nearly black.
    EXPECT_GT(bunny.count(MOUNTAIN_BAND, orange), 20000);
    EXPECT_GT(bunny.count(MOUNTAIN_BAND, orange), 4 * bunny.count(MOUNTAIN_BAND, mountain));
}
