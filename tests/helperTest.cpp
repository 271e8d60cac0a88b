/*
 * Pins down the small helpers for comparing, drawing random numbers and testing rectangles, mostly
 * at their edge cases. The random tests seed rand() themselves, so their results repeat from run
 * to run, and one of them recomputes the results from the raw numbers. The rectangle tests fix
 * that edges count as outside and that a collision is judged from one side only.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "helper.h"

TEST(Helper, MinAndMaxGiveTiesAndNanToTheSecondArgument) {
    EXPECT_EQ(Helper::Min(1.0f, 2.0f), 1.0f);
    EXPECT_EQ(Helper::Max(1.0f, 2.0f), 2.0f);
    EXPECT_EQ(Helper::Min(2, 1), 1);
    EXPECT_EQ(Helper::Max(2, 1), 2);
    // -0 and +0 compare equal, so the tie shows which argument came back.
    EXPECT_TRUE(std::signbit(Helper::Min(0.0f, -0.0f)));
    EXPECT_FALSE(std::signbit(Helper::Max(-0.0f, 0.0f)));
    // A comparison with NaN is false, so the second argument comes back whichever of the two is
    // NaN.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Helper::Min(nan, 3.0f), 3.0f);
    EXPECT_TRUE(std::isnan(Helper::Max(3.0f, nan)));
}

TEST(Helper, RandomFunctionsFollowTheSeededGenerator) {
    srand(1234);
    // A braced list is evaluated from left to right, so raw[i] is the number that the i-th helper
    // call below draws after the reseeding.
    const int raw[4] = {rand(), rand(), rand(), rand()};
    srand(1234);
    const float r0 = static_cast<float>(raw[0]) / 2147483648.0f;
    EXPECT_EQ(Helper::randFloat(), r0);
    EXPECT_EQ(Helper::randFloat(3.0f), static_cast<float>(raw[1]) / 2147483648.0f * 3.0f * 2 - 3.0f);
    EXPECT_EQ(Helper::randFloat(2.0f, 5.0f), static_cast<float>(raw[2]) / 2147483648.0f * 3.0f + 2.0f);
    // The cast cuts off the fraction: a draw of 0.99 gives 20 + 39.6, so 59.
    EXPECT_EQ(Helper::randInt(20, 60), static_cast<int>(20.0f + static_cast<float>(raw[3]) / 2147483648.0f * 40.0f));
}

TEST(Helper, RandomRanges) {
    srand(99);
    for (int i = 0; i < 2000; ++i) {
        const float unit = Helper::randFloat();
        // 1 is allowed because a raw number close to 2^31 rounds up to 2^31 as a float.
        EXPECT_TRUE(unit >= 0 && unit <= 1);
        const float symmetric = Helper::randFloat(-2.0f);  // a negative max still spans max..-max
        EXPECT_TRUE(symmetric >= -2 && symmetric <= 2);
        const int ranged = Helper::randInt(20, 60);
        EXPECT_TRUE(ranged >= 20 && ranged <= 59);
        const int centred = Helper::randInt(3);
        EXPECT_TRUE(centred >= -3 && centred <= 3);
        EXPECT_FALSE(Helper::randBool(0.0f));
    }
    EXPECT_EQ(Helper::randFloat(0.0f), 0.0f);
    EXPECT_EQ(Helper::randFloat(5.0f, 5.0f), 5.0f);
}

TEST(Helper, RandBoolIsStrict) {
    // randBool(chance) is r < chance: with chance 1 it is true for any r below 1.
    srand(5);
    int trues = 0;
    for (int i = 0; i < 1000; ++i) trues += Helper::randBool(1.0f) ? 1 : 0;
    EXPECT_EQ(trues, 1000);
    int halves = 0;
    for (int i = 0; i < 4000; ++i) halves += Helper::randBool() ? 1 : 0;
    // The spread of 4000 even draws is about 32, so 200 leaves ample room.
    EXPECT_NEAR(halves, 2000, 200);
}

TEST(Helper, IsInsideExcludesEdges) {
    struct Case { float x, y; bool inside; };
    const Case cases[] = {
        {5, 5, true}, {0, 5, false}, {10, 5, false}, {5, 10, false}, {5, 0, false}, {-1, 5, false}, {0.001f, 9.999f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Helper::isInside(0, 10, 10, 0, c.x, c.y), c.inside) << c.x << "," << c.y;
    }
}

TEST(Helper, IsCollidingTestsOnlyTheObjectsCorners) {
    // Left, right, top and bottom of the object. Only its corners count, and strictly: the plus
    // sign has corners at x -5 and 15, all outside the box, although the two shapes cross.
    struct Case { const char* name; float l, r, t, b; bool colliding; };
    // The box is x 0..10, y 0..10 throughout.
    const Case cases[] = {
        {"identical rectangles", 0, 10, 10, 0, false},
        {"object inside the box", 2, 4, 4, 2, true},
        {"object wholly containing the box", -5, 15, 15, -5, false},
        {"plus-sign overlap", -5, 15, 6, 4, false},
        {"only the top-left corner inside", 8, 12, 2, -2, true},
        {"bottom-left corner inside", 8, 12, 12, 8, true},
        {"right edge touching", 10, 12, 5, 3, false},
        {"apart", 20, 30, 30, 20, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Helper::isColliding(0, 10, 10, 0, c.l, c.r, c.t, c.b), c.colliding) << c.name;
    }
    // Swapping box and object changes the answer.
    EXPECT_FALSE(Helper::isColliding(2, 4, 4, 2, 0, 10, 10, 0));
}
