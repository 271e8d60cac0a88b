// Lit mesh drawing checked through GL feedback: one colour per triangle from
// its precomputed diffuse and per-frame specular light, corners in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "glContext.h"
#include "lighting.h"
#include "mesh.h"

namespace {
using glContext::FeedbackVertex;
using glContext::Polygon;

// Light travelling into the screen; the camera right above the first
// triangle's centroid (20, 20) sees its highlight at full strength, the
// second one's (70, 20) is too far off for the tight exponent.
// Light on the first triangle: 0.7 * 0.25 + 0.25 + 0.1 = 0.525; on the second 0.275.
class MeshDrawing : public ::testing::Test {
protected:
    // The mesh points to this light set. Declared first, it is destroyed after the mesh.
    Lighting lighting;
    Mesh mesh;
    const Vec3Df camPos{20, 20, 50};

    void SetUp() override {
        glContext::ensure();
        glContext::useUnitOrtho();
        // With GL's own lighting off, the colours read back are the ones the mesh sends, not a
        // second lighting of them.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        // Lets the corners of one triangle differ in colour, which the vertex colouring test
        // depends on.
        glShadeModel(GL_SMOOTH);

        lighting.addLight(Vec3Df(0, 0, -1), Vec3Df(0.25f, 0.25f, 0.25f));
        lighting.setAmbientLight(Vec3Df(1, 1, 1), 0.1f);
        // From the second centroid the camera is 45 degrees off the light, so the half vector is
        // 22.5 degrees off the normal, and 0.924 to the power 1000 is practically zero.
        lighting.setSpecularity(1000);
        mesh = Mesh({Vertex(Vec3Df(10, 10, 0)), Vertex(Vec3Df(40, 10, 0)), Vertex(Vec3Df(10, 40, 0)),
                     Vertex(Vec3Df(60, 10, 0)), Vertex(Vec3Df(90, 10, 0)), Vertex(Vec3Df(60, 40, 0))},
                    {Triangle(0, 1, 2), Triangle(3, 4, 5)});
        // Triangles, mesh and vertices get different colours, so each colouring mode leaves its
        // own trace. The last three vertices keep their default white.
        mesh.triangles[0].color = Vec3Df(1, 0.5f, 0);
        mesh.triangles[1].color = Vec3Df(0, 0.5f, 1);
        mesh.color = Vec3Df(0.5f, 1, 0.5f);
        mesh.vertices[0].color = Vec3Df(1, 0, 0);
        mesh.vertices[1].color = Vec3Df(0, 1, 0);
        mesh.vertices[2].color = Vec3Df(0, 0, 1);
        mesh.computeVertexNormals();
        // Attached after the geometry is complete, as the normals, centroids and diffuse light are
        // worked out at this moment.
        mesh.setLighting(&lighting);
    }
};

void expectColour(const FeedbackVertex& v, const Vec3Df& colour) {
    EXPECT_NEAR(v.r, colour[0], 1e-4);
    EXPECT_NEAR(v.g, colour[1], 1e-4);
    EXPECT_NEAR(v.b, colour[2], 1e-4);
}

void expectTriangleColour(const Polygon& polygon, const Vec3Df& colour) {
    // The assertion leaves only this helper; the calling test goes on. Exactly three corners also
    // means that the view did not clip the triangle.
    ASSERT_EQ(polygon.size(), 3u);
    for (const FeedbackVertex& v : polygon) expectColour(v, colour);
}

// Searches all corners, so the order in which feedback lists them does not matter. The fixture's
// projection lets window positions be compared directly with model units.
bool hasCorner(const Polygon& polygon, float x, float y) {
    return std::any_of(polygon.begin(), polygon.end(), [&](const FeedbackVertex& v) {
        return std::abs(v.x - x) < 1e-3f && std::abs(v.y - y) < 1e-3f;
    });
}
}  // namespace

// Each expected colour is the triangle's light times the base colour of the mode. For the mesh
// colour the first triangle gives 0.525 * (0.5, 1, 0.5) = (0.2625, 0.525, 0.2625), and the second
// uses 0.275 in the same way.
TEST_F(MeshDrawing, BaseColourPerColouringMode) {
    struct Case {
        const char* name;
        ColorType type;
        Vec3Df first, second;
    };
    const Case cases[] = {
        {"none: white", NONE, {0.525f, 0.525f, 0.525f}, {0.275f, 0.275f, 0.275f}},
        {"mesh colour", MESH, {0.2625f, 0.525f, 0.2625f}, {0.1375f, 0.275f, 0.1375f}},
        {"triangle colours", TRIANGLE, {0.525f, 0.2625f, 0}, {0, 0.1375f, 0.275f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mesh.colorType = c.type;
        const auto polygons = glContext::capturePolygons([&] { mesh.draw(camPos); });
        ASSERT_EQ(polygons.size(), 2u);
        expectTriangleColour(polygons[0], c.first);
        expectTriangleColour(polygons[1], c.second);
        // One corner from each triangle shows that the polygons arrive in the order of the mesh's
        // triangles.
        EXPECT_TRUE(hasCorner(polygons[0], 40, 10));
        EXPECT_TRUE(hasCorner(polygons[1], 60, 40));
    }
}

TEST_F(MeshDrawing, VertexModeGivesEachCornerItsColourUnderTheTriangleLight) {
    mesh.colorType = VERTEX;
    const auto polygons = glContext::capturePolygons([&] { mesh.draw(camPos); });
    ASSERT_EQ(polygons.size(), 2u);
    // The light is still one value for the whole triangle, 0.525; only the base colour changes
    // from corner to corner, here pure red, green and blue.
    const Vec3Df expected[] = {{0.525f, 0, 0}, {0, 0.525f, 0}, {0, 0, 0.525f}};
    const float corners[][2] = {{10, 10}, {40, 10}, {10, 40}};
    for (const FeedbackVertex& v : polygons[0]) {
        for (int k = 0; k < 3; ++k) {
            // Each corner's expected colour is found by its position, not by its place in the
            // polygon.
            if (std::abs(v.x - corners[k][0]) < 1e-3f && std::abs(v.y - corners[k][1]) < 1e-3f) {
                expectColour(v, expected[k]);
            }
        }
    }
    expectTriangleColour(polygons[1], Vec3Df(0.275f, 0.275f, 0.275f));  // white corners
}

TEST_F(MeshDrawing, TranslationMovesCornersAndTheHighlightFollowsTheCamera) {
    mesh.colorType = NONE;
    const Vec3Df shiftedCamera(30, 20, 50);  // still right above the first centroid
    // The offset moves the first centroid to (30, 20), right below the shifted camera. If the
    // highlight used the untranslated centroid, the half vector would be some 5.7 degrees off the
    // normal, and the exponent of 1000 would leave about 0.277 of light instead of 0.525.
    const auto polygons = glContext::capturePolygons([&] { mesh.draw(10, 0, 0, shiftedCamera); });
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_TRUE(hasCorner(polygons[0], 50, 10));
    EXPECT_TRUE(hasCorner(polygons[1], 70, 40));
    expectTriangleColour(polygons[0], Vec3Df(0.525f, 0.525f, 0.525f));
    EXPECT_NEAR(mesh.specularLighting[0][0], 0.25f, 1e-6);
}

TEST_F(MeshDrawing, CulledTrianglesAndEmptyMeshesDrawNothingAndKeepTheMatrix) {
    // Taken before any drawing: a draw call that moves the mesh has to put the caller's model view
    // matrix back, even when there is nothing to draw.
    const std::vector<GLfloat> before = glContext::modelView();
    mesh.triangles[0].visible = false;
    const auto polygons = glContext::capturePolygons([&] { mesh.draw(camPos); });
    ASSERT_EQ(polygons.size(), 1u);
    // The corner (90, 10) belongs to the second triangle, so it is the hidden one that is missing.
    EXPECT_TRUE(hasCorner(polygons[0], 90, 10));

    Mesh empty;
    empty.setLighting(&lighting);
    EXPECT_TRUE(glContext::capturePolygons([&] { empty.draw(5, 5, 5, camPos); }).empty());
    EXPECT_EQ(glContext::modelView(), before);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The const draw takes the colouring mode as an argument and works out the highlight without
// storing it, so several users can share one mesh. The other draw reads colorType from the mesh
// and writes specularLighting; both must send the same vertices.
TEST_F(MeshDrawing, ConstPathDrawsTheSamePictureWithoutChangingTheMesh) {
    mesh.colorType = MESH;
    Mesh copy = mesh;
    copy.colorType = TRIANGLE;
    const auto fromCopy = glContext::capturePolygons([&] { copy.draw(3, 4, 0, camPos); });

    // Through a const reference only the const draw can be called.
    const Mesh& shared = mesh;
    const std::vector<Vec3Df> specularBefore = shared.specularLighting;
    const auto fromShared = glContext::capturePolygons([&] { shared.draw(3, 4, 0, camPos, TRIANGLE); });
    ASSERT_EQ(fromShared.size(), fromCopy.size());
    for (size_t p = 0; p < fromCopy.size(); ++p) {
        ASSERT_EQ(fromShared[p].size(), fromCopy[p].size());
        for (size_t v = 0; v < fromCopy[p].size(); ++v) {
            // Compared bit for bit, without a tolerance: the two paths must do the same
            // arithmetic, not merely come close.
            EXPECT_EQ(std::memcmp(&fromShared[p][v], &fromCopy[p][v], sizeof(FeedbackVertex)), 0);
        }
    }
    EXPECT_EQ(shared.colorType, MESH);
    ASSERT_EQ(shared.specularLighting.size(), specularBefore.size());
    for (size_t t = 0; t < specularBefore.size(); ++t) {
        EXPECT_EQ(shared.specularLighting[t][0], specularBefore[t][0]);
    }
}

TEST_F(MeshDrawing, WithoutALightSetTrianglesShowTheirPlainBaseColour) {
    Mesh unlit = mesh;
    // The copy still holds the diffuse values from its time with a light set. Drawing must go by
    // the null pointer and ignore them, leaving the base colour unscaled.
    unlit.lighting = nullptr;
    unlit.colorType = TRIANGLE;
    const auto polygons = glContext::capturePolygons([&] { unlit.draw(camPos); });
    ASSERT_EQ(polygons.size(), 2u);
    expectTriangleColour(polygons[0], Vec3Df(1, 0.5f, 0));
    expectTriangleColour(polygons[1], Vec3Df(0, 0.5f, 1));
}

// Triangles wholly beyond one side of the view are not sent; every one that
// reaches into it is. Under a perspective view turned about two axes, a grid
// of small triangles three times as wide as the view, some across each edge,
// gives the very polygons that sending all of them gives.
TEST(MeshViewCulling, EveryTriangleThatReachesIntoTheViewIsDrawn) {
    glContext::ensure();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // The view is 1 to each side at distance 2, so about 5 to each side at distance 10, where the
    // grid stands; the grid reaches about 15.
    glFrustum(-1, 1, -0.5625, 0.5625, 2, 50);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(0.3f, -0.2f, -10.0f);
    glRotatef(17.0f, 0.0f, 0.0f, 1.0f);
    glRotatef(25.0f, 0.0f, 1.0f, 0.0f);
    std::vector<Vertex> vertices;
    std::vector<Triangle> triangles;
    for (int column = 0; column < 40; ++column) {
        for (int row = 0; row < 24; ++row) {
            const float x = -15.0f + 0.75f * static_cast<float>(column);
            const float y = -9.0f + 0.75f * static_cast<float>(row);
            const auto first = static_cast<unsigned int>(vertices.size());
            // Each triangle has three vertices of its own, in order, so the plain loop over the
            // vertices further down sends the same triangles in the same sequence. The raised
            // third corner tilts them out of the grid's plane.
            for (const Vec3Df& corner : {Vec3Df(x, y, 0), Vec3Df(x + 0.7f, y, 0), Vec3Df(x, y + 0.7f, 0.5f)}) {
                vertices.push_back(Vertex(corner));
            }
            triangles.push_back(Triangle(first, first + 1, first + 2));
        }
    }
    // Without a light set the colours are plain, and the camera position passed to draw does not
    // matter.
    const Mesh grid(vertices, triangles);
    const Vec3Df offset(0.5f, 0.25f, -1.0f);

    const auto drawn = glContext::capturePolygons([&] { grid.draw(offset[0], offset[1], offset[2], offset, MESH); });
    // The yardstick: all triangles go to GL under the same translation, and GL's own clipping
    // decides what is returned. A triangle wrongly left out by the mesh would be missing from the
    // other list.
    const auto all = glContext::capturePolygons([&] {
        glPushMatrix();
        glTranslatef(offset[0], offset[1], offset[2]);
        glBegin(GL_TRIANGLES);
        for (const Vertex& vertex : vertices) glVertex3f(vertex.p[0], vertex.p[1], vertex.p[2]);
        glEnd();
        glPopMatrix();
    });
    // Both matrix stacks are restored and the model view mode is selected again, because the GL
    // context is shared with the other tests.
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);

    // Guards the comparison itself: enough of the 960 triangles must be in view, and fewer than
    // 480, so that there is something to leave out.
    EXPECT_GT(all.size(), 100u);
    EXPECT_LT(all.size(), triangles.size() / 2) << "most of the grid should lie out of view";
    ASSERT_EQ(drawn.size(), all.size());
    for (size_t p = 0; p < all.size(); ++p) {
        // A triangle across an edge is clipped and may return with more than three corners, so the
        // sizes are compared before the corners.
        ASSERT_EQ(drawn[p].size(), all[p].size()) << "polygon " << p;
        for (size_t v = 0; v < all[p].size(); ++v) {
            EXPECT_EQ(drawn[p][v].x, all[p][v].x) << "polygon " << p;
            EXPECT_EQ(drawn[p][v].y, all[p][v].y) << "polygon " << p;
        }
    }
}
