// Drawing checked in a real OpenGL context: GL feedback for geometry and
// colour, pixel read-back for what ends up on screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "cameraShaker.h"
#include "flatDrawing.h"
#include "glContext.h"
#include "helper.h"
#include "pasen.h"

namespace {
using glContext::FeedbackVertex;

using Drawing = FlatDrawing;
}  // namespace

// The corner, texture and colour values passed here all differ, so two of them mixed up inside
// drawQuad would show as a wrong corner or channel. The order is left, right, top, bottom, and the
// texture values follow it: 0.8 belongs to the top edge at y = 40.
TEST_F(Drawing, FullestFormPlacesCornersAndTextureCoordinates) {
    const auto vertices = glContext::capture([] {
        Helper::drawQuad(0, 10, 50, 40, 20, 0.1f, 0.9f, 0.8f, 0.2f, 0.0f, Vec3Df(0.25f, 0.5f, 0.75f), 0.6f);
    });
    ASSERT_GE(vertices.size(), 4u);
    EXPECT_TRUE(drawnAt(vertices, {10, 20, 0.1f, 0.2f}));  // bottom-left
    EXPECT_TRUE(drawnAt(vertices, {50, 20, 0.9f, 0.2f}));  // bottom-right
    EXPECT_TRUE(drawnAt(vertices, {50, 40, 0.9f, 0.8f}));  // top-right
    EXPECT_TRUE(drawnAt(vertices, {10, 40, 0.1f, 0.8f}));  // top-left
    for (const FeedbackVertex& v : vertices) {
        EXPECT_NEAR(v.r, 0.25f, 1e-3);
        EXPECT_NEAR(v.g, 0.5f, 1e-3);
        EXPECT_NEAR(v.b, 0.75f, 1e-3);
        EXPECT_NEAR(v.a, 0.6f, 1e-3);
    }
}

TEST_F(Drawing, ShortFormsFillInTextureRectangleAndColour) {
    const auto repeated = glContext::capture([] { Helper::drawQuad(0, 0, 100, 50, 0, 0.0f, 1.8f); });
    // A texture coordinate above 1 must come through unclamped. The top and bottom were not given,
    // so they run from 0 at the bottom to 1 at the top.
    EXPECT_TRUE(drawnAt(repeated, {100, 0, 1.8f, 0.0f}));
    EXPECT_TRUE(drawnAt(repeated, {0, 50, 0.0f, 1.0f}));
    // Channels stop at 1, so a sum of 4 means opaque white.
    for (const FeedbackVertex& v : repeated) EXPECT_NEAR(v.r + v.g + v.b + v.a, 4.0f, 1e-3);

    const auto faded = glContext::capture([] { Helper::drawQuad(0, 0, 100, 50, 0, 0.0f, 1.0f, 0.25f); });
    for (const FeedbackVertex& v : faded) EXPECT_NEAR(v.a, 0.25f, 1e-3);
}

TEST_F(Drawing, BunnyModeTurnsNearQuadsOrangeAndKeepsAlpha) {
    Pasen::pasenEnabled = true;
    struct Case { float depth; float r, g, b; };
    // The limit itself is excluded: -3.9 turns orange, while -4.0 keeps the colour it was given.
    const Case cases[] = {{-3.9f, 1.0f, 0.5f, 0.0f}, {-4.0f, 0.2f, 0.4f, 0.6f}, {0.0f, 1.0f, 0.5f, 0.0f}};
    for (const Case& c : cases) {
        const auto vertices = glContext::capture(
            [&] { Helper::drawQuad(0, 0, 10, 10, 0, 0, 1, 1, 0, c.depth, Vec3Df(0.2f, 0.4f, 0.6f), 0.5f); });
        // Stops here on an empty capture, since vertices[0] is read next.
        ASSERT_FALSE(vertices.empty());
        EXPECT_NEAR(vertices[0].r, c.r, 1e-3) << c.depth;
        EXPECT_NEAR(vertices[0].g, c.g, 1e-3) << c.depth;
        EXPECT_NEAR(vertices[0].b, c.b, 1e-3) << c.depth;
        EXPECT_NEAR(vertices[0].a, 0.5f, 1e-3) << c.depth;
    }
}

TEST_F(Drawing, QuadPixelsAreWrittenWithTheirColour) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Helper::drawQuad(0, 20, 60, 80, 30, 0.0f, 1.0f, Vec3Df(0.0f, 1.0f, 0.0f), 1.0f);
    glFinish();
    unsigned char inside[4] = {};
    unsigned char outside[4] = {};
    // Nothing has swapped the buffers since the quad was drawn, so its pixels are still in the
    // back buffer. The quad spans x from 20 to 60, which puts x = 40 inside and x = 10 outside.
    glReadBuffer(GL_BACK);
    glReadPixels(40, 50, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, inside);
    glReadPixels(10, 50, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, outside);
    EXPECT_EQ(inside[0], 0);
    EXPECT_EQ(inside[1], 255);
    EXPECT_EQ(outside[1], 0);
}

// The translation makes the starting matrix differ from the identity, so a cancel that merely
// reset it would fail. The comparison is exact and allows no rounding left over.
TEST_F(Drawing, ShakeStartAndCancelRestoreTheMatrix) {
    glTranslatef(3, 4, 5);
    GLfloat before[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    cameraShaker shaker;
    shaker.currentShake = Vec3Df(0.3f, -0.2f, 0.1f);
    shaker.doShakeStart();
    GLfloat shaken[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, shaken);
    shaker.doShakeCancel();
    GLfloat after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    EXPECT_TRUE(std::equal(before, before + 16, after));
    // Without this check, a start and cancel that both did nothing would pass.
    EXPECT_FALSE(std::equal(before, before + 16, shaken));
}
