// The hidden key sequences on the real executable, typed in the menu: bunny
// mode turns the scene orange and back, inspection mode lets a left-button
// drag turn the whole scene. Screenshots stay in the build tree's screenshots
// folder for people to look at.
#include <gtest/gtest.h>

#include "gameOnScreen.h"

namespace {
using endToEnd::shotPath;
using endToEnd::TIMEOUT;

const Area GROUND = {0, 600, endToEnd::WINDOW_WIDTH, endToEnd::WINDOW_HEIGHT};      // the ground strip along the bottom
const Area SKY_LEFT = {0, 250, 280, 400};     // night sky on both sides of the menu's panel, above the mountains
const Area SKY_RIGHT = {1000, 250, endToEnd::WINDOW_WIDTH, 400};
const int GROUND_PIXELS = endToEnd::WINDOW_WIDTH * 120;
const int SKY_PIXELS = 2 * 280 * 150;

// Bunny orange is the texture times (1, 0.5, 0): no blue, less than half as
// much green as red. The brown ground has blue in it otherwise.
bool orange(const Pixel& p) { return p.b <= 4 && p.r >= 20 && p.g * 4 >= p.r && p.g * 10 <= p.r * 6; }
// The night sky is bluer than it is red or green.
bool sky(const Pixel& p) { return p.b > 40 && p.b > p.r && p.b > p.g; }
// Where nothing is drawn, the clear colour shows.
bool cleared(const Pixel& p) { return p.r + p.g + p.b < 6; }

int orangeGround(const Screenshot& s) { return s.count(GROUND, orange); }
int skyShown(const Screenshot& s) { return s.count(SKY_LEFT, sky) + s.count(SKY_RIGHT, sky); }
bool bunny(const Screenshot& s) { return orangeGround(s) > GROUND_PIXELS * 6 / 10; }
bool plain(const Screenshot& s) { return orangeGround(s) < GROUND_PIXELS / 10; }
// Turned far enough that the sky layers leave the view and the clear colour shows.
bool turned(const Screenshot& s) { return skyShown(s) < SKY_PIXELS / 10 && s.count(endToEnd::WINDOW, cleared) > 300000; }
bool facingAhead(const Screenshot& s) { return skyShown(s) > SKY_PIXELS * 9 / 10; }

class HiddenCodesEndToEnd : public GameOnScreen {
protected:
    void type(const std::string& letters) { game.key(window, typedKeys(letters)); }

    // Grabs the window after the events sent so far have been handled.
    Screenshot settled(const std::string& name) {
        nextFrames();
        Screenshot shot = Screenshot::grab(window);
        shot.save(shotPath(name));
        return shot;
    }

    // Presses the left button in the window's middle, drags 40 pixels to the
    // right (about 57 degrees of turn) and lets go.
    void leftDrag() {
        const std::string on = " --window " + window + " ";
        runCommand("xdotool mousemove" + on + "640 360 mousedown 1 mousemove" + on + "680 360 mouseup 1");
    }
};
}  // namespace

TEST_F(HiddenCodesEndToEnd, BunnyModeAndInspectionCamera) {
    const Screenshot start = Screenshot::grab(window);
    start.save(shotPath("codes-start"));
    EXPECT_TRUE(plain(start)) << orangeGround(start);
    EXPECT_TRUE(facingAhead(start)) << skyShown(start);

    type("meadows");
    const Screenshot orangeScene = shootUntil("codes-bunny", bunny);
    EXPECT_TRUE(bunny(orangeScene)) << orangeGround(orangeScene);

    type("MEADOWS");
    const Screenshot backToPlain = shootUntil("codes-bunny-off", plain);
    EXPECT_TRUE(plain(backToPlain)) << orangeGround(backToPlain);

    // Without inspection mode the mouse buttons reach nothing.
    leftDrag();
    const Screenshot ignored = settled("codes-drag-ignored");
    EXPECT_TRUE(facingAhead(ignored)) << skyShown(ignored);

    type("letmeseebehindit");
    leftDrag();
    const Screenshot turnedScene = settled("codes-turned");
    EXPECT_TRUE(turned(turnedScene)) << skyShown(turnedScene) << " " << turnedScene.count(endToEnd::WINDOW, cleared);

    // Typed again, the mode is off: the view stays where it was, and a drag
    // turns it no further. The mountains scroll on meanwhile, so the empty
    // area matches only nearly.
    type("LetMeSeeBehindIt");
    leftDrag();
    const Screenshot stayed = settled("codes-inspection-off");
    const double sameEmptiness = Screenshot::overlap(stayed.mask(cleared), turnedScene.mask(cleared));
    EXPECT_GT(sameEmptiness, 0.9);
    EXPECT_TRUE(turned(stayed)) << skyShown(stayed);

    // The menu still ends the game.
    game.key(window, "Escape");
    EXPECT_EQ(game.waitForExit(TIMEOUT), 0) << game.output();
}
