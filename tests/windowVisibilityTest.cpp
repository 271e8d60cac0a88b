// A window nobody can see gets no picture, while the world steps on and the
// help board keeps its chance every frame.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include "glContext.h"
#include "helper.h"
#include "modelManager.h"
#include "windowStatus.h"
#include "windowVisibility.h"

namespace {
const double FRAME = 1.0 / 60;
const float BOARD_CHANCE = 0.1f;
}  // namespace

TEST(WindowVisibility, WindowStatusesThatHideTheWindow) {
    const struct {
        int status;
        bool visible;
    } cases[] = {
        {GLUT_HIDDEN, false},
        {GLUT_FULLY_COVERED, false},
        {GLUT_FULLY_RETAINED, true},
        {GLUT_PARTIALLY_RETAINED, true},
    };
    WindowVisibility visibility;
    EXPECT_TRUE(visibility.visible);  // until the window system says otherwise
    for (const auto& c : cases) {
        visibility.visible = windowShown(c.status);
        EXPECT_EQ(visibility.visible, c.visible) << "status " << c.status;
    }
}

// The frames as the shell runs them: a step, then the picture or the board's roll.
TEST(WindowVisibility, HiddenFramesStepAndRollTheBoardButDrawNothing) {
    glContext::ensure();
    glContext::useWorldOrtho();
    ModelManager game;
    WindowVisibility visibility;
    int pictures = 0;
    int drawnPolygons = 0;
    int rolls = 0;
    int boards = 0;
    const auto rollBoard = [&] {
        ++rolls;
        boards += Helper::randBool(BOARD_CHANCE) ? 1 : 0;
    };
    const auto drawPicture = [&] {
        ++pictures;
        rollBoard();
        drawnPolygons += static_cast<int>(glContext::capturePolygons([&] { game.draw(); }).size());
    };

    visibility.visible = windowShown(GLUT_HIDDEN);
    const int hiddenFrames = 600;
    double speed = game.speed;
    double displacement = 0;
    for (int frame = 0; frame < hiddenFrames; ++frame) {
        game.advance(FRAME);
        visibility.frame(drawPicture, rollBoard);
        speed += FRAME * game.acceleration;
        displacement += FRAME * speed;
    }
    EXPECT_EQ(pictures, 0);
    EXPECT_EQ(drawnPolygons, 0);
    EXPECT_EQ(rolls, hiddenFrames);
    EXPECT_NEAR(boards, hiddenFrames * BOARD_CHANCE, 30);  // about one frame in ten, as when shown
    EXPECT_NEAR(game.worldDisplacement, displacement, 1e-9);  // every step taken

    visibility.visible = windowShown(GLUT_FULLY_RETAINED);
    game.advance(FRAME);
    visibility.frame(drawPicture, rollBoard);
    EXPECT_EQ(pictures, 1);
    EXPECT_GT(drawnPolygons, 100);  // sky, mountains, clouds, ground and the menu, at once
    EXPECT_EQ(rolls, hiddenFrames + 1);
}
