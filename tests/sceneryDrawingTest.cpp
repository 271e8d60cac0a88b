// Mountains and clouds drawn in the GL context, read back through feedback:
// where a range lands, its colour and bunny mode, and the clouds' depth order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "clouds.h"
#include "glContext.h"
#include "kernelFixtures.h"
#include "lighting.h"
#include "mountains.h"
#include "pasen.h"

namespace {
using glContext::FeedbackVertex;
using glContext::Polygon;
// Each channel is a whole number of 256ths (60, 56 and 58), which a float holds exactly.
const Vec3Df COLOUR(0.234375f, 0.21875f, 0.2265625f);

// Lighting and texturing are off so that the colours read back are the ones the drawing code sets,
// and culling is off so that triangles facing away still reach the feedback buffer.
class SceneryDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        glContext::ensure();
        glContext::useWorldOrtho();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        Pasen::pasenEnabled = false;
    }
    // The flag is static and outlives the test. TearDown also runs after a failed ASSERT, so bunny
    // mode cannot leak into the next test.
    void TearDown() override { Pasen::pasenEnabled = false; }
};

// An empty list passes, so this says nothing about whether anything was drawn.
void expectColour(const std::vector<Polygon>& polygons, const Vec3Df& colour) {
    for (const Polygon& polygon : polygons) {
        for (const FeedbackVertex& v : polygon) {
            EXPECT_NEAR(v.r, colour[0], 1e-4);
            EXPECT_NEAR(v.g, colour[1], 1e-4);
            EXPECT_NEAR(v.b, colour[2], 1e-4);
        }
    }
}

// Takes window coordinates and accepts the corner at any place in the polygon, so the vertex where
// feedback starts does not matter.
bool hasCorner(const Polygon& polygon, float x, float y) {
    for (const FeedbackVertex& v : polygon) {
        if (std::abs(v.x - x) < 1e-3f && std::abs(v.y - y) < 1e-3f) return true;
    }
    return false;
}
}  // namespace

// Ambient white light only: a triangle shows its base colour unchanged.
TEST_F(SceneryDrawing, RangeIsDrawnBelowItsLocationInItsColourAndOrangeInBunnyMode) {
    Lighting ambient;
    ambient.setAmbientLight(Vec3Df(1, 1, 1), 1.0f);
    const std::string kernelFile = kernelFixtures::writeKernel("ones", kernelFixtures::uniformKernel(2, "1"));
    testing::internal::CaptureStdout();
    Mountains first(&ambient, 12, 6, 3, 0, 2, 3, COLOUR, kernelFile);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // The file goes as soon as the first range is built, so createNew and the draws below have to
    // manage without it.
    std::remove(kernelFile.c_str());
    // createNew hands over a raw pointer, which the unique_ptr owns and deletes.
    const std::unique_ptr<Mountains> range(first.createNew());
    const Vec3Df location(-10, 5, 0);
    const Vec3Df camPos(0, 0, 50);

    std::vector<const Triangle*> visible;
    for (const Triangle& t : range->mesh->triangles) {
        if (t.visible) visible.push_back(&t);
    }
    ASSERT_FALSE(visible.empty());
    const auto polygons = glContext::capturePolygons([&] { range->draw(location, camPos); });
    // One polygon for each visible triangle, in mesh order; the loop below relies on this to pair
    // them by index.
    ASSERT_EQ(polygons.size(), visible.size());
    for (size_t k = 0; k < visible.size(); ++k) {
        for (const uint32_t corner : visible[k]->v) {
            const Vec3Df& p = range->mesh->vertices[corner].p;
            // The range is drawn 1 below its location, and 100 and 50 lead to window coordinates.
            // A vertex at (0, 0) with location (-10, 5) lands at (90, 54).
            EXPECT_TRUE(hasCorner(polygons[k], p[0] + location[0] + 100, p[1] + location[1] - 1 + 50)) << k;
        }
    }
    expectColour(polygons, COLOUR);

    // The flag is looked at on each draw, not when a range is built: both existing ranges turn
    // orange, and the colour returns once it is cleared.
    Pasen::pasenEnabled = true;
    expectColour(glContext::capturePolygons([&] { range->draw(location, camPos); }), Vec3Df(1, 0.5f, 0));
    expectColour(glContext::capturePolygons([&] { first.draw(location, camPos); }), Vec3Df(1, 0.5f, 0));
    Pasen::pasenEnabled = false;
    expectColour(glContext::capturePolygons([&] { range->draw(location, camPos); }), COLOUR);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SceneryDrawing, RangeWithoutMountainsDrawsNothing) {
    Lighting ambient;
    const std::string kernelFile = kernelFixtures::writeKernel("peak", kernelFixtures::PEAK_3X3);
    Mountains range(&ambient, 50, 30, 8, 4, 4, 0, COLOUR, kernelFile);
    std::remove(kernelFile.c_str());
    // Location and camera are ordinary and the kernel has a peak, so the empty capture comes from
    // the range itself.
    EXPECT_TRUE(glContext::capturePolygons([&] { range.draw(Vec3Df(0, 0, 0), Vec3Df(0, 0, 50)); }).empty());
}

// Farthest first; clouds of equal depth keep the order they had.
TEST_F(SceneryDrawing, CloudsAreDrawnFarthestFirstAndEqualDepthsKeepTheirOrder) {
    const unsigned int textures[] = {0, 0};
    Clouds layer(-4, 24, 1, 6, -29, -30, 0.5f, 1, 2, 5, 0, textures);
    const float depths[] = {-29.5f, -30, -29.5f, -29, -30};
    for (int c = 0; c < 5; ++c) {
        layer.generateCloud();
        Cloud& cloud = *layer.clouds.back();
        // The left edge serves as a name tag: cloud c sits at 10 * c, so its place in the list can
        // be recognised after sorting.
        cloud.left = 10.0f * c;
        cloud.bottom = 1 + c;
        cloud.width = 4;
        cloud.height = 2;
        cloud.depth = depths[c];
    }
    // The two at -30 come first (10, 40), then the two at -29.5 (0, 20), then the one at -29 (30).
    // An unstable sort could swap either pair.
    const float expectedLefts[] = {10, 40, 0, 20, 30};
    // The second pass starts from the list the first draw already sorted, and must leave it as it
    // is.
    for (const bool bunny : {false, true}) {
        SCOPED_TRACE(bunny ? "bunny mode" : "plain");
        Pasen::pasenEnabled = bunny;
        const auto polygons = glContext::capturePolygons([&] { layer.draw(); });
        ASSERT_EQ(polygons.size(), 10u);  // each quad comes back as two triangles
        for (int k = 0; k < 5; ++k) {
            const Cloud& cloud = *layer.clouds[k];
            // draw reorders the layer's own list, which is why clouds[k] matches the k-th quad.
            EXPECT_EQ(cloud.left, expectedLefts[k]);
            Polygon quad = polygons[2 * k];
            quad.insert(quad.end(), polygons[2 * k + 1].begin(), polygons[2 * k + 1].end());
            const float x = cloud.left + 100, y = cloud.bottom + 50;
            for (const FeedbackVertex& v : quad) {
                // Each vertex has to lie on one of the quad's two vertical and two horizontal
                // edges, and the corner checks after the loop require all four corners; together
                // they allow neither a stray vertex nor a missing one.
                EXPECT_TRUE(std::abs(v.x - x) < 1e-3f || std::abs(v.x - x - 4) < 1e-3f) << k << ": " << v.x;
                EXPECT_TRUE(std::abs(v.y - y) < 1e-3f || std::abs(v.y - y - 2) < 1e-3f) << k << ": " << v.y;
            }
            EXPECT_TRUE(hasCorner(quad, x, y));
            EXPECT_TRUE(hasCorner(quad, x + 4, y));
            EXPECT_TRUE(hasCorner(quad, x + 4, y + 2));
            EXPECT_TRUE(hasCorner(quad, x, y + 2));
        }
        expectColour(polygons, Vec3Df(1, 1, 1));  // far behind the play: never orange
    }
}
