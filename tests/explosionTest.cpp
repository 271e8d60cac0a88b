/*
 * Checks an explosion from its construction to the end of its sprite, with no drawing involved.
 * The constructor does most of the work: it places the sprite, asks the shaker for a shake and
 * appends debris to the caller's particle list, while update moves the sprite and plays it. The
 * debris are checked twice, first against their ranges over many blasts and then number by number
 * against a replay of the seeded random sequence. That replay ties the tests to the order in which
 * the constructor draws its random numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "explosion.h"
#include "fakeTextures.h"
#include "helper.h"

namespace {
const FakeTextures table;

void expectVec(const Vec3Df& actual, const Vec3Df& expected, const std::string& what) {
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(actual[axis], expected[axis], 1e-5) << what << ", axis " << axis;
}

// The lifetime handed to createFireParticle is spread over the frames, so adding up the frame
// times gives it back.
float lifetimeOf(const Particle& debris) {
    const std::vector<float>& times = debris.anim.frameTimes;
    return std::accumulate(times.begin(), times.end(), 0.0f);
}
}  // namespace

// The corner is the centre less half the size, at a fixed depth of 5 whatever the centre's z. The
// shake asked for is a fifth of the size, and the stronger of that and the current shake stays:
// size 5 asks for 1, which replaces 0.5 but not 3.
TEST(Explosion, CentresItsSpriteShakesAndAppendsDebris) {
    struct Case {
        float size;
        Vec3Df centre;
        float shakeBefore;
        Vec3Df corner;
        float shakeAfter;
    };
    const Case cases[] = {
        {2, {3, 4, -7}, 0, {2, 3, 5}, 0.4f},
        {0, {3, 4, 1}, 0, {3, 4, 5}, 0},          // no sprite, but debris all the same
        {5, {10, 2, 0}, 3, {7.5f, -0.5f, 5}, 3},  // a weaker request leaves a stronger shake alone
        {5, {10, 2, 0}, 0.5f, {7.5f, -0.5f, 5}, 1},
    };
    srand(11);
    const AnimatedQuad blast = AnimatedQuad::createExplosion(table.names);
    for (const Case& c : cases) {
        const std::string name = "size " + std::to_string(c.size) + ", shaken " + std::to_string(c.shakeBefore);
        cameraShaker shaker;
        shaker.shake(c.shakeBefore);
        // A particle of size 7, far larger than any debris, marks the front of the list. It would
        // be missed if the constructor cleared the list or inserted before it.
        std::vector<Particle> particles(1, Particle(Vec3Df(), Vec3Df(), 7.0f, blast));
        const Explosion explosion(c.centre, c.size, &particles, table.names, &shaker);

        EXPECT_FLOAT_EQ(shaker.strength, c.shakeAfter) << name;
        expectVec(explosion.position, c.corner, name);
        EXPECT_EQ(explosion.size, c.size) << name;
        EXPECT_FALSE(explosion.done) << name;
        EXPECT_EQ(explosion.sprite.textures, blast.textures) << name;
        // A new sprite is running but ignores its first update, which the timing in
        // IsDoneOnceItsSpriteHasPlayed depends on.
        EXPECT_TRUE(explosion.sprite.animating && explosion.sprite.skip) << name;
        EXPECT_EQ(particles.front().size, 7.0f) << name << ": debris goes after what was there";
        EXPECT_GE(particles.size(), 1u + 20) << name;
        EXPECT_LE(particles.size(), 1u + 59) << name;
    }
}

TEST(Explosion, DebrisFlyUpAndOutFromTheCentre) {
    srand(3);
    size_t fewest = 100;
    size_t most = 0;
    for (int blast = 0; blast < 200; ++blast) {
        cameraShaker shaker;
        std::vector<Particle> particles;
        const Explosion explosion(Vec3Df(3, 4, 0), 2.0f, &particles, table.names, &shaker);
        fewest = std::min(fewest, particles.size());
        most = std::max(most, particles.size());
        for (const Particle& debris : particles) {
            // The small margin covers rounding, since 3 was added to the offset in float and is
            // subtracted again here.
            ASSERT_LE(std::abs(debris.position[0] - 3), 0.1f + 1e-6f);
            ASSERT_LE(std::abs(debris.position[1] - 4), 0.1f + 1e-6f);
            ASSERT_EQ(debris.position[2], -0.01f);
            ASSERT_GE(debris.direction[1], 0.0f);
            ASSERT_LE(debris.direction[1], 5.0f);
            ASSERT_LE(std::abs(debris.direction[0]), 2.5f);
            ASSERT_EQ(debris.direction[2], 0.0f);
            ASSERT_GE(debris.size, 0.01f);
            ASSERT_LE(debris.size, 0.08f);
            // The lifetime is a sum of rounded frame times, so it can miss its limits by a little.
            ASSERT_GE(lifetimeOf(debris), 0.2f - 1e-5f);
            ASSERT_LE(lifetimeOf(debris), 1.0f + 1e-5f);
        }
    }
    // 20 to 59 pieces, and over 200 blasts both ends come near.
    EXPECT_GE(fewest, 20u);
    // Of the 40 possible counts, six lie in 20 to 25 and six in 54 to 59. With even odds, 200
    // blasts that all miss one of these groups are practically impossible.
    EXPECT_LE(fewest, 25u);
    EXPECT_GE(most, 54u);
    EXPECT_LE(most, 59u);
}

// The random numbers are drawn in a fixed order, so a seeded blast can be
// replayed number by number.
TEST(Explosion, DebrisFollowTheRandomSequence) {
    for (unsigned seed : {1u, 7u, 12345u}) {
        cameraShaker shaker;
        std::vector<Particle> particles;
        srand(seed);
        const Explosion explosion(Vec3Df(3, 4, 9), 2.0f, &particles, table.names, &shaker);

        // Seeding again rewinds the sequence to where the constructor began, so the count has to
        // be the first number it draws.
        srand(seed);
        const size_t count = static_cast<size_t>(Helper::randInt(20, 60));
        ASSERT_EQ(particles.size(), count) << seed;
        for (const Particle& debris : particles) {
            // These calls must keep the constructor's order, with y before x for both position and
            // velocity. They are separate statements because C++ does not fix the order in which
            // function arguments are evaluated.
            const float lifetime = Helper::randFloat(0.2f, 1.0f);
            const float size = Helper::randFloat(0.01f, 0.08f);
            const float dy = Helper::randFloat(0.1f);
            const float dx = Helper::randFloat(0.1f);
            const float vy = Helper::randFloat(0.0f, 5.0f);
            const float vx = Helper::randFloat(2.5f);
            // Building these comparison sprites must draw no random numbers, or the replay would
            // slip out of step.
            EXPECT_EQ(debris.anim.frameTimes, AnimatedQuad::createFireParticle(table.names, lifetime).frameTimes);
            EXPECT_EQ(debris.anim.textures, AnimatedQuad::createFireParticle(table.names, lifetime).textures);
            EXPECT_EQ(debris.size, size);
            EXPECT_EQ(debris.position[0], 3 + dx);
            EXPECT_EQ(debris.position[1], 4 + dy);
            EXPECT_EQ(debris.direction[0], vx);
            EXPECT_EQ(debris.direction[1], vy);
            // Gravity pulls, nothing damps, spins or fades.
            EXPECT_EQ(debris.dampen, 0.0f);
            EXPECT_FALSE(debris.ignoreForces || debris.fadeOut || debris.dead);
            EXPECT_EQ(debris.rotationSpeed, 0.0f);
        }
    }
}

TEST(Explosion, DriftsWithTheWorld) {
    struct Case {
        float displacement;
        float dt;
        float moved;
    };
    // The displacement is a speed: -2 for 0.5 s moves the sprite by -1, from x = 2 to x = 1.
    const Case cases[] = {{-2, 0.5f, -1}, {0, 0.1f, 0}, {3, 0.25f, 0.75f}};
    for (const Case& c : cases) {
        cameraShaker shaker;
        std::vector<Particle> particles;
        Explosion explosion(Vec3Df(3, 4, 0), 2.0f, &particles, table.names, &shaker);
        explosion.update(c.dt, c.displacement);
        expectVec(explosion.position, Vec3Df(2 + c.moved, 3, 5), "displacement " + std::to_string(c.displacement));
    }
}

TEST(Explosion, IsDoneOnceItsSpriteHasPlayed) {
    cameraShaker shaker;
    std::vector<Particle> particles;
    Explosion explosion(Vec3Df(3, 4, 0), 2.0f, &particles, table.names, &shaker);
    // A skipped first update, then nine frames over 0.45 s.
    for (int update = 1; update <= 5; ++update) {
        explosion.update(0.1f, -1.0f);
        EXPECT_FALSE(explosion.done) << "update " << update;
    }
    // Update 1 is skipped and updates 2 to 5 add up to 0.4 s. At 0.05 s a frame that reaches index
    // 8, the last of the nine; the sixth update passes 0.45 s and ends the sprite.
    EXPECT_EQ(explosion.sprite.frame, 8);
    explosion.update(0.1f, -1.0f);
    EXPECT_TRUE(explosion.done);
    // An update after the end must not start the sprite again.
    explosion.update(0.1f, -1.0f);
    EXPECT_TRUE(explosion.done);
}
