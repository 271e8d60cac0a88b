/*
 * Checks AnimatedQuad by feeding it time steps through update() and reading back its frame, time,
 * offset and flags. The tests share one fake texture table, whose names go into the create
 * functions and, through slots(), into the expected lists. A started quad ignores the time of its
 * first update, so step lists and loops here spend one update on that before time counts. The last
 * tests build quads from lists that are empty or do not fit together and check both the printed
 * message and what is left of the lists.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "animatedQuad.h"
#include "fakeTextures.h"

using namespace Enums;

namespace {
const FakeTextures table;

// Looks the expected names up by slot, so a preset that takes the wrong slot shows up as a
// different name.
std::vector<GLuint> slots(std::initializer_list<int> list) {
    std::vector<GLuint> names;
    for (int slot : list) names.push_back(FakeTextures::of(slot));
    return names;
}

// The label in what tells which of several similar checks failed, since the line number is the
// same for all callers.
void expectVec(const Vec3Df& actual, float x, float y, float z, const std::string& what) {
    EXPECT_NEAR(actual[0], x, 1e-5) << what;
    EXPECT_NEAR(actual[1], y, 1e-5) << what;
    EXPECT_NEAR(actual[2], z, 1e-5) << what;
}
}  // namespace

TEST(AnimatedQuad, FirstUpdateAfterStartOnlyClearsSkip) {
    AnimatedQuad explosion = AnimatedQuad::createExplosion(table.names);
    EXPECT_TRUE(explosion.skip);
    // A whole second would run past the explosion's 0.45 s, so this shows that the step is
    // dropped, not just shortened.
    EXPECT_EQ(explosion.update(1.0f), 0.0f);
    EXPECT_EQ(explosion.frame, 0);
    EXPECT_EQ(explosion.time, 0.0f);
    EXPECT_FALSE(explosion.skip);

    // The first frame takes no time, so 0.05 s later the second one shows.
    EXPECT_EQ(explosion.update(0.05f), 0.0f);
    EXPECT_EQ(explosion.frame, 1);
    EXPECT_FLOAT_EQ(explosion.time, 0.05f);
}

// The zero-time case in numbers: at 0.6 s the first frame's 0.5 s are over, yet frame 1 still gets
// its one update; the next update moves on to frame 2 although dt is 0. The looping case reaches
// 0.15 s (frame 1), then 0.25 s, which is 0.05 s into the second round (frame 0).
TEST(AnimatedQuad, FramesFollowElapsedTime) {
    struct Case {
        const char* name;
        AnimatedQuad quad;
        // The first entry is the one swallowed by skip, so its size does not matter: the
        // explosion's first 0.1 s still leaves frame 0.
        std::vector<float> steps;  // dt of each update from start on
        std::vector<int> frames;   // frame shown after each
    };
    const Case cases[] = {
        {"explosion at 0.1 s", AnimatedQuad::createExplosion(table.names), {0.1f, 0.1f, 0.1f, 0.1f, 0.1f},
         {0, 1, 3, 6, 8}},
        {"zero-time frame shows once, even for dt 0", AnimatedQuad({1, 2, 3}, {0.5f, 0.0f, 0.5f}),
         {0.0f, 0.6f, 0.0f, 0.3f}, {0, 1, 2, 2}},
        {"fire particle of 0.9 s: 0.1 s a frame", AnimatedQuad::createFireParticle(table.names, 0.9f),
         {0.0f, 0.05f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, {0, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"looping goes round", AnimatedQuad({1, 2}, {0.1f, 0.1f}, true), {0.0f, 0.15f, 0.1f, 0.1f},
         {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        // The table is const and update() changes the quad, so each case plays on a copy.
        AnimatedQuad quad = c.quad;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            // The result is time left over after the end, hence 0 while playing, also when a loop
            // wraps round.
            EXPECT_EQ(quad.update(c.steps[i]), 0.0f) << c.name << ", update " << i;
            EXPECT_EQ(quad.frame, c.frames[i]) << c.name << ", update " << i;
        }
        EXPECT_TRUE(quad.animating) << c.name;
    }
}

TEST(AnimatedQuad, ExplosionEndsWithTheTimeLeftOver) {
    AnimatedQuad explosion = AnimatedQuad::createExplosion(table.names);
    // The first call only clears skip, so five calls make 0.4 s. The sixth reaches 0.5 s, and the
    // frames last 0.1 + 7 * 0.05 = 0.45 s, which leaves 0.05 s.
    for (int call = 0; call < 5; ++call) explosion.update(0.1f);
    EXPECT_EQ(explosion.frame, 8);
    EXPECT_NEAR(explosion.update(0.1f), 0.05f, 1e-4);
    EXPECT_EQ(explosion.frame, 0);
    EXPECT_FALSE(explosion.animating);

    // Not stopped by itself: it plays on from frame 0 until restarted.
    EXPECT_EQ(explosion.update(0.1f), 0.0f);
    EXPECT_GT(explosion.frame, 0);
    explosion.start();
    EXPECT_EQ(explosion.frame, 0);
    EXPECT_EQ(explosion.time, 0.0f);
    EXPECT_TRUE(explosion.skip);
    EXPECT_TRUE(explosion.animating);
}

// The bullet's frame times are all 0, so every update after the first has to pick another frame.
TEST(AnimatedQuad, BulletNeverShowsAFrameTwiceInARow) {
    for (unsigned seed : {1u, 42u, 2024u}) {
        srand(seed);
        AnimatedQuad bullet = AnimatedQuad::createBullet(table.names);
        // Clears skip before the loop; that update keeps its frame and would fail the check for a
        // change.
        bullet.update(1.0f / 60);
        std::set<int> seen = {bullet.frame};
        for (int update = 0; update < 500; ++update) {
            const int before = bullet.frame;
            bullet.update(1.0f / 60);
            ASSERT_NE(bullet.frame, before) << "seed " << seed << ", update " << update;
            ASSERT_GE(bullet.frame, 0);
            ASSERT_LT(bullet.frame, 5);
            seen.insert(bullet.frame);
        }
        // All five frames must turn up, so merely switching between two of them does not pass.
        EXPECT_EQ(seen.size(), 5u) << "seed " << seed;
        EXPECT_TRUE(bullet.animating);
    }
}

// The nine frames last 1.15 s, about 70 updates. A step of 1/60 s is shorter than the shortest
// frame, 0.075 s, so no frame is jumped over and eight changes are seen.
TEST(AnimatedQuad, BunnyJumpHopsAndKeepsItsLastOffsetWhenItEnds) {
    AnimatedQuad jump = AnimatedQuad::createBunnyJump(table.names, 1.0f);
    int changes = 0;
    int updates = 0;
    float remainder = 0.0f;
    // The limit of 200 keeps the test from hanging if the animation fails to end.
    while (jump.animating && updates < 200) {
        const int before = jump.frame;
        remainder = jump.update(1.0f / 60);
        ++updates;
        // The ending update also sets the frame back to 0; testing animating first keeps that from
        // counting as a ninth change.
        if (jump.animating && jump.frame != before && ++changes == 2) {
            expectVec(jump.offset, -0.1f, 0.76f, 0.0f, "offset after the second change");
            expectVec(jump.offsets[jump.frame], -0.1f, 0.76f, 0.0f, "drawn offset after the second change");
        }
    }
    EXPECT_FALSE(jump.animating);
    EXPECT_EQ(changes, 8);
    EXPECT_EQ(jump.frame, 0);
    // The frame is already 0 here, but offset still holds the last frame's value, not the zero
    // offset of frame 0.
    expectVec(jump.offset, -0.7f, -0.1f, 0.0f, "offset on the ending update");
    EXPECT_GE(remainder, 0.0f);
    EXPECT_LT(remainder, 1.0f / 60);

    // The arc's height scales with the sprite height; the ends stay at -0.1.
    struct Offset { float x, fixedY, perHeight; };
    // Expected y is fixedY + height * perHeight: at height 2, frame 2 sits at 2 * 0.76 = 1.52
    // while frame 1 stays at -0.1. At height 1 a fixed part and a scaled part could not be told
    // apart.
    const Offset hop[] = {{0, 0, 0},        {0, -0.1f, 0},    {-0.1f, 0, 0.76f},
                          {-0.2f, 0, 1.15f}, {-0.3f, 0, 1.18f}, {-0.4f, 0, 1.06f},
                          {-0.5f, 0, 0.9f},  {-0.6f, 0, 0.55f}, {-0.7f, -0.1f, 0}};
    const AnimatedQuad tall = AnimatedQuad::createBunnyJump(table.names, 2.0f);
    ASSERT_EQ(tall.offsets.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        expectVec(tall.offsets[i], hop[i].x, hop[i].fixedY + 2.0f * hop[i].perHeight, 0.0f,
                  "frame " + std::to_string(i));
    }
}

TEST(AnimatedQuad, PresetsTakeTheirSlotsAndTimes) {
    struct Case {
        const char* name;
        AnimatedQuad quad;
        std::vector<GLuint> textures;
        std::vector<float> frameTimes;
        bool loop;
        bool random;
    };
    // Captures while the table below builds its quads, so the empty output proves that no preset
    // sets off a constructor warning.
    testing::internal::CaptureStdout();
    // The times are compared exactly further down, so this is written as a division; 0.1f might
    // differ in the last bit.
    const float f = 0.9f / 9;
    const float e = 0.05f;
    const int a3 = T_ENEMY_GROUND_ACTION3;
    const Case cases[] = {
        {"explosion", AnimatedQuad::createExplosion(table.names),
         slots({T_EXPLOSION1, T_EXPLOSION2, T_EXPLOSION3, T_EXPLOSION4, T_EXPLOSION5, T_EXPLOSION6, T_EXPLOSION7,
                T_EXPLOSION8, T_EXPLOSION9}),
         {0, 0.1f, e, e, e, e, e, e, e}, false, false},
        {"fire", AnimatedQuad::createFireParticle(table.names, 0.9f),
         slots({T_FIRE1, T_FIRE2, T_FIRE3, T_FIRE4, T_FIRE5, T_FIRE6, T_FIRE7, T_FIRE8, T_FIRE9}),
         {f, f, f, f, f, f, f, f, f}, false, false},
        {"grass", AnimatedQuad::createGrassParticle(table.names, 0.7f), slots({T_PARTICLE_GRASS}), {0.7f}, false,
         false},
        {"ground", AnimatedQuad::createGroundParticle(table.names, 0.6f), slots({T_PARTICLE_GROUND}), {0.6f},
         false, false},
        {"pew", AnimatedQuad::createPew(table.names, 0.2f), slots({T_PEW}), {0.2f}, false, false},
        {"bullet", AnimatedQuad::createBullet(table.names),
         slots({T_BULLET_1, T_BULLET_2, T_BULLET_3, T_BULLET_4, T_BULLET_5}), {0, 0, 0, 0, 0}, true, true},
        {"bunny idle", AnimatedQuad::createBunnyIdle(table.names),
         slots({T_ENEMY_GROUND_IDLE1, T_ENEMY_GROUND_IDLE2, T_ENEMY_GROUND_IDLE3, T_ENEMY_GROUND_IDLE4}),
         {0.5f, 0.1f, 0.5f, 0.1f}, false, false},
        {"bunny jump", AnimatedQuad::createBunnyJump(table.names, 1.0f),
         slots({T_ENEMY_GROUND_ACTION1, T_ENEMY_GROUND_ACTION2, a3, a3, a3, a3, T_ENEMY_GROUND_ACTION4,
                T_ENEMY_GROUND_ACTION4, T_ENEMY_GROUND_ACTION5}),
         {0.1f, 0.4f, 0.075f, 0.075f, 0.075f, 0.075f, 0.075f, 0.075f, 0.2f}, false, false},
    };
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    for (const Case& c : cases) {
        EXPECT_EQ(c.quad.textures, c.textures) << c.name;
        EXPECT_EQ(c.quad.frameTimes, c.frameTimes) << c.name;
        EXPECT_EQ(c.quad.offsets.size(), c.textures.size()) << c.name;
        EXPECT_EQ(c.quad.loop, c.loop) << c.name;
        EXPECT_EQ(c.quad.random, c.random) << c.name;
        // Presets come out already started, in the state that start() leaves behind.
        EXPECT_TRUE(c.quad.animating && c.quad.skip && c.quad.frame == 0) << c.name;
    }
    EXPECT_NEAR(AnimatedQuad::createFireParticle(table.names, 0.9f).frameTimes[0], 0.1f, 1e-7);
}

// Unlike a started quad, the placeholder has skip off, so the full second does reach it and still
// changes nothing.
TEST(AnimatedQuad, PlaceholderHasNoFramesAndStaysStill) {
    AnimatedQuad placeholder;
    EXPECT_TRUE(placeholder.textures.empty());
    EXPECT_FALSE(placeholder.animating);
    EXPECT_FALSE(placeholder.loop || placeholder.random || placeholder.skip);
    EXPECT_EQ(placeholder.update(1.0f), 0.0f);
    EXPECT_EQ(placeholder.frame, 0);
    EXPECT_EQ(placeholder.time, 0.0f);
}

// Empty lists leave nothing to show and no last frame to run past: the
// animation keeps animating and never reaches a frame.
TEST(AnimatedQuad, WithoutFramesItNeverShowsAFrameAndNeverEnds) {
    struct Case {
        const char* name;
        // A function rather than a finished quad, so that the constructor runs, and prints, inside
        // the capture of its own case.
        AnimatedQuad (*build)();
        bool loop;
    };
    const Case cases[] = {
        {"no frames", [] { return AnimatedQuad(std::vector<GLuint>(), std::vector<float>()); }, false},
        {"no frames, looping", [] { return AnimatedQuad(std::vector<GLuint>(), std::vector<float>(), true); }, true},
        {"random without frames", [] { return AnimatedQuad(true, std::vector<GLuint>(), std::vector<float>()); },
         true},
        {"textures without times", [] { return AnimatedQuad({1, 2}, std::vector<float>()); }, false},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        AnimatedQuad quad = c.build();
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_NE(printed.find("an animation without frames draws nothing"), std::string::npos) << c.name;
        // Two textures without times end up empty as well: the lists are cut to the shorter
        // length.
        EXPECT_TRUE(quad.textures.empty() && quad.frameTimes.empty() && quad.offsets.empty()) << c.name;
        EXPECT_FALSE(quad.random) << c.name;
        // The random case expects loop to be true although only random was asked for: random
        // brings loop with it and loop stays when random is dropped.
        EXPECT_EQ(quad.loop, c.loop) << c.name;
        for (int update = 0; update < 100; ++update) {
            EXPECT_EQ(quad.update(0.1f), 0.0f) << c.name;
            ASSERT_TRUE(quad.animating) << c.name << ", update " << update;
            ASSERT_FALSE(quad.showsFrame()) << c.name;
        }
    }
}

// One frame cannot avoid repeating itself, so random is turned off; three textures with two times
// keep two frames.
TEST(AnimatedQuad, RejectsAnimationsItCannotPlay) {
    struct Case {
        const char* name;
        AnimatedQuad (*build)();
        size_t frames;
        bool loop;
        const char* message;
    };
    const Case cases[] = {
        {"random with one frame", [] { return AnimatedQuad(true, {7}, {0.0f}); }, 1, true, "at least two frames"},
        {"fewer times than textures", [] { return AnimatedQuad({1, 2, 3}, {0.1f, 0.1f}); }, 2, false,
         "do not match"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        AnimatedQuad quad = c.build();
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_NE(printed.find(c.message), std::string::npos) << c.name << ": " << printed;
        EXPECT_FALSE(quad.random) << c.name;
        EXPECT_EQ(quad.loop, c.loop) << c.name;
        EXPECT_EQ(quad.textures.size(), c.frames) << c.name;
        EXPECT_EQ(quad.frameTimes.size(), c.frames) << c.name;
        EXPECT_EQ(quad.offsets.size(), c.frames) << c.name;
        for (int update = 0; update < 100; ++update) {
            quad.update(0.1f);
            // The cast turns a negative frame into a huge number, so one comparison covers both
            // ends of the range. The second case ends after 0.2 s and is updated far beyond that.
            ASSERT_LT(static_cast<size_t>(quad.frame), c.frames) << c.name;
        }
    }
}
