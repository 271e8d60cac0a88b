/*
 * Checks how a particle is built, moved and ended, using animations made from a fake texture
 * table. Each test walks a table of cases and puts the case's name in the failure message. The
 * motion cases run one update on a new particle and compare it with literal results. The lifetime
 * cases repeat the update until the animation runs out, which is what marks the particle dead.
 */
#include <gtest/gtest.h>

#include <string>

#include "fakeTextures.h"
#include "particle.h"

namespace {
const FakeTextures table;
const Vec3Df GRAVITY(0.0f, -9.0f, 0.0f);

// Compares within 1e-5 on each axis, as float arithmetic only approximates the decimals expected.
// EXPECT, unlike ASSERT, lets the remaining axes and cases run after a mismatch.
void expectVec(const Vec3Df& actual, const Vec3Df& expected, const std::string& what) {
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(actual[axis], expected[axis], 1e-5) << what << ", axis " << axis;
}

// Long enough to outlive every update of a test.
AnimatedQuad longFire() { return AnimatedQuad::createFireParticle(table.names, 10.0f); }
}  // namespace

TEST(Particle, UpdateMovesByTheOldVelocityThenAppliesForceAndDamping) {
    struct Case {
        const char* name;
        Vec3Df direction;
        float dampen;
        bool ignoreForces;
        float dt;
        float wordSpeed;
        Vec3Df force;
        // The displacement from the start, not an end position. It comes from the velocity before
        // the update, so gravity in the first case changes newDirection but not this.
        Vec3Df moved;
        Vec3Df newDirection;
    };
    // Damping blends the velocity toward wordSpeed x dt along x, by a share of dampen x dt capped
    // at 1. In the third case the force first gives (2, -1, 0); the share is 0.2 and the target
    // -0.3, so x becomes 2 x 0.8 - 0.3 x 0.2 = 1.54 and y -0.8.
    const Case cases[] = {
        {"gravity, no damping", {1, 0, 0}, 0, false, 0.5f, -2, GRAVITY, {0.5f, 0, 0}, {1, -4.5f, 0}},
        {"damped toward the world's drift, forces ignored", {1, 1, 0}, 1, true, 0.02f, -2, GRAVITY,
         {0.02f, 0.02f, 0}, {0.9792f, 0.98f, 0}},
        {"force first, then damping", {2, 0, 0}, 2, false, 0.1f, -3, {0, -10, 0}, {0.2f, 0, 0}, {1.54f, -0.8f, 0}},
        {"dampen x dt of 1 replaces the velocity", {5, 5, 0}, 10, false, 0.1f, -2, GRAVITY, {0.5f, 0.5f, 0},
         {-0.2f, 0, 0}},
        {"dampen x dt above 1 replaces it too", {5, 5, 0}, 10, true, 0.2f, -2, GRAVITY, {1, 1, 0}, {-0.4f, 0, 0}},
        {"dampen at the threshold is off", {1, 1, 0}, 0.00001f, true, 0.5f, -2, GRAVITY, {0.5f, 0.5f, 0},
         {1, 1, 0}},
        {"world speed unused without damping", {0, 3, 0}, 0, false, 0.25f, -100, {4, 0, 0}, {0, 0.75f, 0},
         {1, 3, 0}},
        {"z moves like the other axes", {0, 0, 2}, 0, true, 0.5f, 0, GRAVITY, {0, 0, 1}, {0, 0, 2}},
    };
    for (const Case& c : cases) {
        Particle particle(c.direction, Vec3Df(3, 4, 0), 0.1f, c.dampen, c.ignoreForces, longFire());
        particle.update(c.dt, c.wordSpeed, c.force);
        expectVec(particle.position, Vec3Df(3, 4, -0.01f) + c.moved, c.name);
        expectVec(particle.direction, c.newDirection, c.name);
        EXPECT_FLOAT_EQ(particle.time, c.dt) << c.name;
        EXPECT_FALSE(particle.dead) << c.name;
    }
}

TEST(Particle, ConstructorsFillInDampenAndForces) {
    const AnimatedQuad fire = longFire();
    const Vec3Df direction(1, 2, 3);
    const Vec3Df start(4, 5, 6);
    struct Case {
        const char* name;
        Particle particle;
        float dampen;
        bool ignoreForces;
    };
    // The type of the fourth argument decides what is set: true goes to ignoreForces, 3.0f to
    // dampen. Whatever is not given stays 0 or false.
    const Case cases[] = {
        {"animation only", Particle(direction, start, 0.5f, fire), 0, false},
        {"ignoreForces", Particle(direction, start, 0.5f, true, fire), 0, true},
        {"dampen and ignoreForces", Particle(direction, start, 0.5f, 3.0f, true, fire), 3, true},
        {"dampen", Particle(direction, start, 0.5f, 3.0f, fire), 3, false},
    };
    for (const Case& c : cases) {
        const Particle& p = c.particle;
        EXPECT_EQ(p.dampen, c.dampen) << c.name;
        EXPECT_EQ(p.ignoreForces, c.ignoreForces) << c.name;
        expectVec(p.position, Vec3Df(4, 5, -0.01f), c.name);  // the given z is always replaced
        expectVec(p.direction, direction, c.name);
        EXPECT_EQ(p.size, 0.5f) << c.name;
        EXPECT_FALSE(p.dead || p.fadeOut) << c.name;
        EXPECT_EQ(p.time, 0.0f) << c.name;
        EXPECT_EQ(p.rotationSpeed, 0.0f) << c.name;
        EXPECT_EQ(p.anim.textures, fire.textures) << c.name;
        EXPECT_TRUE(p.anim.skip && p.anim.animating) << c.name;
    }

    // The animation is taken over in whatever state it comes.
    AnimatedQuad played = fire;
    // The first update only clears skip, so it takes a second one to move the animation on before
    // it is handed over.
    played.update(0.0f);
    played.update(3.5f);
    const Particle late(direction, start, 0.5f, played);
    EXPECT_EQ(late.anim.frame, played.frame);
    EXPECT_FALSE(late.anim.skip);
}

TEST(Particle, DiesWhenItsAnimationEnds) {
    struct Case {
        const char* name;
        AnimatedQuad anim;
        float dt;
        int updatesAlive;  // the first update only clears the animation's skip
    };
    // With 0.5 s and dt 0.2, the first update adds no animation time, the next two reach 0.4 s,
    // and the fourth passes 0.5 s and kills the particle: three updates alive.
    const Case cases[] = {
        {"one frame of 0.5 s, dt 0.2", AnimatedQuad::createPew(table.names, 0.5f), 0.2f, 3},
        {"one frame of 0.5 s, dt 0.3", AnimatedQuad::createGrassParticle(table.names, 0.5f), 0.3f, 2},
        {"nine fire frames over 0.9 s, dt 0.25", AnimatedQuad::createFireParticle(table.names, 0.9f), 0.25f, 4},
    };
    for (const Case& c : cases) {
        Particle particle(Vec3Df(0, 0, 0), Vec3Df(0, 0, 0), 1.0f, c.anim);
        for (int update = 1; update <= c.updatesAlive; ++update) {
            particle.update(c.dt, 0.0f, GRAVITY);
            EXPECT_FALSE(particle.dead) << c.name << ", update " << update;
        }
        particle.update(c.dt, 0.0f, GRAVITY);
        EXPECT_TRUE(particle.dead) << c.name;
        particle.update(c.dt, 0.0f, GRAVITY);
        EXPECT_TRUE(particle.dead) << c.name << ": never comes back";
        // Time also counts the skipped first update and the one after death, hence the + 2: in the
        // first case 5 x 0.2 = 1 s.
        EXPECT_FLOAT_EQ(particle.time, c.dt * (c.updatesAlive + 2)) << c.name;
    }
}
