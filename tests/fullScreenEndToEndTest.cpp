// F11 on the real game under a window manager (openbox), on a 16:10 screen
// of 1920 x 1200: the window covers the screen, the picture is the game's own
// scaled to 1920 x 1080 between black bars of 60 pixels, the score and the
// moon where they belong in it, a paused picture and its panel too; F11
// again and the window is as it was. Without a window manager full screen is
// not reached, and the game says so once and plays on in its window.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "gameOnScreen.h"
#include "gameProcess.h"
#include "pausePanel.h"
#include "screenshot.h"

namespace {
using endToEnd::BOARD_END;
using endToEnd::PLAY_SCORE;
using endToEnd::shotPath;
using endToEnd::TIMEOUT;
using Seconds = GameProcess::Seconds;
const std::string REFUSED = "Fullscreen is not available here; the game stays in its window.\n";
const int SCREEN_WIDTH = 1920;  // tests/CMakeLists.txt asks with-xvfb.sh for this screen
const int SCREEN_HEIGHT = 1200;
const int BAR_PIXELS = 60;      // (1200 - 1080) / 2
const double SCALE = 1.5;       // 1920 / 1280
const Area TITLE = {200, 80, 1080, 200};  // the menu's title, vivid in any tint
const Area MOON = {0, 0, 320, 320};  // the moon at full health, top left: white, the clouds greyer, the stars few
const int WHOLE_MOON_PIXELS = 2500;  // of its about 2800 white ones: no cloud passes before it

bool black(const Pixel& p) { return std::max({p.r, p.g, p.b}) <= 2; }

// An area of the game's own window where the scaled picture shows it in full screen.
Area scaled(const Area& area) {
    return {static_cast<int>(area.left * SCALE), static_cast<int>(area.top * SCALE) + BAR_PIXELS,
            static_cast<int>(area.right * SCALE), static_cast<int>(area.bottom * SCALE) + BAR_PIXELS};
}

// Where the pixels that pass the test lie on average, and how many there are.
struct Spot {
    double x = 0, y = 0;
    int pixels = 0;
};
Spot spot(const Screenshot& shot, const Area& area, const std::function<bool(const Pixel&)>& test) {
    Spot found;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (!test(shot.at(x, y))) continue;
            found.x += x;
            found.y += y;
            ++found.pixels;
        }
    }
    if (found.pixels > 0) {
        found.x /= found.pixels;
        found.y /= found.pixels;
    }
    return found;
}

// The same thing in the window's picture and in another, scaled by scale
// below a bar of top pixels: as many pixels, scaled, within a fifth; its
// middle where the scale puts it, within 4 pixels.
bool scaledAlike(const Spot& window, const Spot& other, double scale, int top) {
    return window.pixels > 100 && std::fabs(other.pixels / (scale * scale) - window.pixels) <= window.pixels / 5.0 &&
           std::fabs(other.x - window.x * scale) <= 4.0 && std::fabs(other.y - (window.y * scale + top)) <= 4.0;
}

void report(const char* what, const Spot& window, const Spot& other, double scale) {
    std::printf("%s: %d pixels about (%.1f, %.1f) in the window; %d about (%.1f, %.1f) at scale %.1f\n", what,
                window.pixels, window.x, window.y, other.pixels, other.x, other.y, scale);
}

// Lines of output that are not the help board's (its lines begin with | or +, after an empty one).
int linesBesideTheBoards(const std::string& output) {
    std::istringstream lines(output);
    int others = 0;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] != '|' && line[0] != '+') ++others;
    }
    return others;
}

bool sized(GameProcess& game, const std::string& window, int width, int height) {
    const WindowGeometry now = game.geometry(window);
    return now.width == width && now.height == height;
}

bool barsBlack(const Screenshot& shot) {
    const int barPixels = SCREEN_WIDTH * BAR_PIXELS;
    return shot.count({0, 0, SCREEN_WIDTH, BAR_PIXELS}, black) == barPixels &&
           shot.count({0, SCREEN_HEIGHT - BAR_PIXELS, SCREEN_WIDTH, SCREEN_HEIGHT}, black) == barPixels;
}

// The full-screen picture in play: bars black, the score bright in its corner, no panel.
bool fullScreenShows(const Screenshot& shot) {
    return shot.width() == SCREEN_WIDTH && shot.height() == SCREEN_HEIGHT && barsBlack(shot) &&
           shot.count(scaled(PLAY_SCORE), white) > 600 && shot.count(scaled(PAUSED_TITLE), white) < PAUSED_TITLE_PIXELS;
}
}  // namespace

// With no window manager, freeglut gives the window the screen's size but
// leaves it where it was, off the screen's corner: not full screen. The game
// says so in one line and goes on in its window.
TEST(FullScreenEndToEnd, WithoutAWindowManagerF11SaysSoOnceAndTheGameGoesOnInItsWindow) {
    GameProcess game(ZANDREL_BINARY, ZANDREL_RUN_DIR);
    std::string window;
    ASSERT_NO_FATAL_FAILURE(endToEnd::awaitWindowAndBoard(game, window));
    const WindowGeometry placed = game.geometry(window);
    EXPECT_EQ(placed.x, (SCREEN_WIDTH - endToEnd::WINDOW_WIDTH) / 2);
    EXPECT_EQ(placed.y, (SCREEN_HEIGHT - endToEnd::WINDOW_HEIGHT) / 2);

    game.key(window, "F11");
    ASSERT_TRUE(game.waitForCount(REFUSED, 1, TIMEOUT)) << game.output();
    EXPECT_TRUE(waitUntil([&] {
        const WindowGeometry now = game.geometry(window);
        return now.width == endToEnd::WINDOW_WIDTH && now.height == endToEnd::WINDOW_HEIGHT && now.x == placed.x &&
               now.y == placed.y;
    }, TIMEOUT)) << "the window did not come back where it started";
    EXPECT_TRUE(game.waitForCount(BOARD_END, game.count(BOARD_END) + 3, TIMEOUT)) << "the game did not go on";
    Screenshot menu = Screenshot::grab(window);
    EXPECT_TRUE(waitUntil([&] {
        menu = Screenshot::grab(window);
        return menu.width() == endToEnd::WINDOW_WIDTH && menu.count(TITLE, vivid) > 2000;
    }, TIMEOUT)) << "the window shows no menu";
    menu.save(shotPath("fullscreen-refused"));
    EXPECT_EQ(game.count(REFUSED), 1);
    EXPECT_EQ(linesBesideTheBoards(game.output()), 1) << game.output();

    EXPECT_TRUE(waitUntil([&] {
        game.key(window, "Escape");
        return !game.isRunning();
    }, TIMEOUT));
    EXPECT_EQ(game.waitForExit(TIMEOUT), 0);
}

TEST(FullScreenEndToEnd, F11ScalesThePictureBetweenBarsPausedOrNotAndF11AgainGivesTheWindowBack) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    ASSERT_EQ(DisplayWidth(display, DefaultScreen(display)), SCREEN_WIDTH);
    ASSERT_EQ(DisplayHeight(display, DefaultScreen(display)), SCREEN_HEIGHT);
    XCloseDisplay(display);
    GameProcess windowManager("/usr/bin/openbox", ".");
    ASSERT_TRUE(waitForWindowManager(TIMEOUT)) << windowManager.output();
    GameProcess game(ZANDREL_BINARY, ZANDREL_RUN_DIR);
    std::string window;
    ASSERT_NO_FATAL_FAILURE(endToEnd::awaitWindowAndBoard(game, window));
    const WindowGeometry placed = game.geometry(window);
    ASSERT_EQ(placed.width, endToEnd::WINDOW_WIDTH);
    ASSERT_EQ(placed.height, endToEnd::WINDOW_HEIGHT);

    ASSERT_NO_FATAL_FAILURE(endToEnd::startPlaying(game, window));
    Screenshot windowed = Screenshot::grab(window);
    ASSERT_TRUE(waitUntil([&] {
        windowed = Screenshot::grab(window);
        return spot(windowed, MOON, white).pixels > WHOLE_MOON_PIXELS;
    }, TIMEOUT)) << "a cloud stays before the moon";
    windowed.save(shotPath("fullscreen-before"));
    const Spot windowScore = spot(windowed, PLAY_SCORE, white);
    const Spot windowMoon = spot(windowed, MOON, white);

    // Paused in the window, then full screen: the kept picture scaled, the
    // panel with it, the bars black.
    game.key(window, "p");
    ASSERT_TRUE(waitUntil([&] { return pausedPanelShows(Screenshot::grab(window)); }, TIMEOUT)) << "no pause";
    game.key(window, "F11");
    ASSERT_TRUE(waitUntil([&] { return sized(game, window, SCREEN_WIDTH, SCREEN_HEIGHT); }, TIMEOUT))
        << "the window did not cover the screen";
    Screenshot paused = Screenshot::grab(window);
    EXPECT_TRUE(waitUntil([&] {
        paused = Screenshot::grab(window);
        return paused.width() == SCREEN_WIDTH && barsBlack(paused) &&
               paused.count(scaled(PAUSED_TITLE), white) > PAUSED_TITLE_PIXELS * SCALE * SCALE;
    }, TIMEOUT)) << "no scaled paused picture between black bars";
    paused.save(shotPath("fullscreen-paused"));

    // The world moves on, the score stays 0 and the moon stands still: both
    // show where the scale puts them once no cloud passes before the moon.
    game.key(window, "p");
    Screenshot full = Screenshot::grab(window);
    EXPECT_TRUE(waitUntil([&] {
        full = Screenshot::grab(window);
        return fullScreenShows(full) &&
               scaledAlike(windowScore, spot(full, scaled(PLAY_SCORE), white), SCALE, BAR_PIXELS) &&
               scaledAlike(windowMoon, spot(full, scaled(MOON), white), SCALE, BAR_PIXELS);
    }, TIMEOUT)) << "no scaled picture between black bars, the score and the moon in place";
    full.save(shotPath("fullscreen"));
    report("the score", windowScore, spot(full, scaled(PLAY_SCORE), white), SCALE);
    report("the moon", windowMoon, spot(full, scaled(MOON), white), SCALE);

    game.key(window, "F11");
    EXPECT_TRUE(waitUntil([&] {
        const WindowGeometry now = game.geometry(window);
        return now.width == placed.width && now.height == placed.height && now.x == placed.x && now.y == placed.y;
    }, TIMEOUT)) << "the window did not come back where it started";
    Screenshot back = Screenshot::grab(window);
    EXPECT_TRUE(waitUntil([&] {
        back = Screenshot::grab(window);
        return back.width() == endToEnd::WINDOW_WIDTH &&
               scaledAlike(windowScore, spot(back, PLAY_SCORE, white), 1.0, 0) &&
               scaledAlike(windowMoon, spot(back, MOON, white), 1.0, 0);
    }, TIMEOUT)) << "the window shows no picture of its own size";
    back.save(shotPath("fullscreen-after"));
    report("the moon, windowed again", windowMoon, spot(back, MOON, white), 1.0);
    EXPECT_EQ(game.count(REFUSED), 0) << game.output();

    EXPECT_TRUE(waitUntil([&] {
        runCommand("xdotool windowactivate --sync " + window + " key Escape 2>/dev/null");
        return !game.isRunning();
    }, TIMEOUT));
    EXPECT_EQ(game.waitForExit(TIMEOUT), 0);
}
