// Particles, explosions and rabbits drawn in a real OpenGL context, read
// back through GL feedback.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "explosion.h"
#include "fakeTextures.h"
#include "flatDrawing.h"
#include "glContext.h"
#include "groundEnemy.h"
#include "helper.h"
#include "particle.h"

namespace {
using glContext::FeedbackVertex;

// Shared by the tests below, which check positions, colour and depth but not texels, so made-up
// texture names are enough.
const FakeTextures table;

using EffectDrawing = FlatDrawing;

// An upright sprite with its lower-left corner at (x, y).
std::vector<Corner> upright(float x, float y, float width, float height) {
    // Counter-clockwise from the lower left, each corner paired with its texture coordinate.
    return {{x, y, 0, 0}, {x + width, y, 1, 0}, {x + width, y + height, 1, 1}, {x, y + height, 0, 1}};
}

// A square of the given side centred on (x, y), turned by degrees about its centre.
std::vector<Corner> turnedSquare(float x, float y, float side, float degrees) {
    // The square is built around the origin, turned there and then moved to (x, y), which makes
    // the centre the pivot. With side 8 and 90 degrees at (50, 30), the corner (-4, -4) turns to
    // (4, -4) and lands on (54, 26), still carrying texture coordinate (0, 0).
    const double angle = degrees * Helper::PI / 180;
    std::vector<Corner> corners = upright(-0.5f * side, -0.5f * side, side, side);
    for (Corner& c : corners) {
        // Both old values are copied first, because c.x is overwritten before c.y is worked out
        // from them.
        const double cx = c.x;
        const double cy = c.y;
        c.x = x + static_cast<float>(cx * std::cos(angle) - cy * std::sin(angle));
        c.y = y + static_cast<float>(cx * std::sin(angle) + cy * std::cos(angle));
    }
    return corners;
}
}  // namespace

// Time and the other fields are set directly, without an update, so draw is tested on exact
// values. The angle is time x rotationSpeed, and with fadeOut the alpha is 1 - time / totalTime,
// held at 0 once the time has run past the total.
TEST_F(EffectDrawing, ParticleIsASquareOnItsCentreTurnedAndFaded) {
    struct Case {
        const char* name;
        float time;
        float rotationSpeed;
        bool fadeOut;
        float totalTime;
        float degrees;
        float alpha;
    };
    // For "turning back while fading", 0.5 x -90 gives -45 degrees and 1 - 0.5 / 2 gives alpha
    // 0.75.
    const Case cases[] = {
        {"still and opaque", 0, 0, false, 1, 0, 1},
        {"turned by time x rotationSpeed", 0.5f, 180, false, 1, 90, 1},
        {"a quarter into its fade", 0.25f, 0, true, 1, 0, 0.75f},
        {"turning back while fading", 0.5f, -90, true, 2, -45, 0.75f},
        {"past its fade: fully transparent", 1.5f, 0, true, 1, 0, 0},
        {"no fade without fadeOut", 5, 0, false, 1, 0, 1},
    };
    for (const Case& c : cases) {
        Particle particle(Vec3Df(0, 0, 0), Vec3Df(50, 30, 3), 8.0f, AnimatedQuad::createPew(table.names, 10));
        particle.time = c.time;
        particle.rotationSpeed = c.rotationSpeed;
        particle.fadeOut = c.fadeOut;
        particle.totalTime = c.totalTime;
        // The turn must not leak into whatever is drawn next, so the matrix has to be the same
        // after draw as before it.
        const std::vector<GLfloat> before = glContext::modelView();
        const auto vertices = glContext::capture([&] { particle.draw(0.5f); });
        EXPECT_EQ(glContext::modelView(), before) << c.name;
        expectCorners(vertices, turnedSquare(50, 30, 8, c.degrees), c.name);
        for (const FeedbackVertex& v : vertices) {
            EXPECT_NEAR(v.r + v.g + v.b, 3.0f, 1e-3) << c.name;
            EXPECT_NEAR(v.a, c.alpha, 1e-3) << c.name;
            // The particle's own z of 3 plays no part: the depth is -0.01 plus the argument of
            // draw, here 0.49.
            EXPECT_NEAR(v.z, glContext::unitOrthoDepth(-0.01f + 0.5f), 1e-4) << c.name;
        }
    }
}

TEST_F(EffectDrawing, DeadParticleDrawsNothing) {
    Particle particle(Vec3Df(0, 0, 0), Vec3Df(50, 30, 0), 8.0f, AnimatedQuad::createPew(table.names, 0.1f));
    // A sprite may skip its first update, so a step of zero uses that up. The 0.2 s step then
    // outlasts the 0.1 s animation.
    particle.update(0.0f, 0.0f, Vec3Df());
    particle.update(0.2f, 0.0f, Vec3Df());
    ASSERT_TRUE(particle.dead);
    EXPECT_TRUE(glContext::capture([&] { particle.draw(0.0f); }).empty());
}

// No frames: no white quad from texture 0, and the particle is not ended by it.
TEST_F(EffectDrawing, ParticleWithAnEmptyAnimationDrawsNothingAndLivesOn) {
    // Standard output is captured while the frameless animation is built, and the text is dropped,
    // so that a message printed there stays out of the test log.
    testing::internal::CaptureStdout();
    const AnimatedQuad empty{std::vector<GLuint>(), std::vector<float>()};
    testing::internal::GetCapturedStdout();
    Particle particle(Vec3Df(0, 0, 0), Vec3Df(50, 30, 0), 8.0f, empty);
    for (int update = 0; update < 10; ++update) {
        particle.update(0.1f, 0.0f, Vec3Df());
        EXPECT_FALSE(particle.dead) << "update " << update;
        EXPECT_TRUE(glContext::capture([&] { particle.draw(0.0f); }).empty()) << "update " << update;
    }
}

// The centre (50, 30) and size 8 put the lower-left corner at (46, 26). Each update adds 0.1 x -10
// to x, so the left edge is 46, 45 and then 44 while the bottom stays at 26. The blast's z of -2
// is not used: the depth is 5 plus the 0.25 given to draw.
TEST_F(EffectDrawing, ExplosionIsASquareOnItsBlastCentreAtDepth5) {
    cameraShaker shaker;
    std::vector<Particle> particles;
    Explosion explosion(Vec3Df(50, 30, -2), 8.0f, &particles, table.names, &shaker);
    for (int update = 0; update < 3; ++update) {
        const auto vertices = glContext::capture([&] { explosion.draw(0.25f); });
        const float left = explosion.position[0];
        expectCorners(vertices, upright(left, 26, 8, 8), "frame " + std::to_string(explosion.sprite.frame));
        for (const FeedbackVertex& v : vertices) EXPECT_NEAR(v.z, glContext::unitOrthoDepth(5.25f), 1e-4);
        explosion.update(0.1f, -10.0f);  // drifts a unit left each time
    }
}

// A rabbit is drawn where its real position says, sitting or in mid-hop.
TEST_F(EffectDrawing, RabbitIsDrawnAtItsRealPosition) {
    struct Case {
        const char* name;
        float hopTime;  // seconds into a hop; below 0 it sits
        float dx;       // offset of the frame shown
        float dy;
        float dyPerWidth;
    };
    const Case cases[] = {
        {"sitting", -1, 0, 0, 0},
        {"crouching", 0.15f, 0, -0.1f, 0},
        {"at the top of the hop", 0.72f, -0.3f, 0, 1.18f},
    };
    for (const Case& c : cases) {
        // The same seed for each case gives the rabbits the same random values, so the cases
        // differ in the hop alone.
        srand(21);
        GroundEnemy rabbit(Vec3Df(50, 30, 0.01f), table.names);
        if (c.hopTime >= 0) {
            rabbit.state = 1;
            rabbit.action.start();
            // A step of zero comes first so that a skipped first update does not swallow hopTime,
            // which is then applied in one step.
            rabbit.update(0.0f, 0.0f);
            rabbit.update(c.hopTime, 0.0f);
        }
        // The lift at the top of the hop grows with the rabbit: a width of 2 would raise it by
        // 2.36.
        const Vec3Df offset(c.dx, c.dy + c.dyPerWidth * rabbit.xsize, 0);
        const Vec3Df real = rabbit.getRealPosition();
        EXPECT_NEAR(real[0], rabbit.position[0] + offset[0], 1e-5) << c.name;
        EXPECT_NEAR(real[1], rabbit.position[1] + offset[1], 1e-5) << c.name;
        const auto vertices = glContext::capture([&] { rabbit.draw(0.5f); });
        expectCorners(vertices, upright(real[0], real[1], rabbit.xsize, rabbit.ysize), c.name);
        // Unlike the explosion's, the rabbit's own z counts: 0.01 + 0.5 = 0.51.
        for (const FeedbackVertex& v : vertices) EXPECT_NEAR(v.z, glContext::unitOrthoDepth(0.51f), 1e-4) << c.name;
    }
}
