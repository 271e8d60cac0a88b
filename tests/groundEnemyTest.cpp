/*
 * Checks a rabbit's random size, its sitting, its hops and its drift with the scrolling world. The
 * tests seed rand() and either repeat the draws the rabbit is about to make or put it straight
 * into a hop, then step it with update() and compare its fields. Test and rabbit share one
 * generator, so the order of draws is itself under test: a draw added to or moved in the
 * constructor or the sitting update breaks the predictions.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "fakeTextures.h"
#include "groundEnemy.h"
#include "helper.h"

namespace {
const FakeTextures table;
const float FRAME = 1.0f / 60;
const float SCROLL = -0.75f;  // the world's speed on the screen
const Vec3Df BIRTH(14.0f, -0.01f, 0.01f);

void expectVec(const Vec3Df& actual, const Vec3Df& expected, const std::string& what) {
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(actual[axis], expected[axis], 1e-4) << what << ", axis " << axis;
}

// Seeds right before construction, so the two size draws are the first two numbers of the seed's
// sequence and the first sitting update gets the third.
GroundEnemy seededRabbit(unsigned seed) {
    srand(seed);
    return GroundEnemy(BIRTH, table.names);
}

// The update in which a rabbit built with this seed starts its first hop:
// construction draws two numbers, then each sitting update draws one.
int firstHopUpdate(unsigned seed) {
    srand(seed);
    Helper::randFloat();
    Helper::randFloat();
    // Counts from 1: if the third number is already above 0.95, the hop starts in update 1. The
    // generator is left advanced, so a rabbit has to be seeded again after this call.
    int update = 1;
    while (Helper::randFloat() <= 0.95f) ++update;
    return update;
}
}  // namespace

TEST(GroundEnemy, RandomSizeSinksItsFeetAndSetsItsMargins) {
    for (unsigned seed : {1u, 2u, 99u}) {
        srand(seed);
        // Width is drawn before height, and the height scales with it: draws of 0.5 and 0.5 give
        // 1.5 and (0.1 + 0.9) * 1.5 = 1.5. The results are compared exactly, so the float
        // arithmetic has to match the rabbit's.
        const float xsize = Helper::randFloat() + 1;
        const float ysize = (Helper::randFloat() * 0.2f + 0.9f) * xsize;
        const GroundEnemy rabbit = seededRabbit(seed);
        const std::string name = "seed " + std::to_string(seed);

        EXPECT_EQ(rabbit.xsize, xsize) << name;
        EXPECT_EQ(rabbit.ysize, ysize) << name;
        EXPECT_TRUE(xsize >= 1 && xsize <= 2) << name;
        EXPECT_TRUE(ysize >= 0.9f * xsize && ysize <= 1.1f * xsize) << name;
        // A wider rabbit sinks further: at xsize 1.5 its y is -0.01 - 0.129 = -0.139.
        expectVec(rabbit.position, Vec3Df(14, -0.01f - 0.086f * xsize, 0.01f), name);
        EXPECT_FLOAT_EQ(rabbit.collisionMarginX, xsize / 4) << name;
        EXPECT_FLOAT_EQ(rabbit.collisionMarginY, ysize / 4) << name;
        EXPECT_EQ(rabbit.state, 0) << name;
        EXPECT_EQ(rabbit.time, 0.0f) << name;
        EXPECT_EQ(rabbit.idle.textures, AnimatedQuad::createBunnyIdle(table.names).textures) << name;
        const AnimatedQuad jump = AnimatedQuad::createBunnyJump(table.names, xsize);  // its arc as high as it is wide
        ASSERT_EQ(rabbit.action.offsets.size(), jump.offsets.size()) << name;
        for (size_t i = 0; i < jump.offsets.size(); ++i) expectVec(rabbit.action.offsets[i], jump.offsets[i], name);
        expectVec(rabbit.getRealPosition(), rabbit.position, name + ", sitting");
    }
}

TEST(GroundEnemy, SittingRabbitHopsWhenItsDrawIsAbove095) {
    for (unsigned seed : {3u, 11u, 2024u}) {
        const int hopAt = firstHopUpdate(seed);
        GroundEnemy rabbit = seededRabbit(seed);
        const std::string name = "seed " + std::to_string(seed);
        for (int update = 1; update < hopAt; ++update) {
            const float x = rabbit.position[0];
            rabbit.update(FRAME, SCROLL);
            ASSERT_EQ(rabbit.state, 0) << name << ", update " << update;
            // Sitting, it moves only with the world, by 0.75 / 60 = 0.0125 an update.
            EXPECT_NEAR(rabbit.position[0], x - 0.0125f, 1e-5) << name;
        }
        rabbit.update(FRAME, SCROLL);
        EXPECT_EQ(rabbit.state, 1) << name;
        // Started and already updated once, which only clears its skip.
        EXPECT_TRUE(rabbit.action.animating) << name;
        EXPECT_FALSE(rabbit.action.skip) << name;
        EXPECT_EQ(rabbit.action.frame, 0) << name;
        EXPECT_EQ(rabbit.action.time, 0.0f) << name;
        EXPECT_NEAR(rabbit.time, hopAt * FRAME, 1e-5) << name;
    }
}

// The hop carries the sprite 0.7 to the left; when it ends the rabbit's own
// position takes the 0.7 over, so it sits where the hop came down.
TEST(GroundEnemy, HopEndsWithTheStepTakenOverAndTheIdleRestarted) {
    struct Case {
        float dt;
        int updates;  // up to and including the one in which the hop ends
    };
    // The first update only clears the skip, so the hop ends after 12 counted steps of 0.1 (1.2),
    // 39 of 0.03 (1.17) or 3 of 0.5 (1.5); 38 steps of 0.03 (1.14) are still too few.
    const Case cases[] = {{0.1f, 13}, {0.03f, 40}, {0.5f, 4}};
    for (const Case& c : cases) {
        const std::string name = "dt " + std::to_string(c.dt);
        GroundEnemy rabbit = seededRabbit(5);
        // Sets up the hop directly, so that its start depends on no draw.
        rabbit.state = 1;
        rabbit.action.start();
        // Notes the first number of seed 8 and rewinds. This comes after the construction, which
        // seeds and draws itself; any draw during the hop would make the last check see a later
        // number.
        srand(8);
        const int nextRandom = rand();
        srand(8);

        Vec3Df real;
        for (int update = 1; update < c.updates; ++update) {
            rabbit.update(c.dt, SCROLL);
            ASSERT_EQ(rabbit.state, 1) << name << ", update " << update;
            // After the loop this still holds the place in the last hop frame, which the checks
            // below start from.
            real = rabbit.getRealPosition();
            expectVec(real, rabbit.position + rabbit.action.offset, name);
        }
        EXPECT_EQ(rabbit.action.frame, 8) << name;
        expectVec(real, rabbit.position + Vec3Df(-0.7f, -0.1f, 0), name + ", last hop frame");

        const float baseX = rabbit.position[0];
        rabbit.update(c.dt, SCROLL);
        EXPECT_EQ(rabbit.state, 0) << name;
        EXPECT_NEAR(rabbit.position[0], baseX + SCROLL * c.dt - 0.7f, 1e-4) << name;
        // On the screen the rabbit only scrolls on, since the 0.7 already showed as the sprite's
        // offset.
        EXPECT_NEAR(rabbit.getRealPosition()[0], real[0] + SCROLL * c.dt, 1e-4) << name;
        // The time left over from the hop only clears the restarted idle's skip.
        EXPECT_TRUE(rabbit.idle.animating) << name;
        EXPECT_FALSE(rabbit.idle.skip) << name;
        EXPECT_EQ(rabbit.idle.frame, 0) << name;
        EXPECT_EQ(rabbit.idle.time, 0.0f) << name;
        EXPECT_EQ(rand(), nextRandom) << name << ": a hopping rabbit draws no random numbers";
    }
}

TEST(GroundEnemy, ScrollsWithTheWorldAndStepsLeftAtEachHop) {
    for (unsigned seed : {4u, 17u}) {
        GroundEnemy rabbit = seededRabbit(seed);
        const float startX = rabbit.position[0];
        int hops = 0;
        for (int update = 0; update < 600; ++update) {
            const int before = rabbit.state;
            rabbit.update(FRAME, SCROLL);
            // Only finished hops count: one still under way at the end has not yet moved the
            // rabbit's own position.
            if (before == 1 && rabbit.state == 0) ++hops;
        }
        EXPECT_GE(hops, 3) << seed;
        // 600 updates make 10 seconds, so the world alone carries it 7.5 to the left; three hops
        // would make that 9.6. The tolerance leaves room for rounding summed over all the updates.
        EXPECT_NEAR(rabbit.position[0], startX + 600 * FRAME * SCROLL - 0.7f * hops, 2e-3) << seed;
        EXPECT_NEAR(rabbit.time, 10.0f, 1e-3) << seed;
    }
}
