// Sprite animations and bullets drawn in a real OpenGL context, read back
// through GL feedback.
#include <gtest/gtest.h>

#include <vector>

#include "animatedQuad.h"
#include "bullet.h"
#include "fakeTextures.h"
#include "flatDrawing.h"
#include "glContext.h"
#include "spriteBatch.h"

namespace {
using glContext::FeedbackVertex;

const FakeTextures table;

using SpriteDrawing = FlatDrawing;

}  // namespace

TEST_F(SpriteDrawing, PlainDrawAddsTheFrameOffsetToThePosition) {
    AnimatedQuad quad({7, 8}, {0.1f, 0.1f}, {Vec3Df(0, 0, 0), Vec3Df(3, -2, 1)});
    quad.update(0.0f);
    // 0.15 lies past the first frame's 0.1 and before the second would end at 0.2.
    quad.update(0.15f);
    ASSERT_EQ(quad.frame, 1);
    const auto vertices = glContext::capture([&] { quad.draw(Vec3Df(20, 30, 0.5f), 10, 5); });
    // The second frame's offset moves the bottom-left corner to (20 + 3, 30 - 2) = (23, 28), and
    // the 10 by 5 size puts the opposite one at (33, 33). Depth adds up the same way: 0.5 + 1 =
    // 1.5.
    expectCorners(vertices, {{23, 28, 0, 0}, {33, 28, 1, 0}, {33, 33, 1, 1}, {23, 33, 0, 1}});
    for (const FeedbackVertex& v : vertices) {
        EXPECT_NEAR(v.r + v.g + v.b + v.a, 4.0f, 1e-3);
        EXPECT_NEAR(v.z, glContext::unitOrthoDepth(1.5f), 1e-4);
    }
}

TEST_F(SpriteDrawing, FadedDrawTurnsAboutTheSpriteCentre) {
    const AnimatedQuad quad = AnimatedQuad::createExplosion(table.names);
    // Whatever the draw does to the matrix must be undone by its end, or later draws would be
    // turned too.
    const std::vector<GLfloat> before = glContext::modelView();
    // The size is 2 by 1, so the centre is (51, 30.5). The bottom-left corner, (-1, -0.5) from it,
    // turns to (0.5, -1) and lands at (51.5, 29.5).
    const auto vertices = glContext::capture([&] { quad.draw(Vec3Df(50, 30, 0), 90, 0.5f, 2, 1); });
    EXPECT_EQ(glContext::modelView(), before);
    // A quarter turn counter-clockwise about (51, 30.5).
    expectCorners(vertices, {{51.5f, 29.5f, 0, 0}, {51.5f, 31.5f, 1, 0}, {50.5f, 31.5f, 1, 1}, {50.5f, 29.5f, 0, 1}});
    for (const FeedbackVertex& v : vertices) {
        // The fade shows in alpha alone; the colour stays white instead of darkening.
        EXPECT_NEAR(v.r + v.g + v.b, 3.0f, 1e-3);
        EXPECT_NEAR(v.a, 0.5f, 1e-3);
    }
}

TEST_F(SpriteDrawing, BulletTurnsAboutItsBottomLeftCorner) {
    struct Case {
        float rotation;
        std::vector<Corner> corners;  // around the bullet's position
    };
    // The bullet is 1 by 0.5. A turn of 90 takes (x, y) to (-y, x): (1, 0.5) lands at (-0.5, 1)
    // while (0, 0) stays put, and each vertex keeps its texture corner.
    const Case cases[] = {
        {0.0f, {{0, 0, 0, 0}, {1, 0, 1, 0}, {1, 0.5f, 1, 1}, {0, 0.5f, 0, 1}}},
        {90.0f, {{0, 0, 0, 0}, {0, 1, 1, 0}, {-0.5f, 1, 1, 1}, {-0.5f, 0, 0, 1}}},
    };
    for (const Case& c : cases) {
        const Bullet bullet(Vec3Df(50, 30, 1.0f), c.rotation, table.names);
        const std::vector<GLfloat> before = glContext::modelView();
        const auto vertices = glContext::capture([&] { bullet.draw(0.5f); });
        EXPECT_EQ(glContext::modelView(), before) << c.rotation;
        std::vector<Corner> expected = c.corners;
        for (Corner& corner : expected) {
            corner.x += bullet.position[0];
            corner.y += bullet.position[1];
        }
        expectCorners(vertices, expected);
        for (const FeedbackVertex& v : vertices) EXPECT_NEAR(v.z, glContext::unitOrthoDepth(1.5f), 1e-4) << c.rotation;
    }
}

// Neighbours sharing texture and colour go in one draw; a change of either
// sends what came before, so the quads keep their order.
TEST_F(SpriteDrawing, BatchDrawsNeighboursOfOneTextureTogetherInOrder) {
    SpriteBatch batch;
    const Vec3Df white(1, 1, 1);
    const float lefts[] = {0, 10, 20, 30, 40};
    const GLuint textures[] = {7, 7, 8, 8, 7};
    const auto polygons = glContext::captureTextured([&] {
        for (int i = 0; i < 5; ++i) batch.add(textures[i], {lefts[i], lefts[i] + 5, 5, 0, 0.0f}, white, 1.0f);
        batch.add(7, {50, 55, 5, 0, 0.0f}, Vec3Df(1, 0, 0), 1.0f);  // another colour
        batch.flush();
    });
    // Four runs: two of 7, two of 8, the white 7, then the red 7, which waits for the flush.
    EXPECT_EQ(batch.draws, 4);
    EXPECT_TRUE(batch.empty());
    ASSERT_EQ(polygons.size(), 12u);  // each quad comes back as two triangles
    const GLuint expectedTextures[] = {7, 7, 8, 8, 7, 7};
    for (size_t k = 0; k < polygons.size(); ++k) {
        EXPECT_EQ(polygons[k].texture, expectedTextures[k / 2]) << k;
        // Triangles come in pairs, so k / 2 is the quad: k = 7 is quad 3, spanning 30 to 35. The
        // gaps between quads make that range tell them apart.
        const float left = 10.0f * static_cast<float>(k / 2);
        for (const FeedbackVertex& v : polygons[k].corners) EXPECT_TRUE(v.x >= left - 1e-3f && v.x <= left + 5 + 1e-3f);
    }
}

// A turn places corners as glTranslatef and glRotatef would.
TEST_F(SpriteDrawing, BatchTurnMatchesTheMatrixStack) {
    // The step written last applies first: corner (0, 0) moves to (-1, 0), turns to (0, -1), then
    // moves to (50, 29).
    const SpriteBatch::Turn turn = SpriteBatch::Turn().translated(50, 30, 1).rotated(90).translated(-1, 0, 0);
    SpriteBatch batch;
    const auto vertices = glContext::capture([&] {
        batch.add(0, {0, 2, 1, 0, 0.5f}, Vec3Df(1, 1, 1), 1.0f, turn);
        batch.flush();
    });
    expectCorners(vertices, {{50, 29, 0, 0}, {50, 31, 1, 0}, {49, 31, 1, 1}, {49, 29, 0, 1}});
    for (const FeedbackVertex& v : vertices) EXPECT_NEAR(v.z, glContext::unitOrthoDepth(1.5f), 1e-4);
}
