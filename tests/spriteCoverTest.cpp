// Where a layer shows: the blocks kept and merged from the texture's alpha,
// and whether it is opaque all over. The frame reference test shows that drawing by them
// gives the same picture.
#include <gtest/gtest.h>

#include <vector>

#include "spriteCover.h"

namespace {
const int SIZE = 2 * SpriteCover::BLOCK_TEXELS;  // two blocks each way

struct Texel {
    int x, y;
    unsigned char alpha;
};

// A transparent texture with a few texels set; the rest of the row given by fill.
SpriteCover coverOf(const std::vector<Texel>& texels, unsigned char fill = 0) {
    std::vector<unsigned char> alpha(SIZE * SIZE, fill);
    for (const Texel& texel : texels) alpha[texel.y * SIZE + texel.x] = texel.alpha;
    SpriteCover cover;
    cover.measure(alpha, SIZE, SIZE);
    return cover;
}

// How many of the four blocks a run covers.
int blocksCovered(const SpriteCover::Run& run) {
    const int across = static_cast<int>((run.sRight - run.sLeft) * 2 + 0.5f);
    const int up = static_cast<int>((run.tTop - run.tBottom) * 2 + 0.5f);
    return across * up;
}
}  // namespace

TEST(SpriteCover, KeepsOnlyTheBlocksLinearFilteringCanShow) {
    struct Case {
        const char* name;
        std::vector<Texel> texels;
        int blocks;
    };
    const int last = SIZE - 1;
    const int edge = SpriteCover::BLOCK_TEXELS;  // first texel of the second block
    const std::vector<Case> cases = {
        {"nothing shows", {}, 0},
        {"one texel inside the first block", {{5, 5, 200}}, 1},
        // Linear filtering reads one texel across a block's edge, so the neighbour shows too.
        {"one texel on the edge of the second block", {{edge, 5, 200}}, 2},
        // And across the texture's edge, wrapping round as GL_REPEAT does.
        {"one faint texel in the corner", {{0, 0, 1}}, 4},
        {"one texel inside the far corner block", {{last - 8, last - 8, 255}}, 1},
    };
    for (const Case& c : cases) {
        const SpriteCover cover = coverOf(c.texels);
        int blocks = 0;
        for (const auto& run : cover.runs) blocks += blocksCovered(run);
        EXPECT_FALSE(cover.opaque) << c.name;
        EXPECT_EQ(blocks, c.blocks) << c.name;
    }
    // Neighbouring blocks of a kind make one run, across and then up.
    const SpriteCover onEdge = coverOf({{edge, 5, 200}});
    ASSERT_EQ(onEdge.runs.size(), 1u);
    EXPECT_FLOAT_EQ(onEdge.runs[0].sLeft, 0.0f);
    EXPECT_FLOAT_EQ(onEdge.runs[0].sRight, 1.0f);
    EXPECT_FLOAT_EQ(onEdge.runs[0].tBottom, 0.0f);
    EXPECT_FLOAT_EQ(onEdge.runs[0].tTop, 0.5f);
    EXPECT_EQ(coverOf({{0, 0, 1}}).runs.size(), 1u);
    // A run above one a little wider or narrower joins it, widened to both.
    const SpriteCover diagonal = coverOf({{5, 5, 9}, {last - 8, last - 8, 9}});
    ASSERT_EQ(diagonal.runs.size(), 1u);
    EXPECT_EQ(blocksCovered(diagonal.runs[0]), 4);
}

TEST(SpriteCover, OpaqueOnlyWhenEveryTexelIs) {
    const SpriteCover solid = coverOf({}, 255);
    EXPECT_TRUE(solid.opaque);
    ASSERT_EQ(solid.runs.size(), 1u);
    EXPECT_EQ(blocksCovered(solid.runs[0]), 4);
    EXPECT_FALSE(coverOf({{40, 40, 254}}, 255).opaque);
}

TEST(SpriteCover, AnUnreadableTextureIsDrawnWhole) {
    SpriteCover cover;
    cover.measure(std::vector<unsigned char>(10), 4, 4);  // the size does not match
    ASSERT_EQ(cover.runs.size(), 1u);
    EXPECT_FALSE(cover.opaque);
    EXPECT_FLOAT_EQ(cover.runs[0].sRight - cover.runs[0].sLeft, 1.0f);
    EXPECT_FLOAT_EQ(cover.runs[0].tTop - cover.runs[0].tBottom, 1.0f);
}
