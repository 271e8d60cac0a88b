/*
 * Drives a camera shaker through requests and time steps. A request can only raise the strength,
 * update wears it down, and the offset follows as smoothed random jitter bounded by what strength
 * is left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "cameraShaker.h"

TEST(CameraShaker, KeepsTheStrongestRequest) {
    cameraShaker shaker;
    shaker.shake(2.0f);
    shaker.shake(0.4f);
    EXPECT_FLOAT_EQ(shaker.strength, 2.0f);

    cameraShaker rising;
    rising.shake(0.4f);
    rising.shake(2.0f);
    EXPECT_FLOAT_EQ(rising.strength, 2.0f);
}

TEST(CameraShaker, DecaysAndIsCutByLongSteps) {
    cameraShaker shaker;
    shaker.shake(2.0f);
    shaker.update(1.0f / 60);
    EXPECT_NEAR(shaker.strength, 2.0f * (1 - 8.0f / 60), 1e-5);
    // Strength loses 8 times the step as a share: 8 * 0.125 = 1 takes all of it. The half second
    // below would give 1 - 4 = -3, so the result must stop at 0.
    shaker.update(0.125f);
    EXPECT_EQ(shaker.strength, 0.0f);
    shaker.shake(1.0f);
    shaker.update(0.5f);
    EXPECT_EQ(shaker.strength, 0.0f);
}

TEST(CameraShaker, OffsetIsSmoothedJitterWithinBounds) {
    cameraShaker calm;
    calm.currentShake = Vec3Df(1, 1, 1);
    calm.update(1.0f / 60);
    EXPECT_FLOAT_EQ(calm.currentShake[0], 0.2f);
    EXPECT_FLOAT_EQ(calm.currentShake[1], 0.2f);
    EXPECT_FLOAT_EQ(calm.currentShake[2], 0.2f);

    srand(7);
    cameraShaker shaker;
    shaker.shake(1.0f);
    for (int frame = 0; frame < 200; ++frame) {
        const Vec3Df before = shaker.currentShake;
        shaker.update(1.0f / 60);
        for (int axis = 0; axis < 3; ++axis) {
            // A fifth of the old offset is kept, and the rest is jitter no larger than the
            // strength after this step.
            EXPECT_LE(std::fabs(shaker.currentShake[axis] - 0.2f * before[axis]), 0.8f * shaker.strength + 1e-6f);
        }
    }
}
