// The cloud layer: construction over the span, drift with the world's speed,
// recycling at the left edge, and the record's comparisons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <memory>
#include <set>
#include <vector>

#include "Enums.h"
#include "clouds.h"
#include "helper.h"

namespace {
const unsigned int TEXTURES[] = {11, 22};

// The game's layer: edges -4 and 24, heights 1 to 6, depths -29 to -30,
// speeds 0.5 to 1, sizes 2 to 5, five clouds.
std::unique_ptr<Clouds> gameLayer(const unsigned int* textures = TEXTURES, int count = 5) {
    return std::unique_ptr<Clouds>(new Clouds(-4, 24, 1, 6, -29, -30, 0.5f, 1, 2, 5, count, textures));
}

// A cloud with known values, so that only position, width and speed matter to a test. Negative
// speeds drift left.
Cloud cloudAt(float left, float width, float speed) {
    Cloud cloud;
    cloud.left = left;
    cloud.bottom = 2;
    cloud.depth = -29.5f;
    cloud.width = width;
    cloud.height = width / 2;
    cloud.speed = speed;
    cloud.texture = 11;
    return cloud;
}

void expectWithinGameRanges(const Cloud& cloud) {
    EXPECT_GE(cloud.bottom, 1.0f);
    EXPECT_LE(cloud.bottom, 6.0f);
    EXPECT_GE(cloud.depth, -30.0f);
    EXPECT_LE(cloud.depth, -29.0f);
    EXPECT_GE(cloud.width, 2.0f);
    EXPECT_LE(cloud.width, 5.0f);
    EXPECT_EQ(cloud.height, cloud.width / 2);
    EXPECT_GE(cloud.speed, -1.0f);
    EXPECT_LE(cloud.speed, -0.5f);
    EXPECT_TRUE(cloud.texture == 11 || cloud.texture == 22) << cloud.texture;
}
}  // namespace

TEST(Clouds, GameLayerIsScatteredOverTheSpan) {
    // The layer gets a pointer to the T_CLOUD1 entry and reads two names from there, so T_CLOUD2
    // must directly follow T_CLOUD1 in the enum.
    unsigned int table[Enums::TEXTURE_COUNT] = {};
    table[Enums::T_CLOUD1] = 11;
    table[Enums::T_CLOUD2] = 22;
    std::set<unsigned int> textures;
    // The fixed seed makes the 200 clouds repeatable, so the check that both textures turn up
    // cannot fail by chance.
    srand(3);
    for (int layer = 0; layer < 40; ++layer) {
        const auto clouds = gameLayer(&table[Enums::T_CLOUD1]);
        EXPECT_EQ(clouds->cloudTextures, (std::vector<unsigned int>{11, 22}));
        EXPECT_EQ(clouds->cloudCount, 5);
        ASSERT_EQ(clouds->clouds.size(), 5u);
        for (const auto& cloud : clouds->clouds) {
            expectWithinGameRanges(*cloud);
            EXPECT_GE(cloud->left, -4.0f);
            EXPECT_LE(cloud->left, 24.0f);
            textures.insert(cloud->texture);
        }
    }
    EXPECT_EQ(textures.size(), 2u);
}

// Width, bottom, depth, speed and texture per cloud, then one number per cloud to scatter it.
TEST(Clouds, RandomNumbersAreDrawnInOrder) {
    srand(17);
    std::vector<float> r;
    // Two clouds use five numbers each, then one each for scattering: 12. Seeding again with 17
    // makes the constructor draw these same numbers.
    for (int k = 0; k < 12; ++k) r.push_back(Helper::randFloat());
    srand(17);
    const auto clouds = gameLayer(TEXTURES, 2);
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        const Cloud& cloud = *clouds->clouds[c];
        // Cloud c owns the numbers from 5 * c on. The scatter numbers start at index 10, since
        // they are drawn only after both clouds are made.
        const float* d = &r[5 * c];
        EXPECT_EQ(cloud.width, 2 + d[0] * 3);
        EXPECT_EQ(cloud.height, cloud.width / 2);
        EXPECT_EQ(cloud.bottom, 1 + d[1] * 5);
        EXPECT_EQ(cloud.depth, -29 + d[2] * -1);
        EXPECT_EQ(cloud.speed, -(0.5f + d[3] * 0.5f));
        // A draw of 0.3 gives 0.6 and picks the first texture; 0.5 gives 1 and picks the second.
        EXPECT_EQ(cloud.texture, TEXTURES[d[4] * 2 >= 1 ? 1 : 0]);
        // Clouds start at the right edge and are pushed back by up to the span of 28: a draw of 0
        // lands on -4, 0.5 on 10 and 1 on 24.
        EXPECT_EQ(cloud.left, 24 + (r[10 + c] * 28 - 28));
    }
}

TEST(Clouds, RangesGivenTheWrongWayRoundStillHoldBetweenTheirEnds) {
    srand(8);
    // Height, depth, speed and size all have their ends swapped. Interpolation still works: a
    // width of 5 + d * (2 - 5) runs from 5 down to 2.
    const Clouds clouds(-4, 24, 6, 1, -30, -29, 1, 0.5f, 5, 2, 50, TEXTURES);
    for (const auto& cloud : clouds.clouds) expectWithinGameRanges(*cloud);
}

TEST(Clouds, DriftIsTheStepTimesTheWorldMultiplierTimesTheCloudsSpeed) {
    struct Case {
        float dt, multiplier;
    };
    // The second case moves the cloud by 0.5 * 2 * -0.75 = -0.75, from 10 to 9.25. A zero step or
    // a zero multiplier must leave it at 10.
    const Case cases[] = {{1.0f / 60, 0.075f}, {0.5f, 2.0f}, {0.0f, 0.075f}, {1.0f / 60, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dt) + " x " + std::to_string(c.multiplier));
        auto clouds = gameLayer();
        *clouds->clouds[0] = cloudAt(10, 3, -0.75f);
        const Cloud before = *clouds->clouds[0];
        const Cloud* record = clouds->clouds[0].get();
        clouds->update(c.dt, c.multiplier);
        // Drifting must change the record in place. The test stops here if it was replaced,
        // because the pointer read below would then dangle.
        ASSERT_EQ(clouds->clouds[0].get(), record);
        EXPECT_EQ(record->left, 10 + c.dt * c.multiplier * -0.75f);
        EXPECT_EQ(record->bottom, before.bottom);
        EXPECT_EQ(record->depth, before.depth);
    }
}

// The right side exactly on the left edge stays; a hundredth further is recycled.
TEST(Clouds, CloudsPastTheLeftEdgeAreReplacedAtTheRightEdge) {
    auto clouds = gameLayer(TEXTURES, 4);
    *clouds->clouds[0] = cloudAt(-7.01f, 3, -1);
    *clouds->clouds[1] = cloudAt(-7, 3, -1);
    *clouds->clouds[2] = cloudAt(-20, 3, -1);
    *clouds->clouds[3] = cloudAt(5, 3, -1);
    // Addresses identify the survivors after the update. With width 3, a left side of -7 puts the
    // right side exactly on -4, while -7.01 and -20 are past it.
    const Cloud* onEdge = clouds->clouds[1].get();
    const Cloud* inside = clouds->clouds[3].get();
    clouds->update(0, 0.075f);  // moves nothing
    ASSERT_EQ(clouds->clouds.size(), 4u);
    // Survivors close up at the front in their old order, and the replacements follow them.
    EXPECT_EQ(clouds->clouds[0].get(), onEdge);
    EXPECT_EQ(clouds->clouds[1].get(), inside);
    EXPECT_EQ(onEdge->left, -7.0f);
    for (size_t c = 2; c < 4; ++c) {
        // Replacements enter exactly at the right edge; only construction scatters clouds over the
        // span.
        EXPECT_EQ(clouds->clouds[c]->left, 24.0f);
        expectWithinGameRanges(*clouds->clouds[c]);
    }
}

TEST(Clouds, LayerKeepsItsCountThroughALongDrift) {
    srand(21);
    auto clouds = gameLayer();
    int entered = 0;  // every step moves each cloud by at least 0.5, so one on the edge is new
    for (int step = 0; step < 2000; ++step) {
        clouds->update(1.0f, 1.0f);
        ASSERT_EQ(clouds->clouds.size(), 5u);
        for (const auto& cloud : clouds->clouds) {
            entered += cloud->left == 24.0f;
            EXPECT_GE(cloud->left + cloud->width, -4.0f);
            EXPECT_LE(cloud->left, 24.0f);
        }
    }
    // The widest cloud travels 33 units from entry to recycling, at most 67 steps at the slowest
    // speed. Five clouds over 2000 steps therefore give at least 5 * 29 = 145 entries.
    EXPECT_GT(entered, 100);
}

TEST(Clouds, DepthOrderIsStrictAndEqualityIgnoresTheTexture) {
    Cloud near = cloudAt(0, 2, -1);
    Cloud far = near;
    far.depth = -30;
    // The farther cloud, at -30, sorts first. Equal depths must compare false both ways, as
    // std::sort requires of its comparison.
    EXPECT_TRUE(Cloud::depthCompare(&far, &near));
    EXPECT_FALSE(Cloud::depthCompare(&near, &far));
    EXPECT_FALSE(Cloud::depthCompare(&near, &near));

    Cloud retextured = near;
    retextured.texture = 22;
    EXPECT_TRUE(retextured == near);
    // Changes one field at a time through a member pointer, so a field left out of the comparison
    // is caught. The step of 0.5 is large enough not to vanish in rounding.
    for (float Cloud::*field : {&Cloud::left, &Cloud::bottom, &Cloud::depth, &Cloud::width, &Cloud::height,
                                &Cloud::speed}) {
        Cloud changed = near;
        changed.*field += 0.5f;
        EXPECT_FALSE(changed == near);
    }
}

// The environment worker updates the layer while the main thread draws random numbers.
TEST(Clouds, UpdatesOnAWorkerThread) {
    auto clouds = gameLayer();
    for (int step = 0; step < 20; ++step) {
        auto task = std::async(std::launch::async, [&] {
            // Each update moves a cloud by 0.25 to 0.5, so over the 1000 updates clouds do get
            // recycled on the worker.
            for (int k = 0; k < 50; ++k) clouds->update(0.5f, 1.0f);
        });
        float sum = 0;
        for (int k = 0; k < 500; ++k) sum += Helper::randFloat();
        // Waits for the worker before the layer is read, since the size must not be looked at
        // while an update may be changing the list. It also rethrows anything the worker threw.
        task.get();
        EXPECT_GE(sum, 0.0f);
        EXPECT_EQ(clouds->clouds.size(), 5u);
    }
}
