// The balloon on its own: geometry, patrol, bobbing, and what it draws.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "airEnemy.h"
#include "fakeTextures.h"
#include "glContext.h"
#include "pasen.h"

namespace {
// A small closed mesh: a tetrahedron around the origin, one colour per triangle.
Mesh tetrahedron() {
    std::vector<Vertex> corners = {Vertex(Vec3Df(1, 1, 1)), Vertex(Vec3Df(-1, -1, 1)), Vertex(Vec3Df(-1, 1, -1)),
                                   Vertex(Vec3Df(1, -1, -1))};
    std::vector<Triangle> faces = {Triangle(0, 1, 2), Triangle(0, 3, 1), Triangle(0, 2, 3), Triangle(1, 3, 2)};
    Mesh mesh(corners, faces);
    mesh.color = Vec3Df(1, 0, 0);
    for (size_t j = 0; j < mesh.triangles.size(); ++j) mesh.triangles[j].color = Vec3Df(0, 0, 1);
    return mesh;
}

const FakeTextures fake;
}  // namespace

TEST(AirEnemy, GeometryOfAStandardBalloon) {
    const std::vector<Mesh> meshes(3, tetrahedron());
    AirEnemy balloon(Vec3Df(10, 6, 0.03f), fake.names, &meshes, 0.5f, 1, 19);
    EXPECT_EQ(balloon.maxHealth, 3);
    EXPECT_EQ(balloon.health, 3);
    EXPECT_FLOAT_EQ(balloon.getLeft(), 9.5f);
    EXPECT_FLOAT_EQ(balloon.getRight(), 10.5f);
    EXPECT_FLOAT_EQ(balloon.getTop(), 5.75f);
    EXPECT_FLOAT_EQ(balloon.getBottom(), 4.75f);
    const Vec3Df fire = balloon.getFirePosition();
    EXPECT_FLOAT_EQ(fire[0], 8.75f);
    EXPECT_FLOAT_EQ(fire[1], 4.35f);
    EXPECT_FLOAT_EQ(fire[2], 0.05f);
    const Vec3Df real = balloon.getRealPosition();
    EXPECT_FLOAT_EQ(real[0], 9.75f);
    EXPECT_FLOAT_EQ(real[1], 4.65f);
    EXPECT_GE(balloon.desiredSpeed, 1.0f);
    EXPECT_LE(balloon.desiredSpeed, 2.0f);
    EXPECT_EQ(balloon.horizontalSpeed, -balloon.desiredSpeed);

    balloon.onHit();
    balloon.onHit();
    EXPECT_FALSE(balloon.isDead());
    balloon.onHit();
    EXPECT_TRUE(balloon.isDead());

    const std::vector<Mesh> none;
    const AirEnemy empty(Vec3Df(10, 6, 0), fake.names, &none, 0.5f, 1, 19);
    EXPECT_TRUE(empty.isDead());  // with no envelopes it falls to its first hit
}

TEST(AirEnemy, PatrolsBetweenItsSidesWithGradualTurns) {
    srand(11);
    const std::vector<Mesh> meshes(3, tetrahedron());
    AirEnemy balloon(Vec3Df(24, 6, 0.03f), fake.names, &meshes, 0.5f, 1, 19);
    const float cruise = balloon.desiredSpeed;
    balloon.update(1.0f / 60);  // beyond the right side but already cruising left: no change
    EXPECT_EQ(balloon.horizontalSpeed, -cruise);

    balloon.position[0] = 0.5f;  // past the left side: turns by 0.02 per update
    balloon.update(1.0f / 60);
    EXPECT_FLOAT_EQ(balloon.horizontalSpeed, -cruise + 0.02f);
    float minX = 100, maxX = -100;
    for (int frame = 0; frame < 60 * 120; ++frame) {
        balloon.update(1.0f / 60);
        minX = std::min(minX, balloon.position[0]);
        maxX = std::max(maxX, balloon.position[0]);
        // The sine in double precision: a single-precision one is one step off now and then.
        const double phase = balloon.time + balloon.sinePhase;
        ASSERT_EQ(balloon.position[1], static_cast<float>(6 + std::sin(phase))) << "frame " << frame;
        EXPECT_LE(std::fabs(balloon.horizontalSpeed), cruise + 0.021f);
    }
    EXPECT_LT(minX, 1.0f);
    EXPECT_GT(maxX, 19.0f);
    EXPECT_GT(minX, -6.0f);  // turns within a few units of its sides
    EXPECT_LT(maxX, 26.0f);
}

class AirEnemyDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        glContext::ensure();
        glContext::useWorldOrtho();
        Pasen::pasenEnabled = false;
    }
    void TearDown() override { Pasen::pasenEnabled = false; }
};

TEST_F(AirEnemyDrawing, EnvelopeByDamageBasketAndRabbit) {
    std::vector<Mesh> meshes = {tetrahedron(), tetrahedron(), Mesh()};
    meshes[1].triangles.pop_back();  // the middle envelope has three faces
    AirEnemy balloon(Vec3Df(10, 6, 0.03f), fake.names, &meshes, 0.5f, 1, 19);
    const Vec3Df viewer(10, 4, 2);
    auto polygons = [&] { return glContext::capturePolygons([&] { balloon.draw(viewer, 0.0f); }).size(); };

    const size_t fresh = polygons();
    balloon.onHit();
    EXPECT_EQ(polygons(), fresh - 1);  // the next envelope is drawn
    balloon.onHit();
    EXPECT_EQ(polygons(), 4u);         // an empty envelope: only the rabbit and the basket, two triangles each
    balloon.onHit();
    EXPECT_EQ(polygons(), 0u);         // dead: nothing at all

    // Drawing never changes the shared envelopes, also in bunny mode.
    AirEnemy another(Vec3Df(10, 6, 0.03f), fake.names, &meshes, 0.5f, 1, 19);
    Pasen::pasenEnabled = true;
    const auto bunny = glContext::capturePolygons([&] { another.draw(viewer, 0.0f); });
    EXPECT_EQ(meshes[0].colorType, NONE);
    EXPECT_NEAR(bunny[0][0].b, 1.0f, 1e-3);  // the envelope in its triangle colours
    EXPECT_NEAR(bunny[0][0].r, 0.0f, 1e-3);
}
