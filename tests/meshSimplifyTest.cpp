// Grid clustering: cell indices, merged vertices, collapsed and repeated
// triangles, and the levels of detail of a balloon-like sphere.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "grid.h"
#include "lighting.h"
#include "mesh.h"
#include "meshFixtures.h"

namespace {
using Corners = std::vector<std::vector<uint32_t>>;

// Keeps the order of triangles and of corners within each, so a comparison also notices a rotated
// or reversed triangle.
Corners cornersOf(const Mesh& mesh) {
    Corners corners;
    for (const Triangle& t : mesh.triangles) corners.push_back({t.v[0], t.v[1], t.v[2]});
    return corners;
}

void expectNear(const Vec3Df& actual, const Vec3Df& expected, float tolerance = 1e-5f) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(actual[k], expected[k], tolerance) << "component " << k;
}

// Bounding cube (0, 0, 0) to (4, 4, 4): at resolution 2 the cells are 2.1 wide
// from -0.1, so A = cell 0, B = cell 1 (x), C = cell 2 (y), D = cell 7.
std::vector<Vertex> pairedVertices() {
    // Indices 0 and 1 fall in A, 2 and 3 in B, 4 and 5 in C, 6 in D. The margin around the cube
    // keeps its far side inside the grid: (4 + 0.1) / 2.1 is about 1.95, still cell 1 along the
    // axis and not 2.
    return {Vertex(Vec3Df(0, 0, 0)), Vertex(Vec3Df(0.2f, 0, 0)),   // A
            Vertex(Vec3Df(4, 0, 0)), Vertex(Vec3Df(3.8f, 0, 0)),   // B
            Vertex(Vec3Df(0, 4, 0)), Vertex(Vec3Df(0, 3.8f, 0)),   // C
            Vertex(Vec3Df(4, 4, 4))};                              // D
}
}  // namespace

TEST(Grid, CellIndexRunsXFirstThenYThenZ) {
    // Three cells of width 1 per axis, starting at x = -1. The index is x + 3 * y + 9 * z, so the
    // last cell is 2 + 6 + 18 = 26.
    const Grid grid(Vec3Df(-1, 0, 0), 3, 3);
    struct Case {
        Vec3Df position;
        unsigned int cell;
    };
    const Case cases[] = {
        {{-0.5f, 0.5f, 0.5f}, 0}, {{0.5f, 0.5f, 0.5f}, 1},  {{1.5f, 0.5f, 0.5f}, 2},
        {{-0.5f, 1.5f, 0.5f}, 3}, {{-0.5f, 0.5f, 1.5f}, 9}, {{1.9f, 2.9f, 2.9f}, 26},
        {{0.0f, 0.0f, 0.0f}, 1},  // on a cell border: the upper cell
    };
    for (const Case& c : cases) EXPECT_EQ(grid.isContainedAt(c.position), c.cell);
}

TEST(Grid, CellsListTheirVerticesAndTheirMean) {
    Grid grid(Vec3Df(0, 0, 0), 2, 2);
    const std::vector<Vertex> vertices = {Vertex(Vec3Df(0.1f, 0.1f, 0.1f), Vec3Df(0, 0, 1)),
                                          Vertex(Vec3Df(1.5f, 0.5f, 0.5f)),
                                          Vertex(Vec3Df(0.5f, 0.3f, 0.1f), Vec3Df(1, 0, 0))};
    // Must come before computeRepresentants, which averages over the lists built here. Only cells
    // that hold a vertex get an entry, so the maps have two and not eight.
    grid.putVertices(vertices);
    ASSERT_EQ(grid.verticesInCell.size(), 2u);
    EXPECT_EQ(grid.verticesInCell.at(0), (std::vector<unsigned int>{0, 2}));
    EXPECT_EQ(grid.verticesInCell.at(1), (std::vector<unsigned int>{1}));
    grid.computeRepresentants(vertices);
    ASSERT_EQ(grid.representants.size(), 2u);
    // The mean of vertices 0 and 2: x = (0.1 + 0.5) / 2 = 0.3 and y = (0.1 + 0.3) / 2 = 0.2.
    expectNear(grid.representants.at(0).p, Vec3Df(0.3f, 0.2f, 0.1f));
    expectNear(grid.representants.at(0).n, Vec3Df(0.5f, 0, 0.5f));  // not renormalized
    expectNear(grid.representants.at(0).color, Vec3Df(1, 1, 1), 0.0f);
}

TEST(MeshSimplify, OneCellLeavesOneVertexAndNoTriangles) {
    Lighting lighting;
    Mesh mesh(pairedVertices(), {Triangle(0, 2, 4), Triangle(2, 4, 6)});
    mesh.setLighting(&lighting);
    const Mesh simplified = mesh.simplify(1);
    ASSERT_EQ(simplified.vertices.size(), 1u);
    // The mean of all seven vertices; the x values add up to 0.2 + 4 + 3.8 + 4 = 12.
    expectNear(simplified.vertices[0].p, Vec3Df(12.0f / 7, 11.8f / 7, 4.0f / 7));
    // With all corners in the same cell each triangle shrinks to a point, and such triangles are
    // dropped.
    EXPECT_TRUE(simplified.triangles.empty());
}

TEST(MeshSimplify, MergesByCellInCellOrderAndKeepsOneTrianglePerWinding) {
    Lighting lighting;
    lighting.addLight(Vec3Df(0, 0, -1), Vec3Df(1, 1, 1));
    // Listed against cell order: D, C, B, A.
    Mesh reversed({Vertex(Vec3Df(4, 4, 4)), Vertex(Vec3Df(0, 4, 0)), Vertex(Vec3Df(4, 0, 0)), Vertex(Vec3Df(0, 0, 0))},
                  {Triangle(3, 2, 1)});
    reversed.setLighting(&lighting);
    // New vertices are numbered by ascending cell and not by first use: source corners 3, 2, 1 lie
    // in cells 0, 1, 2 and become 0, 1, 2.
    const Mesh ordered = reversed.simplify(2);
    ASSERT_EQ(ordered.vertices.size(), 4u);
    const Vec3Df cellOrder[] = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {4, 4, 4}};
    for (int i = 0; i < 4; ++i) expectNear(ordered.vertices[i].p, cellOrder[i]);
    EXPECT_EQ(cornersOf(ordered), (Corners{{0, 1, 2}}));

    struct Case {
        const char* name;
        Triangle source;
        bool kept;
    };
    // Two triangles count as the same when one is a rotation of the other, which leaves the facing
    // side unchanged. A reversed one faces the other way and stays. Two corners in one cell still
    // leave an edge and are kept; three in one cell are not.
    const Case cases[] = {
        {"three cells", Triangle(0, 2, 4), true},                 // A B C
        {"same corners rotated", Triangle(3, 5, 1), false},       // B C A
        {"same corners reversed", Triangle(1, 4, 2), true},       // A C B
        {"two corners in one cell", Triangle(0, 1, 6), true},     // A A D
        {"that one rotated", Triangle(6, 0, 1), false},           // D A A
        {"all in one cell", Triangle(0, 1, 0), false},            // A A A
        {"another", Triangle(2, 4, 6), true},                     // B C D
    };
    Mesh mesh(pairedVertices(), {});
    Corners kept;
    for (const Case& c : cases) {
        mesh.triangles.push_back(c.source);
        // Colour and hidden flag are set so that the checks below can show that neither passes to
        // the new triangles, while the mesh's own colour and colouring mode do.
        mesh.triangles.back().color = Vec3Df(0.3f, 0.6f, 0.9f);
        mesh.triangles.back().visible = false;
    }
    mesh.color = Vec3Df(0.2f, 0.4f, 0.6f);
    mesh.colorType = TRIANGLE;
    mesh.setLighting(&lighting);
    const Mesh simplified = mesh.simplify(2);

    ASSERT_EQ(simplified.vertices.size(), 4u);
    expectNear(simplified.vertices[0].p, Vec3Df(0.1f, 0, 0));
    expectNear(simplified.vertices[1].p, Vec3Df(3.9f, 0, 0));
    expectNear(simplified.vertices[2].p, Vec3Df(0, 3.9f, 0));
    expectNear(simplified.vertices[3].p, Vec3Df(4, 4, 4));
    // The survivors keep the order of the source, each with the corner order of its first
    // appearance: A A D stays {0, 0, 3}, and its later rotation adds nothing.
    EXPECT_EQ(cornersOf(simplified), (Corners{{0, 1, 2}, {0, 2, 1}, {0, 0, 3}, {1, 2, 3}}));
    for (const Triangle& t : simplified.triangles) {
        EXPECT_TRUE(t.visible);
        expectNear(t.color, Vec3Df(0, 0, 0), 0.0f);
    }
    expectNear(simplified.triangleNormals[2], Vec3Df(0, 0, 0), 0.0f);  // A A D has no area
    // The first two triangles face +z and -z and A A D adds nothing, so the sum at A is zero and
    // must not be divided by its length.
    expectNear(simplified.vertices[0].n, Vec3Df(0, 0, 0));  // +z and -z cancel; recomputed, not averaged
    EXPECT_EQ(simplified.colorType, TRIANGLE);
    expectNear(simplified.color, Vec3Df(0.2f, 0.4f, 0.6f), 0.0f);
    EXPECT_EQ(simplified.getLighting(), &lighting);
    EXPECT_EQ(simplified.diffuseLighting.size(), 4u);
    // The first triangle faces +z, straight into the light, so it gets the full 0.7.
    expectNear(simplified.diffuseLighting[0], Vec3Df(0.7f, 0.7f, 0.7f));
    // The new mesh's own bounding cube has not been computed yet; the source's is filled in by
    // simplify.
    EXPECT_EQ(simplified.bbEdgeSize, 0.0f);
}

TEST(MeshSimplify, SourceKeepsItsGeometryAndRepeatsGiveTheSameResult) {
    Lighting lighting;
    Mesh mesh(pairedVertices(), {Triangle(0, 2, 4), Triangle(1, 5, 6), Triangle(3, 6, 4)});
    mesh.setLighting(&lighting);
    // A snapshot to compare with, because simplify works on the mesh itself and stores its
    // bounding cube there.
    const Mesh before = mesh;
    const Mesh first = mesh.simplify(2);
    // The second run starts with the bounding cube already set by the first and must not be
    // influenced by it.
    const Mesh second = mesh.simplify(2);
    EXPECT_EQ(cornersOf(mesh), cornersOf(before));
    ASSERT_EQ(mesh.vertices.size(), before.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) expectNear(mesh.vertices[i].p, before.vertices[i].p, 0.0f);
    expectNear(mesh.bbMinPos, Vec3Df(0, 0, 0), 0.0f);  // only the bounding cube is recomputed
    EXPECT_EQ(mesh.bbEdgeSize, 4.0f);
    EXPECT_EQ(cornersOf(first), cornersOf(second));
    ASSERT_EQ(first.vertices.size(), second.vertices.size());
    for (size_t i = 0; i < first.vertices.size(); ++i) expectNear(first.vertices[i].p, second.vertices[i].p, 0.0f);
}

TEST(MeshSimplify, EmptyMeshGivesAnEmptyMesh) {
    Lighting lighting;
    Mesh unlit;
    // Without vertices there is no bounding cube to divide into cells, so an empty mesh has to be
    // handled apart. The null light set is carried over as it is.
    const Mesh fromUnlit = unlit.simplify(4);
    EXPECT_TRUE(fromUnlit.vertices.empty());
    EXPECT_TRUE(fromUnlit.triangles.empty());
    EXPECT_EQ(fromUnlit.getLighting(), nullptr);

    Mesh lit;
    lit.setLighting(&lighting);
    // Resolution 0 would leave no cell width to compute, but an empty mesh never needs one. The
    // light set is still passed on.
    const Mesh fromLit = lit.simplify(0);
    EXPECT_TRUE(fromLit.vertices.empty());
    EXPECT_EQ(fromLit.getLighting(), &lighting);
}

TEST(MeshSimplify, BalloonLikeSphereCoarsensWithEachLowerResolution) {
    Lighting lighting;
    lighting.addLight(Vec3Df(-1, -1, -1), Vec3Df(1, 1, 1));
    const std::string path =
        meshFixtures::writeFile("balloon.obj", meshFixtures::uvSphereObj(20, 36, Vec3Df(0.3f, -0.2f, 0.1f), 1.4f));
    Mesh balloon;
    ASSERT_TRUE(balloon.loadMesh(path));
    // The mesh is in memory by now, so the temporary file can go before the checks start.
    std::remove(path.c_str());
    balloon.setLighting(&lighting);
    // Starts at the full sphere's count, so the first level already has to have fewer triangles
    // than the source.
    size_t previous = balloon.triangles.size();
    // The resolution cubed, 5 * 5 * 5 = 125 and so on: a cell yields at most one vertex, and the
    // cells inside the hollow sphere stay empty.
    const size_t maxVertices[] = {125, 64, 27};
    int level = 0;
    for (const int resolution : {5, 4, 3}) {
        SCOPED_TRACE(resolution);
        const Mesh simplified = balloon.simplify(resolution);
        EXPECT_LE(simplified.vertices.size(), maxVertices[level++]);
        EXPECT_GT(simplified.triangles.size(), 0u);
        EXPECT_LT(simplified.triangles.size(), previous);
        previous = simplified.triangles.size();
        EXPECT_EQ(simplified.diffuseLighting.size(), simplified.triangles.size());
        for (const Triangle& t : simplified.triangles) {
            // Corners must index the new, shorter vertex list; an index left over from the source
            // would mostly lie beyond its end.
            for (const uint32_t corner : t.v) EXPECT_LT(corner, simplified.vertices.size());
        }
    }
}
