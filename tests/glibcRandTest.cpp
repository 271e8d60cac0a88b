// The browser build's rand() (GlibcRand) against glibc's own, draw by draw:
// the browser makes the desktop's first world only while the two agree.
#include <gtest/gtest.h>

#include <cstdlib>

#include "glibcRand.h"

namespace {
const int DRAWS = 10000;

// The number of draws, of DRAWS, before the two sequences first differ.
int drawsAlike(GlibcRand& ours) {
    for (int draw = 0; draw < DRAWS; ++draw) {
        if (ours.next() != ::rand()) return draw;
    }
    return DRAWS;
}

struct Seed {
    const char* name;
    unsigned value;
};

// 0 and values past 2^31 - 1 take glibc's roundabout ways (0 seeds as 1; the
// seed is read as a signed word).
const Seed SEEDS[] = {
    {"one", 1},
    {"zero", 0},
    {"fortyTwo", 42},
    {"fiveDigits", 12345},
    {"largestSigned", 2147483647u},
    {"smallestPastSigned", 2147483648u},
    {"largest", 4294967295u},
};
}  // namespace

// One generator for every seed: seeding again starts afresh, whatever came before.
TEST(GlibcRand, GivesGlibcsSequenceForEachSeed) {
    GlibcRand ours;
    for (const Seed& seed : SEEDS) {
        ::srand(seed.value);
        ours.seed(seed.value);
        EXPECT_EQ(drawsAlike(ours), DRAWS) << "seed " << seed.name;
    }
}

// The game never seeds rand(): a new generator is glibc's seeded with 1.
TEST(GlibcRand, UnseededIsSeededWithOne) {
    GlibcRand unseeded;
    ::srand(1);
    EXPECT_EQ(drawsAlike(unseeded), DRAWS);
}

// And so is glibc's own rand() before any srand(), in a process of its own
// (this program run again for this test alone, where nothing has drawn yet):
// the desktop game's sequence.
TEST(GlibcRandDeathTest, GlibcUnseededIsSeededWithOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            GlibcRand seededWithOne;
            std::exit(drawsAlike(seededWithOne) == DRAWS ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
