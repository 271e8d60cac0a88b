/*
 * Checks the car's driving, cannon, jump, cool-down, health and geometry by calling Player
 * directly, with no game loop around it. Time passes only through the calls a test makes:
 * updateJump advances the jump, update the cool-down, regeneration and wheels. Tests build their
 * own cars, so the one state they share is the static Pasen::spyEnabled.
 */
#include <gtest/gtest.h>

#include "helper.h"
#include "pasen.h"
#include "player.h"

using Enums::PlayerAction;

TEST(Player, DriveStepsStopAtTheBounds) {
    struct Case { float startX; PlayerAction action; float expectedX; };
    // A step is 0.5 and is cut short at -1 and 19. A car already left of -1 is not pulled back to
    // the bound: from -4 it can step right to -3.5, but not further left.
    const Case cases[] = {
        {-1.0f, Enums::PLAYER_MOVE_LEFT, -1.0f},   {-0.8f, Enums::PLAYER_MOVE_LEFT, -1.0f},
        {3.0f, Enums::PLAYER_MOVE_LEFT, 2.5f},     {18.8f, Enums::PLAYER_MOVE_RIGHT, 19.0f},
        {19.0f, Enums::PLAYER_MOVE_RIGHT, 19.0f},  {-4.0f, Enums::PLAYER_MOVE_RIGHT, -3.5f},
        {-4.0f, Enums::PLAYER_MOVE_LEFT, -4.0f},
    };
    for (const Case& c : cases) {
        Player car;
        car.position[0] = c.startX;
        car.newPlayerAction(c.action);
        EXPECT_FLOAT_EQ(car.position[0], c.expectedX) << c.startX << " action " << c.action;
    }
}

TEST(Player, CanonTurnsInStepsBetweenMinus45And90) {
    Player car;
    const float ups[] = {45, 90, 90};
    for (float expected : ups) {
        car.newPlayerAction(Enums::PLAYER_CANON_UP);
        EXPECT_EQ(car.turretRotation, expected);
    }
    // Reset brings the cannon back to 0; from 90, one step down would give 45 instead of -45.
    car.reset();
    car.newPlayerAction(Enums::PLAYER_CANON_DOWN);
    EXPECT_EQ(car.turretRotation, -45);
    car.newPlayerAction(Enums::PLAYER_CANON_DOWN);
    EXPECT_EQ(car.turretRotation, -45);
}

TEST(Player, JumpIsAHalfSecondHalfSine) {
    Player car;
    car.newPlayerAction(Enums::PLAYER_JUMP);
    EXPECT_FALSE(car.isNotJumping());
    car.updateJump(0.25f - 0.00005f);
    EXPECT_NEAR(car.getCurrentJumpHeight(), 2.0f, 1e-4);
    EXPECT_NEAR(car.getBottom(), 2.0f, 1e-4);
    EXPECT_NEAR(car.getTop(), 4.0f, 1e-4);
    car.newPlayerAction(Enums::PLAYER_JUMP);  // ignored in the air
    EXPECT_NEAR(car.jumpProgress, 0.5f, 1e-4);
    // Progress is time over 0.5 s: this brings it to about 0.9, still in the air, and the next 0.1
    // s takes it past 1, which ends the jump at height 0.
    car.updateJump(0.2f);
    EXPECT_FALSE(car.isNotJumping());
    car.updateJump(0.1f);
    EXPECT_TRUE(car.isNotJumping());
    EXPECT_EQ(car.getCurrentJumpHeight(), 0.0f);
}

TEST(Player, CoolDownRunsOnlyInUpdate) {
    Player car;
    EXPECT_TRUE(car.canFire());
    car.fire();
    EXPECT_FALSE(car.canFire());
    car.updateJump(1.0f);
    EXPECT_FALSE(car.canFire());
    // Nineteen frames are about 0.317 s, too short; twenty-one are 0.35 s, enough. The twentieth,
    // at about 0.333 s, is left unchecked.
    for (int frame = 0; frame < 19; ++frame) car.update(0.0f, 1.0f / 60);
    EXPECT_FALSE(car.canFire());
    car.update(0.0f, 1.0f / 60);
    car.update(0.0f, 1.0f / 60);
    EXPECT_TRUE(car.canFire());
}

TEST(Player, HitsRegenerationAndInspectionMode) {
    Player car;
    for (int hit = 0; hit < 10; ++hit) car.onHit();
    EXPECT_EQ(car.health, 0.0f);
    EXPECT_EQ(car.getHealthPercentage(), 0.0f);
    // The flash does not add up over the ten hits.
    EXPECT_FLOAT_EQ(car.flashTime, 0.3f);

    car.health = 99.99f;
    car.update(0.0f, 1.0f / 60);
    // One frame adds 0.025, that is 1.5 health per second.
    EXPECT_NEAR(car.health, 100.015f, 1e-4);  // regeneration does not clamp

    Pasen::spyEnabled = true;
    Player immune;
    immune.onHit();
    // Switched off before the checks, so that later tests do not get immune cars.
    Pasen::spyEnabled = false;
    EXPECT_EQ(immune.health, 100.0f);
    EXPECT_EQ(immune.flashTime, 0.0f);
}

TEST(Player, GeometryAndWheels) {
    Player car;
    car.position[0] = 3.0f;
    EXPECT_FLOAT_EQ(car.getLeft(), 3.0f);
    EXPECT_FLOAT_EQ(car.getRight(), 5.25f);
    EXPECT_FLOAT_EQ(car.getCenter()[0], 4.125f);
    EXPECT_FLOAT_EQ(car.getCenter()[1], 1.0f);
    EXPECT_NEAR(car.getCenterWheel1Y(), 0.3714f, 1e-4);
    EXPECT_NEAR(car.getCenterWheel2Y(), 1.3325f, 1e-4);
    EXPECT_NEAR(car.getTurretPosition()[0], 3.0f + 2.1299f, 1e-4);
    EXPECT_NEAR(car.getTurretPosition()[1], 1.6630f, 1e-4);

    // One circumference of the small wheel rolled is a full clockwise turn.
    const float circumference = static_cast<float>(car.diameterWheel1 * Helper::PI);
    // The wheel's angle follows the first argument plus the car's x, so the 3 it stands at is
    // subtracted to leave exactly one circumference.
    car.update(circumference - 3.0f, 0.0f);
    EXPECT_NEAR(car.wheel1Rotation, -360.0f, 1e-2);
}
