// Software lighting: the light set's formulas on hand-computed cases, and the
// per-triangle light a mesh keeps once a light set is attached.
#include <gtest/gtest.h>

#include <cmath>

#include "helper.h"
#include "lighting.h"
#include "mesh.h"

namespace {
// The two equal parts of a unit vector at 45 degrees: R * R + R * R = 1. A normal (R, R, 0)
// therefore has length one and meets straight up at a cosine of R, about 0.7071.
const float R = 1.0f / std::sqrt(2.0f);

// Compares component by component, so a failure names the one that is off. A tolerance of 0 asks
// for equal values, and NaN fails at any tolerance.
void expectNear(const Vec3Df& actual, const Vec3Df& expected, float tolerance = 1e-5f) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(actual[k], expected[k], tolerance) << "component " << k;
}

// One light shining straight down.
Lighting downLight(const Vec3Df& colour = Vec3Df(1, 1, 1)) {
    // The direction is given with length 2 on purpose: the set stores it as a unit vector, so the
    // expected values below carry no factor of 2.
    Lighting lighting;
    lighting.addLight(Vec3Df(0, -2, 0), colour);
    return lighting;
}

// A triangle at the origin in the plane y = 0, facing up, with centroid (0, 0, 0).
Mesh upFacingTriangle() {
    // The winding decides the side: the edges from the first corner are (3, 0, 0) and (0, 0, -3),
    // and their cross product is (0, 9, 0), straight up. Swapping two corners would turn the
    // normal down and flip the sign of the diffuse light.
    return Mesh({Vertex(Vec3Df(-1, 0, 1)), Vertex(Vec3Df(2, 0, 1)), Vertex(Vec3Df(-1, 0, -2))}, {Triangle(0, 1, 2)});
}
}  // namespace

TEST(Lighting, NewSetAndSetters) {
    Lighting lighting;
    EXPECT_TRUE(lighting.LightDir.empty());
    EXPECT_EQ(lighting.AmbientStrength, 0.0f);
    EXPECT_EQ(lighting.specularity, 11.0f);
    expectNear(lighting.AmbientColor, Vec3Df(0, 0, 0), 0.0f);

    // addLight normalizes the direction but stores the colour as given. LightDir and LightColor
    // are parallel lists, with one index for both.
    lighting.addLight(Vec3Df(0, -2, 0), Vec3Df(0.5f, 0.25f, 1));
    ASSERT_EQ(lighting.LightDir.size(), 1u);
    expectNear(lighting.LightDir[0], Vec3Df(0, -1, 0), 0.0f);
    expectNear(lighting.LightColor[0], Vec3Df(0.5f, 0.25f, 1), 0.0f);
    lighting.setAmbientLight(Vec3Df(0.1f, 0.2f, 0.3f), 0.5f);
    lighting.setSpecularity(3);
    expectNear(lighting.AmbientColor, Vec3Df(0.1f, 0.2f, 0.3f), 0.0f);
    EXPECT_EQ(lighting.AmbientStrength, 0.5f);
    EXPECT_EQ(lighting.specularity, 3.0f);
}

// The cosine is taken between the normal and the direction back towards the light, (0, 1, 0) here.
// A surface turned away gets negative light, -0.7 in the red channel, and not zero; the sum with
// the ambient term relies on that sign being kept.
TEST(Lighting, DiffuseIsTheUnclampedCosineTimesColourTimesSevenTenths) {
    const Lighting lighting = downLight(Vec3Df(1, 0.5f, 0.25f));
    struct Case {
        Vec3Df normal;
        Vec3Df expected;
    };
    const Case cases[] = {
        {{0, 1, 0}, {0.7f, 0.35f, 0.175f}},
        {{0, -1, 0}, {-0.7f, -0.35f, -0.175f}},
        {{1, 0, 0}, {0, 0, 0}},
        {{R, R, 0}, {0.7f * R, 0.35f * R, 0.175f * R}},
    };
    // The lights are directional, so the position must not affect the result; an arbitrary point
    // would expose a formula that used it.
    const Vec3Df anywhere(3, -7, 11);
    for (const Case& c : cases) {
        // With a light index the call gives that light's share, without one the sum over the set.
        // For a single light the two must agree.
        expectNear(lighting.computeDiffuse(anywhere, c.normal, 0), c.expected);
        expectNear(lighting.computeDiffuse(anywhere, c.normal), c.expected);
    }
}

// The half vector lies midway between the directions to the camera and to the light, and the light
// colour is scaled by its cosine with the normal, raised to the specularity. For the camera to the
// side the directions are (1, 0, 0) and (0, 1, 0), the half vector is (R, R, 0), the cosine is R,
// and squared it gives 0.5.
TEST(Lighting, SpecularUsesTheHalfVector) {
    struct Case {
        const char* name;
        Vec3Df normal;
        Vec3Df camPos;
        float specularity;
        Vec3Df expected;
    };
    // The mirror rows have a cosine of 1, so the exponent must not matter; a half vector not
    // brought to unit length would show up strongly at 50. With the camera at the point itself
    // there is no view direction, and the result must still be finite: the full highlight.
    const Case cases[] = {
        {"mirror, exponent 1", {0, 1, 0}, {0, 5, 0}, 1, {1, 1, 1}},
        {"mirror, exponent 11", {0, 1, 0}, {0, 5, 0}, 11, {1, 1, 1}},
        {"mirror, exponent 50", {0, 1, 0}, {0, 5, 0}, 50, {1, 1, 1}},
        {"camera to the side: a = 1/sqrt 2", {0, 1, 0}, {5, 0, 0}, 2, {0.5f, 0.5f, 0.5f}},
        {"turned away gets nothing", {0, -1, 0}, {0, 5, 0}, 11, {0, 0, 0}},
        {"camera at the point", {0, 1, 0}, {0, 0, 0}, 4, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lighting lighting = downLight();
        lighting.setSpecularity(c.specularity);
        const Vec3Df origin(0, 0, 0);
        expectNear(lighting.computeSpecular(origin, c.normal, c.camPos, 0), c.expected);
        expectNear(lighting.computeSpecular(origin, c.normal, c.camPos), c.expected);
    }
    // Unlike the diffuse term, the highlight is cut off at zero for surfaces turned away. The
    // colour of 100 magnifies any remainder, and the tolerance of 0 lets none through.
    Lighting bright = downLight(Vec3Df(100, 100, 100));
    expectNear(bright.computeSpecular(Vec3Df(0, 0, 0), Vec3Df(0, -1, 0), Vec3Df(1, 5, 0)), Vec3Df(0, 0, 0), 0.0f);
}

// The highlight runs for every triangle every frame, without pow for whole
// exponents; it must still be what pow gives.
TEST(Lighting, SpecularFactorIsPowInDoublePrecision) {
    // Whole exponents take the route without pow, 0.5 and 11.5 cannot. Exponent 0 with cosine 0 is
    // covered too, where pow gives 1.
    const float exponents[] = {0.0f, 1.0f, 2.0f, 11.0f, 20.0f, 64.0f, 0.5f, 11.5f, 100.0f};
    for (const float exponent : exponents) {
        for (int step = 0; step <= 100000; ++step) {
            const float cosine = static_cast<float>(step) / 100000.0f;
            const float expected = static_cast<float>(std::pow(static_cast<double>(cosine), static_cast<double>(exponent)));
            // Equality here means within four units in the last place. The assertion stops at the
            // first mismatch, which keeps a broken formula from printing up to 900009 failures.
            ASSERT_FLOAT_EQ(Lighting::specularFactor(cosine, exponent), expected)
                << "cosine " << cosine << ", exponent " << exponent;
        }
    }
}

// The red light comes from above and the green one from the +x side, so each channel shows one
// light's share. The normal lies midway between them and gives both a cosine of R, hence 0.7 * R,
// about 0.495, in red and green.
TEST(Lighting, SumsRunOverAllLights) {
    Lighting lighting;
    lighting.addLight(Vec3Df(0, -1, 0), Vec3Df(1, 0, 0));
    lighting.addLight(Vec3Df(-1, 0, 0), Vec3Df(0, 1, 0));
    lighting.setSpecularity(1);
    const Vec3Df normal(R, R, 0);
    const Vec3Df origin(0, 0, 0);
    expectNear(lighting.computeDiffuse(origin, normal), Vec3Df(0.7f * R, 0.7f * R, 0));
    // Camera along the normal: each half vector is 22.5 degrees off the normal.
    const float a = std::cos(static_cast<float>(Helper::PI) / 8);
    // With exponent 1 the highlight is the bare cosine, cos(22.5 degrees), about 0.924, once in
    // each light's channel.
    expectNear(lighting.computeSpecular(origin, normal, Vec3Df(3, 3, 0)), Vec3Df(a, a, 0));
}

// The result is (diffuse + specular + ambient colour * strength) * base, channel by channel. The
// first case gives 0.5 + 0.2 + 0.5 = 1.2 in red, the third -0.7 + 0.5 = -0.2: values above 1 and
// below 0 are passed on as they are.
TEST(Lighting, CombineModulatesTheSummedLightUnclamped) {
    Lighting lighting;
    lighting.setAmbientLight(Vec3Df(1, 1, 1), 0.5f);
    struct Case {
        Vec3Df diffuse, specular, base;
        bool addAmbient;
        Vec3Df expected;
    };
    const Case cases[] = {
        {{0.5f, 0.5f, 0.5f}, {0.2f, 0.2f, 0.2f}, {1, 0, 0}, true, {1.2f, 0, 0}},
        {{0.5f, 0.5f, 0.5f}, {0.2f, 0.2f, 0.2f}, {1, 0, 0}, false, {0.7f, 0, 0}},
        {{-0.7f, 0, 0.7f}, {0, 0, 0}, {1, 1, 1}, true, {-0.2f, 0.5f, 1.2f}},
        {{0, 0, 0}, {1, 1, 1}, {0.5f, 0.25f, 0}, false, {0.5f, 0.25f, 0}},  // a red surface has a red highlight
    };
    for (const Case& c : cases) {
        expectNear(lighting.combineLighting(c.diffuse, c.specular, c.base, c.addAmbient), c.expected);
    }
}

// Sums over an empty set are zero, not undefined. What is left is ambient colour * strength *
// base: (1, 0.5, 1) * 0.4 * (0.5, 1, 0.25) = (0.2, 0.2, 0.1), and only when the caller asks for
// the ambient term.
TEST(Lighting, WithoutLightsOnlyTheAmbientTermRemains) {
    Lighting lighting;
    const Vec3Df origin(0, 0, 0);
    const Vec3Df up(0, 1, 0);
    const Vec3Df diffuse = lighting.computeDiffuse(origin, up);
    const Vec3Df specular = lighting.computeSpecular(origin, up, Vec3Df(0, 5, 0));
    expectNear(diffuse, Vec3Df(0, 0, 0), 0.0f);
    expectNear(specular, Vec3Df(0, 0, 0), 0.0f);
    const Vec3Df base(0.5f, 1, 0.25f);
    expectNear(lighting.combineLighting(diffuse, specular, base, true), Vec3Df(0, 0, 0), 0.0f);  // strength 0
    lighting.setAmbientLight(Vec3Df(1, 0.5f, 1), 0.4f);
    expectNear(lighting.combineLighting(diffuse, specular, base, true), Vec3Df(0.2f, 0.2f, 0.1f));
    expectNear(lighting.combineLighting(diffuse, specular, base, false), Vec3Df(0, 0, 0), 0.0f);
}

TEST(MeshLighting, AttachingALightSetPrecomputesNormalCentroidAndDiffuse) {
    Lighting lighting = downLight(Vec3Df(0.5f, 1, 1));
    Mesh mesh = upFacingTriangle();
    // Added before the light set is attached, because attaching is what sizes and fills the
    // per-triangle lists. Its zero cross product must give a zero normal rather than NaN from
    // dividing by its length.
    mesh.triangles.push_back(Triangle(0, 1, 1));  // no area
    mesh.setLighting(&lighting);
    // The mesh keeps the caller's pointer, not a copy, so the light set has to outlive its use by
    // the mesh.
    EXPECT_EQ(mesh.getLighting(), &lighting);
    ASSERT_EQ(mesh.triangleNormals.size(), 2u);
    ASSERT_EQ(mesh.specularLighting.size(), 2u);
    expectNear(mesh.triangleNormals[0], Vec3Df(0, 1, 0));
    expectNear(mesh.trianglePositions[0], Vec3Df(0, 0, 0));
    expectNear(mesh.diffuseLighting[0], Vec3Df(0.35f, 0.7f, 0.7f));
    expectNear(mesh.triangleNormals[1], Vec3Df(0, 0, 0), 0.0f);
    // The centroid counts the repeated corner twice: x = (-1 + 2 + 2) / 3 = 1.
    expectNear(mesh.trianglePositions[1], Vec3Df(1, 0, 1));
    expectNear(mesh.diffuseLighting[1], Vec3Df(0, 0, 0), 0.0f);
}

TEST(MeshLighting, AnotherSetChangesOnlyTheDiffuseLight) {
    Lighting first = downLight();
    Lighting second;
    second.addLight(Vec3Df(0, -1, -1), Vec3Df(1, 1, 1));
    Mesh mesh = upFacingTriangle();
    mesh.setLighting(&first);
    const Mesh once = mesh;
    // Attaching the same set again must replace the diffuse light, not add to it.
    mesh.setLighting(&first);
    expectNear(mesh.diffuseLighting[0], once.diffuseLighting[0], 0.0f);
    mesh.setLighting(&second);
    expectNear(mesh.triangleNormals[0], once.triangleNormals[0], 0.0f);
    expectNear(mesh.trianglePositions[0], once.trianglePositions[0], 0.0f);
    // The second light shines from (0, R, R), so its cosine with the upward normal is R.
    expectNear(mesh.diffuseLighting[0], Vec3Df(0.7f * R, 0.7f * R, 0.7f * R));
}

TEST(MeshLighting, SpecularIsEvaluatedAtTheTranslatedCentroid) {
    Lighting lighting = downLight();
    lighting.setSpecularity(2);
    Mesh mesh = upFacingTriangle();
    mesh.setLighting(&lighting);
    const Vec3Df camPos(5, 0, 0);
    mesh.computeSpecularLighting(camPos, 0, 0, 0);
    expectNear(mesh.specularLighting[0], Vec3Df(0.5f, 0.5f, 0.5f));  // camera to the side
    // The offset puts the centroid at (5, -5, 0), straight below the camera, without moving the
    // stored vertices. Evaluated at the untranslated centroid, the value would stay at 0.5.
    mesh.computeSpecularLighting(camPos, 5, -5, 0);
    expectNear(mesh.specularLighting[0], Vec3Df(1, 1, 1));  // camera straight above
}

TEST(MeshLighting, SpecularSkipsHiddenTriangles) {
    Lighting lighting = downLight();
    lighting.setSpecularity(2);
    Mesh mesh = upFacingTriangle();
    mesh.setLighting(&lighting);
    mesh.computeSpecularLighting(Vec3Df(5, 0, 0), 0, 0, 0);
    // The second position would give the full highlight of 1, so a value still at 0.5 proves that
    // the hidden triangle was skipped.
    mesh.triangles[0].visible = false;
    mesh.computeSpecularLighting(Vec3Df(5, 0, 0), 5, -5, 0);
    expectNear(mesh.specularLighting[0], Vec3Df(0.5f, 0.5f, 0.5f));  // the value of the last visible draw
}

TEST(MeshLighting, SpecularWithoutALightSetLeavesTheValues) {
    Mesh mesh = upFacingTriangle();
    // Filled by hand, since no light set was attached to size the list. The call must return
    // without touching it or following the null pointer.
    mesh.specularLighting = {Vec3Df(0.25f, 0.5f, 0.75f)};
    mesh.computeSpecularLighting(Vec3Df(0, 5, 0), 1, 2, 3);
    ASSERT_EQ(mesh.specularLighting.size(), 1u);
    expectNear(mesh.specularLighting[0], Vec3Df(0.25f, 0.5f, 0.75f), 0.0f);
}

// A triangle is hidden when the dot product of its normal with the view direction exceeds the
// threshold. Looking along (0, 0, -1), the five normals give 1, -1, 0.1, 0 and 0.8: the third only
// equals the threshold and stays, as does the zero normal.
TEST(MeshCulling, HidesTrianglesFacingAwayBeyondTheThresholdForGood) {
    Lighting lighting;
    Mesh mesh;
    mesh.vertices = {Vertex(Vec3Df(0, 0, 0)), Vertex(Vec3Df(1, 0, 0)), Vertex(Vec3Df(0, 1, 0))};
    const Vec3Df normals[] = {{0, 0, -1}, {0, 0, 1}, {0, std::sqrt(0.99f), -0.1f}, {0, 0, 0}, {0, 0.6f, -0.8f}};
    const bool hidden[] = {true, false, false, false, true};
    for (size_t t = 0; t < 5; ++t) mesh.triangles.push_back(Triangle(0, 1, 2));
    mesh.setLighting(&lighting);
    // Overwritten after attaching, which computes the normals from the corners; in the other order
    // these values would be lost. All five triangles share the same corners.
    for (size_t t = 0; t < 5; ++t) mesh.triangleNormals[t] = normals[t];

    mesh.backfaceCulling(Vec3Df(0, 0, -1), 0.1f);
    for (size_t t = 0; t < 5; ++t) EXPECT_EQ(mesh.triangles[t].visible, !hidden[t]) << t;

    // From the opposite direction only the second normal exceeds the threshold. The first and last
    // stay hidden, because culling clears the visible flag and never sets it again.
    mesh.backfaceCulling(Vec3Df(0, 0, 1), 0.1f);  // a second call hides the union
    const bool hiddenAfterBoth[] = {true, true, false, false, true};
    for (size_t t = 0; t < 5; ++t) EXPECT_EQ(mesh.triangles[t].visible, !hiddenAfterBoth[t]) << t;
}

TEST(MeshCulling, RealGeometryFacingAwayIsHidden) {
    Lighting lighting;
    // Here the normals come from the winding itself: +z, -z and zero.
    Mesh mesh({Vertex(Vec3Df(0, 0, 0)), Vertex(Vec3Df(1, 0, 0)), Vertex(Vec3Df(0, 1, 0))},
              {Triangle(0, 1, 2), Triangle(0, 2, 1), Triangle(0, 0, 2)});
    mesh.setLighting(&lighting);
    mesh.backfaceCulling(Vec3Df(0, 0, -1), 0.1f);
    EXPECT_TRUE(mesh.triangles[0].visible);   // counter-clockwise, facing the viewer
    EXPECT_FALSE(mesh.triangles[1].visible);  // clockwise
    EXPECT_TRUE(mesh.triangles[2].visible);   // no area, normal zero
}
