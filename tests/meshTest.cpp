// Mesh loading and preparation: the OBJ subset with fans, reference forms and
// bad files; centring and scaling; vertex normals; the bounding cube.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "mesh.h"
#include "meshFixtures.h"

namespace {
using Corners = std::vector<std::vector<uint32_t>>;

// The corners of a unit square in the plane z = 0, counter-clockwise seen from +z, plus one point
// above the first corner. References in a face are 1-based while the loaded triangles hold 0-based
// indices, so "f 1 2 3" is expected as {0, 1, 2}.
const std::string FIVE_VERTICES = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\n";  // faces start on line 6
// Has no line break at its end, which matters where the whole output is compared rather than
// searched.
const std::string FEW_REFERENCES = "TriMesh::LOAD: Unexpected number of face vertices (<3). Ignoring face";
const float R = 1.0f / std::sqrt(2.0f);

// Flattens the triangles to plain index lists, which can be compared with == and printed by the
// test library on a mismatch. Triangle order and corner order both count, so a rotated fan
// triangle is a difference.
Corners cornersOf(const Mesh& mesh) {
    Corners corners;
    for (const Triangle& t : mesh.triangles) corners.push_back({t.v[0], t.v[1], t.v[2]});
    return corners;
}

struct Loaded {
    Mesh mesh;
    bool result;
    std::string output;
    std::string path;
};

// Only loadMesh runs between the start and end of the capture, so the output holds nothing but the
// loader's own text. The file is removed before returning, which lets the table tests reuse one
// name for case after case; the path is kept because messages are searched for it later.
Loaded load(const std::string& name, const std::string& text) {
    Loaded loaded;
    loaded.path = meshFixtures::writeFile(name + ".obj", text);
    testing::internal::CaptureStdout();
    loaded.result = loaded.mesh.loadMesh(loaded.path);
    loaded.output = testing::internal::GetCapturedStdout();
    std::remove(loaded.path.c_str());
    return loaded;
}

// A tolerance of 0 demands equal components, and a NaN fails at any tolerance because no
// comparison with it holds.
void expectNear(const Vec3Df& actual, const Vec3Df& expected, float tolerance = 1e-5f) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(actual[k], expected[k], tolerance) << "component " << k;
}
}  // namespace

TEST(MeshLoader, FileSubsetTable) {
    struct Case {
        const char* name;
        std::string text;
        size_t vertexCount;
        Corners triangles;
        std::string message;  // expected in the output; empty when nothing may be printed
        bool namesFileAndLine;
    };
    // The two characters "# " and 253 x's make 255. The row using it puts no line break before "f
    // 1 2 3", so its triangle appears only if the rest of the overlong comment is read as a fresh
    // record.
    const std::string longComment = "# " + std::string(253, 'x');  // fills the 255-character buffer
    const Case cases[] = {
        {"triangle", FIVE_VERTICES + "f 1 2 3\n", 5, {{0, 1, 2}}, "", false},
        {"quad is a fan", FIVE_VERTICES + "f 1 2 3 4\n", 5, {{0, 1, 2}, {0, 2, 3}}, "", false},
        {"pentagon is a fan", FIVE_VERTICES + "f 1 2 3 4 5\n", 5, {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}}, "", false},
        {"reference forms", FIVE_VERTICES + "f 1/4/7 2//7 3/1\n", 5, {{0, 1, 2}}, "", false},
        {"runs of spaces", FIVE_VERTICES + "f   1    2  3   \n", 5, {{0, 1, 2}}, "", false},
        {"tab inside a reference", FIVE_VERTICES + "f 1\t2 3 4\n", 5, {{0, 2, 3}}, "", false},
        {"faces before vertices", "f 3 2 1\nf 1 3 4\n" + FIVE_VERTICES, 5, {{2, 1, 0}, {0, 2, 3}}, "", false},
        {"crlf lines", meshFixtures::withCrLf(FIVE_VERTICES + "f 1 2 3 4\n"), 5, {{0, 1, 2}, {0, 2, 3}}, "", false},
        {"other records", "# v 9 9 9\n# f 1 2 3\nvn 0 0 1\nvt 0 0\no ball\ng gores\ns 1\nusemtl red\n\n" +
                              FIVE_VERTICES + "f 1 2 3\n", 5, {{0, 1, 2}}, "", false},
        {"v or f with a tab", "v\t5 5 5\n" + FIVE_VERTICES + "f\t1 2 3\nf 1 2 3\n", 5, {{0, 1, 2}}, "", false},
        {"overlong line goes on as a new line", FIVE_VERTICES + longComment + "f 1 2 3\n", 5, {{0, 1, 2}}, "",
         false},
        {"two references", FIVE_VERTICES + "f 1 2\nf 1 2 3\n", 5, {{0, 1, 2}}, FEW_REFERENCES, false},
        {"no references", FIVE_VERTICES + "f \n", 5, {}, FEW_REFERENCES, false},
        {"vertex zero", FIVE_VERTICES + "f 0 1 2\nf 1 2 3\n", 5, {{0, 1, 2}}, "line 6: vertex 0 ", true},
        {"negative vertex", FIVE_VERTICES + "f 1 2 3\nf -1 2 3\n", 5, {{0, 1, 2}}, "line 7: vertex -1 ", true},
        {"vertex past the end", FIVE_VERTICES + "f 1 2 6\n", 5, {}, "line 6: vertex 6 ", true},
        {"bad corner drops the whole fan", FIVE_VERTICES + "f 1 2 3 4 99\n", 5, {}, "line 6: vertex 99 ", true},
        {"reference without a number", FIVE_VERTICES + "f a 2 3\n", 5, {}, "line 6: vertex 0 ", true},
        {"NUL byte inside a line still counts it", std::string("# a\0b\n", 6) + FIVE_VERTICES + "f 1 2 9\n", 5, {},
         "line 7: vertex 9 ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Loaded loaded = load("table", c.text);
        // Rejected faces do not make the load fail: rows with a message still return true and keep
        // their five vertices.
        EXPECT_TRUE(loaded.result);
        EXPECT_EQ(loaded.mesh.vertices.size(), c.vertexCount);
        EXPECT_EQ(cornersOf(loaded.mesh), c.triangles);
        // Searching for an empty string succeeds in any text, so silence has to be checked by
        // equality.
        if (c.message.empty()) {
            EXPECT_EQ(loaded.output, "");
        } else {
            // The expected numbers end in a space, so "vertex 6 " cannot match a longer number
            // such as 60.
            EXPECT_NE(loaded.output.find(c.message), std::string::npos) << loaded.output;
        }
        if (c.namesFileAndLine) {
            EXPECT_NE(loaded.output.find(loaded.path), std::string::npos) << loaded.output;
        }
        for (const Triangle& t : loaded.mesh.triangles) {
            EXPECT_TRUE(t.visible);
            expectNear(t.color, Vec3Df(0, 0, 0));
        }
    }
}

TEST(MeshLoader, ShortFaceMessagesRunTogetherOnOneLine) {
    // Comparing the whole output shows that nothing, not even a line break, is printed between or
    // after the two messages.
    const Loaded loaded = load("short", FIVE_VERTICES + "f 1\nf 1 2\n");
    EXPECT_EQ(loaded.output, FEW_REFERENCES + FEW_REFERENCES);
}

TEST(MeshLoader, CrLfAndFaceOrderLoadTheSameMesh) {
    const std::string text = meshFixtures::uvSphereObj(6, 8, Vec3Df(3, -1, 2), 2.5f);
    // Cuts the text at its first face line and swaps the two parts. The + 1 leaves the line break
    // with the part before the cut, so the faces begin directly with "f".
    const std::string facesFirst = text.substr(text.find("\nf") + 1) + text.substr(0, text.find("\nf") + 1);
    const Loaded reference = load("lf", text);
    for (const std::string& variant : {meshFixtures::withCrLf(text), facesFirst}) {
        const Loaded other = load("variant", variant);
        // Must stop the test on a mismatch, because the loop below indexes both meshes with the
        // reference's size.
        ASSERT_EQ(other.mesh.vertices.size(), reference.mesh.vertices.size());
        EXPECT_EQ(cornersOf(other.mesh), cornersOf(reference.mesh));
        for (size_t i = 0; i < reference.mesh.vertices.size(); ++i) {
            expectNear(other.mesh.vertices[i].p, reference.mesh.vertices[i].p, 0.0f);
            expectNear(other.mesh.vertices[i].n, reference.mesh.vertices[i].n, 0.0f);
        }
    }
}

TEST(MeshLoader, FilesWithoutExtentLeaveAnEmptyMesh) {
    struct Case {
        const char* name;
        std::string text;
    };
    // Each row lacks a usable, finite extent to scale by: no vertices, all vertices in one point,
    // or a coordinate that is not finite. 1e39 is beyond the float range, whose maximum is about
    // 3.4e38. A load still returns true here, but reports the path and discards vertices as well
    // as triangles.
    const Case cases[] = {
        {"empty file", ""},
        {"faces only", "# nothing\nf 1 2 3\n"},
        {"one vertex", "v 1 2 3\n"},
        {"coinciding vertices", "v 1 1 1\nv 1 1 1\nv 1 1 1\nf 1 2 3\n"},
        {"not a number", "v nan 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"},
        {"infinite", "v 1e39 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Loaded loaded = load("flat", c.text);
        EXPECT_TRUE(loaded.result);
        EXPECT_TRUE(loaded.mesh.vertices.empty());
        EXPECT_TRUE(loaded.mesh.triangles.empty());
        EXPECT_NE(loaded.output.find(loaded.path), std::string::npos) << loaded.output;
        EXPECT_EQ(loaded.mesh.bbEdgeSize, 0.0f);
    }
}

TEST(MeshLoader, MissingFileReturnsFalseSilentlyAndChangesNothing) {
    Mesh mesh;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(mesh.loadMesh(testing::TempDir() + "zandrel_no_such_mesh.obj"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(mesh.vertices.empty());
    EXPECT_TRUE(mesh.triangles.empty());

    // Starts from a filled mesh, because an empty one could not show whether a failed load clears
    // what was there.
    Mesh kept({Vertex(Vec3Df(1, 2, 3))}, {Triangle(0, 0, 0)});
    EXPECT_FALSE(kept.loadMesh(testing::TempDir() + "zandrel_no_such_mesh.obj"));
    ASSERT_EQ(kept.vertices.size(), 1u);
    EXPECT_EQ(kept.triangles.size(), 1u);
    expectNear(kept.vertices[0].p, Vec3Df(1, 2, 3), 0.0f);
}

// If the second load appended instead of replacing, the counts would be 10 and 4.
TEST(MeshLoader, LoadingAgainReplacesTheMesh) {
    const std::string path = meshFixtures::writeFile("again.obj", FIVE_VERTICES + "f 1 2 3 4\n");
    Mesh mesh;
    EXPECT_TRUE(mesh.loadMesh(path));
    EXPECT_TRUE(mesh.loadMesh(path));
    std::remove(path.c_str());
    EXPECT_EQ(mesh.vertices.size(), 5u);
    EXPECT_EQ(mesh.triangles.size(), 2u);
}

TEST(MeshPreparation, WorkedSquare) {
    const Loaded loaded = load("square", "v 0 0 0\nv 2 0 0\nv 0 2 0\nv 2 2 0\nf 1 2 4 3\n");
    const Mesh& mesh = loaded.mesh;
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(cornersOf(mesh), (Corners{{0, 1, 3}, {0, 3, 2}}));
    // The mean is (1, 1, 0) and every corner lies sqrt(2) from it, so (0, 0, 0) becomes (-1, -1,
    // 0) / sqrt(2) = (-R, -R, 0). The cube edge is then 2R = sqrt(2).
    const Vec3Df expected[] = {{-R, -R, 0}, {R, -R, 0}, {-R, R, 0}, {R, R, 0}};
    for (int i = 0; i < 4; ++i) {
        expectNear(mesh.vertices[i].p, expected[i]);
        expectNear(mesh.vertices[i].n, Vec3Df(0, 0, 1));
        expectNear(mesh.vertices[i].color, Vec3Df(1, 1, 1), 0.0f);
    }
    expectNear(mesh.bbMinPos, Vec3Df(-R, -R, 0));
    EXPECT_NEAR(mesh.bbEdgeSize, std::sqrt(2.0f), 1e-5f);
}

TEST(MeshPreparation, CentresOnTheVertexMeanNotTheBox) {
    // Mean (3, 0, 0), farthest vertex 3 away; the box centre would be (2, 0, 0).
    Mesh mesh({Vertex(Vec3Df(0, 0, 0)), Vertex(Vec3Df(4, 0, 0)), Vertex(Vec3Df(4, 0, 0)), Vertex(Vec3Df(4, 0, 0))},
              {});
    mesh.vertices[0].n = Vec3Df(0, 0, 1);
    mesh.centerAndScaleToUnit();
    expectNear(mesh.vertices[0].p, Vec3Df(-1, 0, 0));
    // (4 - 3) / 3 = 1/3. This is the check that tells the two centres apart: around the box centre
    // vertex 0 would land on -1 as well, but this one on +1.
    expectNear(mesh.vertices[1].p, Vec3Df(1.0f / 3, 0, 0));
    expectNear(mesh.vertices[0].n, Vec3Df(0, 0, 1), 0.0f);  // normals untouched
}

TEST(MeshPreparation, LoadedSphereIsCentredAndFitsTheUnitSphere) {
    const Loaded loaded = load("sphere", meshFixtures::uvSphereObj(10, 12, Vec3Df(5, -2, 7), 3.0f));
    const Mesh& mesh = loaded.mesh;
    Vec3Df sum;
    float farthest = 0;
    for (const Vertex& v : mesh.vertices) {
        sum += v.p;
        farthest = std::max(farthest, v.p.getLength());
        // Both vectors are at most about unit length, so a product near 1 means the normal points
        // away from the centre; reversed winding would make it negative.
        EXPECT_GT(Vec3Df::dotProduct(v.n, v.p), 0.8f);  // outward
    }
    expectNear(sum / static_cast<float>(mesh.vertices.size()), Vec3Df(0, 0, 0));
    EXPECT_NEAR(farthest, 1.0f, 1e-6f);
    // 12 triangles at each pole and 8 bands of 12 quads, two triangles per quad: 24 + 192 = 216.
    EXPECT_EQ(mesh.triangles.size(), 12u * 2 + 12u * 8 * 2);
}

// The farthest distance is 0 here, so dividing by it would give NaN, which the exact comparison
// rejects. The empty mesh covers the mean over zero vertices.
TEST(MeshPreparation, SingleCoincidingVerticesMoveToTheOriginWithoutScaling) {
    Mesh mesh({Vertex(Vec3Df(2, 2, 2)), Vertex(Vec3Df(2, 2, 2))}, {});
    mesh.centerAndScaleToUnit();
    for (const Vertex& v : mesh.vertices) expectNear(v.p, Vec3Df(0, 0, 0), 0.0f);
    Mesh empty;
    empty.centerAndScaleToUnit();
    EXPECT_TRUE(empty.vertices.empty());
}

TEST(MeshNormals, EveryFaceCountsTheSameWhateverItsArea) {
    // Vertex 0 is shared by a face in the plane z = 0 and one in x = 0.
    struct Case {
        float floorSize;
        float wallSize;
    };
    // With sizes 100 and 0.01 the areas are 5000 and 0.00005, so area weighting would turn the
    // shared normal almost wholly towards the larger face. Equal weights give (0,0,1) + (1,0,0),
    // normalised to (R, 0, R), in all three cases.
    for (const Case c : {Case{1, 1}, Case{100, 0.01f}, Case{0.01f, 100}}) {
        Mesh mesh({Vertex(Vec3Df(0, 0, 0)), Vertex(Vec3Df(c.floorSize, 0, 0)), Vertex(Vec3Df(0, c.floorSize, 0)),
                   Vertex(Vec3Df(0, c.wallSize, 0)), Vertex(Vec3Df(0, 0, c.wallSize)), Vertex(Vec3Df(9, 9, 9))},
                  {Triangle(0, 1, 2), Triangle(0, 3, 4), Triangle(0, 0, 1)});
        mesh.computeVertexNormals();
        expectNear(mesh.vertices[0].n, Vec3Df(R, 0, R));
        expectNear(mesh.vertices[1].n, Vec3Df(0, 0, 1));  // the zero-area face adds nothing
        expectNear(mesh.vertices[3].n, Vec3Df(1, 0, 0));
        expectNear(mesh.vertices[5].n, Vec3Df(0, 0, 0), 0.0f);  // unused
    }
}

// The face uses only the first three vertices. The other two stay in the mesh, and their zero
// normals must come through without being divided by a zero length.
TEST(MeshNormals, UnusedLoadedVertexKeepsAZeroNormal) {
    const Loaded loaded = load("unused", FIVE_VERTICES + "f 1 2 3\n");
    expectNear(loaded.mesh.vertices[3].n, Vec3Df(0, 0, 0), 0.0f);
    expectNear(loaded.mesh.vertices[4].n, Vec3Df(0, 0, 0), 0.0f);
    expectNear(loaded.mesh.vertices[0].n, Vec3Df(0, 0, 1));
}

TEST(MeshBoundingCube, CubeOnTheLongestAxisAnchoredAtTheMinimum) {
    struct Case {
        std::vector<Vec3Df> points;
        Vec3Df minimum;
        float edge;
    };
    // The edge is the largest of the three extents: the first row spans 1, 3 and 2, giving 3, and
    // the second spans 4, 1 and 0.5, giving 4. One point or none gives an edge of 0.
    const Case cases[] = {
        {{{0, 0, 0}, {1, 3, -2}}, {0, 0, -2}, 3},
        {{{-1, 5, 2}, {-4, 5, 2}, {0, 6, 2.5f}}, {-4, 5, 2}, 4},
        {{{7, 7, 7}}, {7, 7, 7}, 0},
        {{}, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        Mesh mesh;
        for (const Vec3Df& p : c.points) mesh.vertices.push_back(Vertex(p));
        // A stale value that no row expects, so the empty row passes only if the minimum is really
        // reset to the origin.
        mesh.bbMinPos = Vec3Df(9, 9, 9);
        mesh.computeBoundingCube();
        expectNear(mesh.bbMinPos, c.minimum, 0.0f);
        EXPECT_EQ(mesh.bbEdgeSize, c.edge);
    }
}

TEST(MeshModel, DefaultsOfTheValueTypes) {
    const Vertex vertex;
    expectNear(vertex.color, Vec3Df(1, 1, 1), 0.0f);
    expectNear(Vertex(Vec3Df(1, 2, 3)).n, Vec3Df(0, 0, 0), 0.0f);
    const Triangle triangle(4, 5, 6);
    EXPECT_TRUE(triangle.visible);
    EXPECT_FALSE(Triangle(1, 2, 3, false).visible);
    expectNear(triangle.color, Vec3Df(0, 0, 0), 0.0f);
    const Mesh mesh;
    EXPECT_EQ(mesh.colorType, NONE);
    EXPECT_EQ(mesh.getLighting(), nullptr);
    expectNear(mesh.color, Vec3Df(1, 1, 1), 0.0f);
    // Pins the numeric values, so reordering the enumerators or inserting one before the end fails
    // here.
    EXPECT_EQ(MESH, 0);
    EXPECT_EQ(VERTEX, 1);
    EXPECT_EQ(TRIANGLE, 2);
    EXPECT_EQ(NONE, 3);
}
