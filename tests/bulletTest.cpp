/*
 * Fires bullets into fixed positions and checks where they start, how they fly and what they look
 * like. A bullet is built either from a point and an angle or from a Player, which supplies the
 * canon position and turret rotation. Repeated update calls then carry it along its angle. The
 * expected values are worked out by hand, so a change to the speed or the start offset shows up
 * here.
 */
#include <gtest/gtest.h>

#include "bullet.h"
#include "fakeTextures.h"
#include "player.h"

namespace {
const FakeTextures table;
const float FRAME = 1.0f / 60;
}  // namespace

TEST(Bullet, StartPointAndOneSecondOfFlight) {
    // Fired from (4, 3, z); every shot starts 0.17 lower, those at 90 degrees
    // or more also 0.25 further right.
    struct Case {
        float rotation;
        float z;
        float startX, startY;
        float endX, endY;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 4.0f, 2.83f, 10.0f, 2.83f},
        {90.0f, 0.05f, 4.25f, 2.83f, 4.25f, 8.83f},
        {89.9f, 0.05f, 4.0f, 2.83f, 4.0104720f, 8.8299909f},
        {270.0f, -0.3f, 4.25f, 2.83f, 4.25f, -3.17f},  // an enemy shot keeps its z
    };
    // At 89.9 degrees there is no sideways shift, and one second at speed 6 adds 6 * cos =
    // 0.010472 to x and 6 * sin = 5.9999909 to y.
    for (const Case& c : cases) {
        Bullet bullet(Vec3Df(4.0f, 3.0f, c.z), c.rotation, table.names);
        EXPECT_NEAR(bullet.position[0], c.startX, 1e-5) << c.rotation;
        EXPECT_NEAR(bullet.position[1], c.startY, 1e-5) << c.rotation;
        EXPECT_EQ(bullet.position[2], c.z) << c.rotation;
        for (int frame = 0; frame < 60; ++frame) bullet.update(FRAME, 0.0f);
        // Looser than at the start, because sixty float additions pile up rounding.
        EXPECT_NEAR(bullet.position[0], c.endX, 2e-4) << c.rotation;
        EXPECT_NEAR(bullet.position[1], c.endY, 2e-4) << c.rotation;
        EXPECT_EQ(bullet.position[2], c.z) << c.rotation;
        EXPECT_EQ(bullet.rotation, c.rotation);
    }
}

TEST(Bullet, FixedSizeSpeedAndSprite) {
    const Bullet bullet(Vec3Df(0.0f, 0.0f, 0.0f), 90.0f, table.names);
    EXPECT_EQ(bullet.speed, 6.0f);
    EXPECT_EQ(bullet.xsize, 1.0f);
    EXPECT_EQ(bullet.ysize, 0.5f);
    // Pi is taken to eight decimals (Helper::PI_EIGHT_DECIMALS), which leaves a straight-up shot a hair off vertical.
    EXPECT_NEAR(bullet.direction[0], 1.7948967e-9f, 1e-14);
    EXPECT_EQ(bullet.direction[1], 1.0f);
    EXPECT_EQ(bullet.direction[2], 0.0f);
    EXPECT_TRUE(bullet.model.random && bullet.model.loop);
    EXPECT_EQ(bullet.model.textures.size(), 5u);
    EXPECT_EQ(bullet.model.textures[0], FakeTextures::of(Enums::T_BULLET_1));
}

TEST(Bullet, PlayerShotLeavesTheCanonAtDepth005) {
    struct Case {
        int canonSteps;  // upward
        float carZ;
        float shiftX;
    };
    // Two steps up bring the turret to where the 0.25 shift applies, one step does not. The
    // differing car depths show that the shot ignores them.
    const Case cases[] = {{0, 0.0f, 0.0f}, {1, -2.0f, 0.0f}, {2, 0.7f, 0.25f}};
    for (const Case& c : cases) {
        Player car;
        car.position[0] = 3.0f;
        car.position[2] = c.carZ;
        for (int step = 0; step < c.canonSteps; ++step) car.newPlayerAction(Enums::PLAYER_CANON_UP);
        const Bullet shot(&car, table.names);
        const Vec3Df canon = car.getTurretPosition();
        EXPECT_NEAR(shot.position[0], canon[0] + c.shiftX, 1e-5) << c.canonSteps;
        EXPECT_NEAR(shot.position[1], canon[1] - 0.17f, 1e-5) << c.canonSteps;
        EXPECT_EQ(shot.position[2], 0.05f) << c.canonSteps;
        EXPECT_EQ(shot.rotation, car.turretRotation) << c.canonSteps;
    }
}

TEST(Bullet, WorldScrollDoesNotChangeItsPath) {
    Bullet still(Vec3Df(5.0f, 5.0f, 0.05f), 45.0f, table.names);
    Bullet scrolled = still;
    for (int frame = 0; frame < 30; ++frame) {
        still.update(FRAME, 0.0f);
        scrolled.update(FRAME, -12.5f);
    }
    // Compared exactly: the scroll must not enter the arithmetic at all.
    for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(still.position[axis], scrolled.position[axis]);
}
