// Procedural mountain ranges: the jittered grid, its triangles, stamped
// footprints, colour, first-range culling, successors sharing the kernel,
// the fast visibility marking against the plain scan, and guarded parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "helper.h"
#include "kernelFixtures.h"
#include "lighting.h"
#include "mountains.h"

namespace {
using TriangleSet = std::set<size_t>;
// Multiples of 1/256 (60, 56 and 58), which a float holds exactly, so colours can be compared for
// equality.
const Vec3Df COLOUR(0.234375f, 0.21875f, 0.2265625f);
// Rows advance towards negative z, so a normal along this direction belongs to a slope on the far
// side of a mountain.
const Vec3Df BACK(0, 0, -1);
// 2 to the power 31, the divisor that brings a raw rand() result to the range 0 to 1.
const float SCALE = 2147483648.0f;

// Each test gets a light set and two kernel files of its own. The ranges keep a pointer to
// lighting, which as a fixture member outlives the ranges local to a test body.
class MountainRanges : public ::testing::Test {
protected:
    Lighting lighting;
    std::string ones;  // every value 1: footprint vertices rise by the full height
    // A 3 x 3 kernel with 1 in the middle and 0 elsewhere, so its resampled shape shows where a
    // footprint begins.
    std::string peak;

    void SetUp() override {
        lighting.addLight(Vec3Df(0, -1, -1), Vec3Df(1, 1, 1));
        lighting.setAmbientLight(Vec3Df(1, 1, 1), 0.2f);
        ones = kernelFixtures::writeKernel("ones", kernelFixtures::uniformKernel(2, "1"));
        peak = kernelFixtures::writeKernel("peak", kernelFixtures::PEAK_3X3);
    }
    void TearDown() override {
        std::remove(ones.c_str());
        std::remove(peak.c_str());
    }

    // Builds the first range of a chain. Without an output pointer anything printed fails the
    // test, so callers that expect a message must pass one.
    std::unique_ptr<Mountains> build(unsigned int w, unsigned int h, float avg, float spread, float height, int count,
                                     const std::string& kernelFile, std::string* output = nullptr) {
        // gtest allows one stdout capture at a time, so build must not be called inside another
        // capture.
        testing::internal::CaptureStdout();
        std::unique_ptr<Mountains> range(
            new Mountains(&lighting, w, h, avg, spread, height, count, COLOUR, kernelFile));
        const std::string printed = testing::internal::GetCapturedStdout();
        if (output != nullptr) {
            *output = printed;
        } else {
            EXPECT_EQ(printed, "");
        }
        return range;
    }
};

// Inverts vertexIndex, which numbers the vertices column by column with gridHeight + 1 in each. On
// a 50 x 30 grid vertex 1580 is 50 * 31 + 30: column 50, row 30.
unsigned int columnOf(const Mountains& range, size_t vertex) {
    return static_cast<unsigned int>(vertex / (range.gridHeight + 1));
}
unsigned int rowOf(const Mountains& range, size_t vertex) {
    return static_cast<unsigned int>(vertex % (range.gridHeight + 1));
}

// Collects triangle numbers rather than a count, so two markings that show equally many but
// different triangles do not compare equal.
TriangleSet visibleSet(const Mountains& range) {
    TriangleSet visible;
    for (size_t t = 0; t < range.mesh->triangles.size(); ++t) {
        if (range.mesh->triangles[t].visible) visible.insert(t);
    }
    return visible;
}

// The triangles having one of the vertices as a corner, found by looking at each.
TriangleSet touching(const Mountains& range, const std::set<size_t>& vertices) {
    TriangleSet found;
    for (size_t t = 0; t < range.mesh->triangles.size(); ++t) {
        for (const uint32_t corner : range.mesh->triangles[t].v) {
            // A triangle with two or three of the vertices is still one entry, and a number that
            // is no corner of a triangle adds nothing.
            if (vertices.count(corner)) found.insert(t);
        }
    }
    return found;
}

// With the all-ones kernel every footprint vertex stands at least the mountain height high.
std::set<size_t> raised(const Mountains& range, float above) {
    std::set<size_t> vertices;
    for (size_t v = 0; v < range.mesh->vertices.size(); ++v) {
        if (range.mesh->vertices[v].p[1] > above) vertices.insert(v);
    }
    return vertices;
}

TriangleSet withoutBackFaces(const Mountains& range, const TriangleSet& triangles) {
    TriangleSet kept;
    for (const size_t t : triangles) {
        // The first range's culling rule, applied to the finished normals: a triangle goes when
        // its normal leans to the back by more than 0.1. The negated comparison keeps a triangle
        // whose normal is not a number.
        if (!(Vec3Df::dotProduct(range.mesh->triangleNormals[t], BACK) > 0.1f)) kept.insert(t);
    }
    return kept;
}

// Equality without tolerance, meant for values that are copied or computed by the very same steps.
void expectSame(const Vec3Df& actual, const Vec3Df& expected) {
    for (int k = 0; k < 3; ++k) EXPECT_EQ(actual[k], expected[k]) << "component " << k;
}
}  // namespace

TEST_F(MountainRanges, GridSizesGiveVertexAndTriangleCounts) {
    struct Case {
        unsigned int w, h;
        size_t vertices, triangles;
    };
    // (w + 1) * (h + 1) vertices and 2 * w * h triangles: 50 x 30 gives 51 * 31 = 1581 and 3000.
    // With no columns a single line of vertices remains and there are no cells.
    const Case cases[] = {{50, 30, 1581, 3000}, {1, 1, 4, 2}, {3, 2, 12, 12}, {7, 1, 16, 14}, {0, 4, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        const auto range = build(c.w, c.h, 8, 4, 4, 0, peak);
        EXPECT_EQ(range->mesh->vertices.size(), c.vertices);
        EXPECT_EQ(range->mesh->triangles.size(), c.triangles);
        EXPECT_EQ(range->vertexIndex(c.w, c.h), c.vertices - 1);
    }
}

TEST_F(MountainRanges, JitteredGridBeforeStampingAndItsTriangles) {
    // With a mountain count of 0 nothing is stamped, so this is the bare ground.
    const auto range = build(50, 30, 8, 4, 4, 0, peak);
    const unsigned int W = 50, H = 30;
    for (unsigned int i = 0; i <= W; ++i) {
        for (unsigned int j = 0; j <= H; ++j) {
            const Vertex& v = range->mesh->vertices[range->vertexIndex(i, j)];
            ASSERT_EQ(range->vertexIndex(i, j), i * (H + 1) + j);
            expectSame(v.color, COLOUR);
            // Border vertices get no jitter at all and sit exactly on their grid points at height
            // 0.
            if (i == 0 || j == 0 || i == W || j == H) {
                expectSame(v.p, Vec3Df(static_cast<float>(i), 0, -static_cast<float>(j)));
            } else {
                // Jitter only moves a vertex right, up and back. At most 0.6 of a cell keeps it
                // short of the next grid point.
                EXPECT_GE(v.p[0], i);
                EXPECT_LE(v.p[0], i + 0.6f);
                EXPECT_GE(v.p[1], 0.0f);
                EXPECT_LE(v.p[1], 0.05f);
                EXPECT_LE(v.p[2], -static_cast<float>(j));
                EXPECT_GE(v.p[2], -static_cast<float>(j) - 0.6f);
            }
        }
    }
    for (unsigned int i = 0; i < W; ++i) {
        for (unsigned int j = 0; j < H; ++j) {
            // Two triangles per cell, cells numbered column by column: with H = 30, cell (2, 3)
            // owns triangles 126 and 127. The fast marking depends on this numbering.
            const Triangle& first = range->mesh->triangles[2 * (i * H + j)];
            const Triangle& second = range->mesh->triangles[2 * (i * H + j) + 1];
            // For cell (2, 3) these are 65 and 96, so the triangles are 66, 65, 96 and 97, 66, 96.
            // They share the diagonal from 66 to 96 and have the same winding.
            const uint32_t bottomLeft = i * (H + 1) + j, bottomRight = (i + 1) * (H + 1) + j;
            EXPECT_EQ(std::vector<uint32_t>(first.v, first.v + 3),
                      (std::vector<uint32_t>{bottomLeft + 1, bottomLeft, bottomRight}));
            EXPECT_EQ(std::vector<uint32_t>(second.v, second.v + 3),
                      (std::vector<uint32_t>{bottomRight + 1, bottomLeft + 1, bottomRight}));
        }
    }
    EXPECT_TRUE(visibleSet(*range).empty()) << "no mountains, nothing drawn";
}

TEST_F(MountainRanges, CellsOnTheirGridPointsFaceUp) {
    const auto range = build(1, 3, 1, 0, 4, 0, peak);  // every vertex on the border
    ASSERT_EQ(range->mesh->triangleNormals.size(), 6u);
    // The corner order decides the sign of the normal; with the opposite winding each of these
    // would be (0, -1, 0).
    for (const Vec3Df& normal : range->mesh->triangleNormals) expectSame(normal, Vec3Df(0, 1, 0));
    for (const Vertex& v : range->mesh->vertices) expectSame(v.n, Vec3Df(0, 1, 0));
}

// Random numbers in order: x and z jitter, then rand() for y, per interior
// vertex; per mountain the width, depth, column, row and one noise per vertex.
TEST_F(MountainRanges, RandomNumbersAreDrawnInOrder) {
    // Draws the numbers by hand first; the same seed then makes the constructor draw them again,
    // so every vertex position can be predicted.
    srand(99);
    const float r0 = Helper::randFloat(), r1 = Helper::randFloat();
    // Kept unscaled because the height is computed as raw * 0.05 / SCALE. Dividing earlier could
    // round differently and break the exact comparison.
    const float raw2 = static_cast<float>(rand());
    // With average 1 and spread 0 on a 2 x 2 grid these four cannot change the result, but they
    // must be drawn so that the noise comes from the right place in the sequence.
    for (int k = 0; k < 4; ++k) rand();  // width, depth, column, row
    const float noise = Helper::randFloat();
    srand(99);
    const auto range = build(2, 2, 1, 0, 3, 1, ones);  // one interior vertex, a 1 x 1 footprint on it
    const Vertex& centre = range->mesh->vertices[range->vertexIndex(1, 1)];
    EXPECT_EQ(centre.p[0], 1 + 0.6f * r0);
    EXPECT_EQ(centre.p[2], -(1 + 0.6f * r1));
    // Ground bump plus stamp: kernel value 1 times height 3, plus noise of at most 0.05. The
    // grouping follows the order of the additions, which matters for floats compared by equality.
    EXPECT_EQ(centre.p[1], raw2 * 0.05f / SCALE + (1.0f * 3 + 0.05f * noise));
    // The centre is vertex 1 * 3 + 1 = 4. This is a first range, so its back slopes are left out.
    EXPECT_EQ(visibleSet(*range), withoutBackFaces(*range, touching(*range, {4})));
}

// A 3 x 3 footprint of the peak kernel: values 0, 0, 0; 0, 4/9, 4/9; 0, 4/9, 4/9.
TEST_F(MountainRanges, FootprintIsStampedWithTheResampledKernel) {
    const float height = 2.0f;
    const float shape[3][3] = {{0, 0, 0}, {0, 4.0f / 9, 4.0f / 9}, {0, 4.0f / 9, 4.0f / 9}};
    for (const unsigned int seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        // Three ranges from one seed. The ground numbers are drawn before those of the mountains,
        // so all three have the same ground, and subtracting the one without mountains leaves just
        // the stamp.
        srand(seed);
        const auto ground = build(12, 10, 3, 0, height, 0, peak);
        srand(seed);
        const auto first = build(12, 10, 3, 0, height, 1, peak);
        srand(seed);
        const std::unique_ptr<Mountains> next(first->createNew());

        std::set<size_t> peakVertices;
        unsigned int X = ~0u, Y = ~0u;
        for (size_t v = 0; v < next->mesh->vertices.size(); ++v) {
            // The four high vertices rise by 4/9 * 2 = 0.89 or slightly more, the rest of the
            // footprint by noise up to 0.05, so 0.5 separates them clearly.
            if (next->mesh->vertices[v].p[1] - ground->mesh->vertices[v].p[1] > 0.5f) {
                // The lowest high vertex is cell (1, 1) of the footprint, hence the step back by
                // one to reach the footprint's origin.
                X = std::min(X, columnOf(*next, v) - 1);
                Y = std::min(Y, rowOf(*next, v) - 1);
                peakVertices.insert(v);
            }
        }
        ASSERT_EQ(peakVertices.size(), 4u);
        // A footprint starts at column and row 1 at the earliest, but its last vertex may lie on
        // the far border, at column 12 or row 10.
        ASSERT_GE(X, 1u);
        ASSERT_GE(Y, 1u);
        ASSERT_LE(X + 2, 12u);
        ASSERT_LE(Y + 2, 10u);

        std::set<size_t> footprint;
        for (size_t v = 0; v < next->mesh->vertices.size(); ++v) {
            const Vec3Df& before = ground->mesh->vertices[v].p;
            const Vec3Df& after = next->mesh->vertices[v].p;
            EXPECT_EQ(after[0], before[0]);
            EXPECT_EQ(after[2], before[2]);
            // Unsigned on purpose: for a vertex before the footprint the difference wraps round to
            // a huge number, so the test below against 3 excludes both sides.
            const unsigned int i = columnOf(*next, v) - X, j = rowOf(*next, v) - Y;
            if (i < 3 && j < 3) {
                footprint.insert(v);
                // What is left after taking away the shape is the noise, 0 to 0.05; the 1e-5
                // allows for rounding in the float sums.
                const float rise = after[1] - before[1] - shape[i][j] * height;
                EXPECT_GE(rise, -1e-5f) << i << ", " << j;
                EXPECT_LE(rise, 0.05f + 1e-5f) << i << ", " << j;
            } else {
                EXPECT_EQ(after[1], before[1]);
            }
            expectSame(first->mesh->vertices[v].p, after);  // same seed, same range
        }
        const TriangleSet around = touching(*next, footprint);
        // The successor shows every triangle touching the footprint, also those touching only its
        // low edge, where the kernel is 0.
        EXPECT_EQ(visibleSet(*next), around);
        const TriangleSet kept = withoutBackFaces(*next, around);
        EXPECT_LT(kept.size(), around.size()) << "the peak's back slope is hidden in the first range";
        // Both ranges have equal vertices, as checked above, so the normals of next serve to
        // predict what first hides.
        EXPECT_EQ(visibleSet(*first), kept);
    }
}

TEST_F(MountainRanges, KernelValueOneRaisesByTheFullHeightPlusNoise) {
    srand(11);
    const auto ground = build(20, 12, 4, 2, 4, 0, ones);
    srand(11);
    const auto range = build(20, 12, 4, 2, 4, 1, ones);
    int footprint = 0;
    for (size_t v = 0; v < range->mesh->vertices.size(); ++v) {
        const float rise = range->mesh->vertices[v].p[1] - ground->mesh->vertices[v].p[1];
        // Outside the footprint the two heights are identical to the last bit, while inside they
        // differ by about 4, so an exact 0 tells them apart.
        if (rise == 0) continue;
        ++footprint;
        EXPECT_GE(rise, 4.0f - 1e-5f);
        EXPECT_LE(rise, 4.05f + 1e-5f);
    }
    EXPECT_GE(footprint, 9);   // edges 3 to 5
    EXPECT_LE(footprint, 25);
}

TEST_F(MountainRanges, SuccessorsShareKernelColourSizeAndLightSetButNotShape) {
    // Not const, because the test releases it halfway to see whether its successor can do without
    // it.
    auto first = build(50, 30, 8, 4, 4, 10, peak);
    std::unique_ptr<Mountains> next(first->createNew());
    EXPECT_EQ(next->kernel.get(), first->kernel.get());
    // One owner per range: the successor took a share of the loaded kernel and did not read the
    // file again.
    EXPECT_EQ(first->kernel.use_count(), 2);
    EXPECT_EQ(next->gridWidth, 50u);
    EXPECT_EQ(next->gridHeight, 30u);
    EXPECT_EQ(next->avgMountainSize, 8.0f);
    EXPECT_EQ(next->stdMountainSize, 4.0f);
    EXPECT_EQ(next->mountainHeight, 4.0f);
    EXPECT_EQ(next->mountainCount, 10);
    EXPECT_EQ(next->mountainKernelFile, peak);
    for (const Mountains* range : {first.get(), next.get()}) {
        expectSame(range->mountainColor, COLOUR);
        expectSame(range->mesh->color, COLOUR);
        EXPECT_EQ(range->mesh->colorType, MESH);
        EXPECT_EQ(range->mesh->getLighting(), &lighting);
        // One stored light value per triangle, so the successor's lighting has been sized for its
        // own mesh.
        EXPECT_EQ(range->mesh->diffuseLighting.size(), range->mesh->triangles.size());
        for (const Vertex& v : range->mesh->vertices) expectSame(v.color, COLOUR);
    }
    size_t moved = 0;
    for (size_t v = 0; v < next->mesh->vertices.size(); ++v) {
        moved += next->mesh->vertices[v].p[1] != first->mesh->vertices[v].p[1];
    }
    // The border never moves, which leaves 49 * 29 = 1421 interior vertices with random heights;
    // well over half of them must differ.
    EXPECT_GT(moved, 1000u);

    // A raw pointer, so that this note of the address does not itself keep the kernel alive.
    const MountainKernel* shared = first->kernel.get();
    first.reset();  // a hand-over releases the old range, never the kernel
    std::unique_ptr<Mountains> third(next->createNew());
    EXPECT_EQ(third->kernel.get(), shared);
    EXPECT_FALSE(visibleSet(*third).empty());
}

TEST_F(MountainRanges, FirstRangeHidesBackSlopesAndSuccessorsKeepThem) {
    srand(5);
    const auto first = build(50, 30, 8, 4, 4, 10, ones);
    const std::unique_ptr<Mountains> next(first->createNew());
    // 0.11 lies above the highest bare ground, 0.05, and far below a footprint vertex of the
    // all-ones kernel, here at least 4.
    const TriangleSet firstAround = touching(*first, raised(*first, 0.11f));
    const TriangleSet nextAround = touching(*next, raised(*next, 0.11f));
    EXPECT_EQ(visibleSet(*first), withoutBackFaces(*first, firstAround));
    // Makes sure that the first range had something to hide; otherwise the equality above would
    // also hold without any culling.
    EXPECT_LT(visibleSet(*first).size(), firstAround.size());
    EXPECT_EQ(visibleSet(*next), nextAround);
    // Likewise the successor does contain back slopes, so showing all of nextAround means that
    // they were kept.
    EXPECT_LT(withoutBackFaces(*next, nextAround).size(), nextAround.size());
}

// Many random ranges, seeded: the grid-layout marking makes exactly the set
// the scan makes, for whole ranges generated both ways from the same seed and
// for any chosen vertices.
TEST_F(MountainRanges, FastMarkingMatchesTheScanOnRandomRanges) {
    // Serves as a template: createNew takes over its fields, so changing them gives ranges of any
    // size without reading the kernel file again.
    const auto base = build(4, 4, 1, 0, 1, 0, ones);
    // A generator separate from rand(), so choosing the cases takes nothing from the sequence that
    // shapes the ranges.
    std::mt19937 pick(20240611);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(pick); };
    auto upTo = [&](unsigned int lo, unsigned int hi) { return std::uniform_int_distribution<unsigned int>(lo, hi)(pick); };
    for (int c = 0; c < 300; ++c) {
        base->gridWidth = upTo(1, 24);
        base->gridHeight = upTo(1, 24);
        const float room = static_cast<float>(std::min(base->gridWidth, base->gridHeight));
        base->avgMountainSize = uniform(0.5f, room);
        // The largest footprint edge is the average plus half the spread. With room 10 and average
        // 8 the spread may reach 4, giving just 10. The values are kept within the grid here
        // because successors are not checked again.
        base->stdMountainSize = uniform(0.0f, 2 * (room - base->avgMountainSize));
        base->mountainHeight = uniform(0.5f, 3.0f);
        base->mountainCount = static_cast<int>(upTo(0, 6));
        srand(4242 + c);
        const std::unique_ptr<Mountains> range(base->createNew());
        // Set only while the second range is made. Both calls start from the same seed, so the way
        // of marking is the sole difference between them.
        base->markByScan = true;
        srand(4242 + c);
        const std::unique_ptr<Mountains> scannedRange(base->createNew());
        base->markByScan = false;
        SCOPED_TRACE("range " + std::to_string(c) + ": " + std::to_string(range->gridWidth) + " x " +
                     std::to_string(range->gridHeight));
        ASSERT_EQ(visibleSet(*range), visibleSet(*scannedRange));
        // Compares with a third, independent search as well, so an error shared by both ways of
        // marking would still show.
        ASSERT_EQ(visibleSet(*range), touching(*range, raised(*range, 0.11f)));

        const size_t vertexCount = range->mesh->vertices.size();
        for (int round = 0; round < 5; ++round) {
            std::set<size_t> chosen;
            const unsigned int count = upTo(1, 12);
            // The upper bound is included, so the number one past the last vertex is sometimes
            // chosen too.
            for (unsigned int k = 0; k < count; ++k) chosen.insert(upTo(0, static_cast<unsigned int>(vertexCount)));
            if (round == 0) {  // the four corners
                // On a 50 x 30 grid these are 0, 1580, 30 and 1550. At the corners a vertex lacks
                // neighbouring cells on two sides, where index arithmetic could slip into another
                // column.
                chosen.insert({0, vertexCount - 1, range->gridHeight, vertexCount - 1 - range->gridHeight});
            }
            // Marking only ever switches triangles on, so both ways must start from a mesh with
            // nothing visible; the copy brings that state back for the second one.
            for (Triangle& t : range->mesh->triangles) t.visible = false;
            const std::vector<Triangle> hidden = range->mesh->triangles;
            for (const size_t v : chosen) range->showTrianglesAround(static_cast<unsigned int>(v));
            const TriangleSet fast = visibleSet(*range);
            range->mesh->triangles = hidden;
            for (const size_t v : chosen) range->showTrianglesAroundByScan(static_cast<unsigned int>(v));
            const TriangleSet scanned = visibleSet(*range);
            ASSERT_EQ(fast, scanned);
            chosen.erase(vertexCount);  // one past the last vertex touches nothing
            ASSERT_EQ(fast, touching(*range, chosen));
        }
    }
}

TEST_F(MountainRanges, FootprintsThatCouldLeaveTheGridAreClamped) {
    const float nan = std::nanf("");
    struct Case {
        const char* name;
        unsigned int w, h;
        float avg, spread;
        int count;
        const char* message;  // empty: nothing printed
        float fittedAvg, fittedStd;
        int fittedCount;
    };
    // An edge may reach average + spread / 2. On 30 x 6, 5 with spread 4 reaches 7, so the spread
    // is cut to 2 * (6 - 5) = 2. On 5 x 30 the average itself is cut to 5, which leaves no spread.
    // Without columns or rows only the count changes, to 0.
    const Case cases[] = {
        {"the game's", 50, 30, 8, 4, 10, "", 8, 4, 10},
        {"largest just fits", 10, 10, 10, 0, 10, "", 10, 0, 10},
        {"largest just fits the depth", 30, 6, 4, 4, 3, "", 4, 4, 3},
        {"too deep", 30, 6, 5, 4, 3, "do not fit a 30 x 6 grid", 5, 2, 3},
        {"too wide", 5, 30, 8, 4, 10, "do not fit a 5 x 30 grid", 5, 0, 10},
        {"spread too wide", 10, 10, 8, 6, 10, "do not fit", 8, 4, 10},
        {"negative spread", 10, 10, 8, -6, 10, "do not fit", 8, 4, 10},
        {"huge", 10, 10, 1e30f, 4, 10, "do not fit", 10, 0, 10},
        {"not a number", 10, 10, nan, 4, 3, "not a number", 1, 0, 3},
        {"no columns", 0, 10, 8, 4, 3, "has no room", 8, 4, 0},
        {"no rows", 10, 0, 1, 0, 3, "has no room", 1, 0, 0},
        {"no mountains, nothing to fit", 0, 0, 80, 40, 0, "", 80, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string output;
        const auto range = build(c.w, c.h, c.avg, c.spread, 2, c.count, ones, &output);
        // A row without a message must print nothing at all; the others need both the class name
        // and the reason.
        if (*c.message == '\0') {
            EXPECT_EQ(output, "");
        } else {
            EXPECT_NE(output.find("Mountains: "), std::string::npos) << output;
            EXPECT_NE(output.find(c.message), std::string::npos) << output;
        }
        EXPECT_EQ(range->avgMountainSize, c.fittedAvg);
        EXPECT_EQ(range->stdMountainSize, c.fittedStd);
        EXPECT_EQ(range->mountainCount, c.fittedCount);

        testing::internal::CaptureStdout();
        const std::unique_ptr<Mountains> next(range->createNew());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "checked once, when the chain is built";
        for (const Mountains* r : {range.get(), next.get()}) {
            const std::set<size_t> footprint = raised(*r, 0.11f);
            // Height 2 and the all-ones kernel lift each footprint far above 0.11, so no raised
            // vertex means no mountain was stamped.
            EXPECT_EQ(footprint.empty(), c.fittedCount == 0);
            for (const size_t v : footprint) {
                // Column 0 and row 0 stay untouched, even when a clamped footprint takes up the
                // whole grid.
                EXPECT_GE(columnOf(*r, v), 1u);
                EXPECT_GE(rowOf(*r, v), 1u);
            }
        }
        EXPECT_EQ(visibleSet(*next), touching(*next, raised(*next, 0.11f)));
    }
}

TEST_F(MountainRanges, RefusedKernelGivesFlatRanges) {
    const std::string missing = ::testing::TempDir() + "zandrel_missing_dir/mountain1.kernel";
    std::string output;
    const auto first = build(50, 30, 8, 4, 4, 10, missing, &output);
    EXPECT_NE(output.find(missing), std::string::npos) << output;
    EXPECT_TRUE(first->kernel->isFlat());
    testing::internal::CaptureStdout();
    const std::unique_ptr<Mountains> next(first->createNew());
    // The successor shares the flat kernel and does not try the missing file again, so the refusal
    // is reported once per chain.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    for (const Mountains* range : {first.get(), next.get()}) {
        for (const Vertex& v : range->mesh->vertices) {
            EXPECT_GE(v.p[1], 0.0f);
            // The flat kernel adds 0 times the height, leaving the noise. Should all ten
            // footprints overlap on one vertex, the limit is 0.05 + 0.5 = 0.55.
            EXPECT_LE(v.p[1], 0.05f + 10 * 0.05f);  // ground bumps plus the noise of overlapping footprints
        }
    }
    // Marking follows the footprint, not the height reached, so flat mountains are still drawn.
    EXPECT_FALSE(visibleSet(*next).empty());
}

// The environment worker builds successors and releases old ranges while the
// main thread draws random numbers and reads its own share of the kernel.
TEST_F(MountainRanges, SuccessorsAreBuiltOnAWorkerThread) {
    std::unique_ptr<Mountains> older(build(50, 30, 8, 4, 4, 10, peak));
    std::unique_ptr<Mountains> newer(older->createNew());
    // The main thread's own share keeps the kernel alive whatever the worker releases.
    const std::shared_ptr<const MountainKernel> kernel = older->kernel;
    for (int handOver = 0; handOver < 3; ++handOver) {
        auto task = std::async(std::launch::async, [&] {
            // Releases the oldest range and makes the newer one its replacement. This must come
            // before the next line, which builds the successor from it.
            older.reset(newer.release());
            newer.reset(older->createNew());
        });
        float sum = 0;
        // Draws from the shared random sequence while the worker may be building, so the shapes
        // here are not reproducible and only sizes and owners are checked.
        for (int k = 0; k < 2000; ++k) sum += Helper::randFloat();
        const std::unique_ptr<float[]> shape(kernel->GetKernelArray(8, 9));
        // The task holds older and newer by reference, so the main thread leaves both alone until
        // get has waited for it. get also passes on an exception thrown in the worker.
        task.get();
        EXPECT_GT(sum, 0.0f);
        EXPECT_EQ(newer->kernel.get(), kernel.get());
        EXPECT_EQ(newer->mesh->triangles.size(), 3000u);
    }
}
