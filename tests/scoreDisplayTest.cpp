// The score display's timers and memory, step by step as the game drives it.
#include <gtest/gtest.h>

#include "scoreDisplay.h"

namespace {
const float STEP = 1.0f / 60.0f;  // the game's shortest step

ScoreDisplay inPlay() {
    ScoreDisplay display;
    display.onState(Enums::STATE_INITIAL_TO_PLAYING, 0);
    display.onState(Enums::STATE_PLAYING, 0);
    return display;
}
}  // namespace

// A rise pops the number: it grows for 0.05 s and settles back by 0.2 s. A
// fall shows red for 0.24 s (14 steps of 1/60 s, not 15). The number changes
// on the step the score does.
TEST(ScoreDisplayTimers, PopAndFlashFollowTheSteps) {
    struct Step {
        int score;
        int shown;
        float scale;
        bool red;
    };
    const Step steps[] = {
        {0, 0, 1.0f, false},
        {1, 1, 1.0f, false},  // a rabbit: the pop starts
        {1, 1, 1.1167f, false},
        {1, 1, 1.2333f, false},
        {1, 1, 1.35f, false},  // 0.05 s: the peak
        {1, 1, 1.3111f, false},
        {1, 1, 1.2722f, false},
        {1, 1, 1.2333f, false},  // 0.1 s
        {1, 1, 1.1944f, false},
        {1, 1, 1.1556f, false},
        {1, 1, 1.1167f, false},
        {1, 1, 1.0778f, false},
        {1, 1, 1.0389f, false},
        {1, 1, 1.0f, false},  // 0.2 s: settled
        {5, 5, 1.0f, false},  // a balloon: a new pop
        {4, 4, 1.0f, true},   // a hit: red, and the pop stops
    };
    ScoreDisplay display = inPlay();
    int index = 0;
    for (const Step& step : steps) {
        display.update(STEP, step.score);
        EXPECT_EQ(display.shown, step.shown) << "step " << index;
        EXPECT_NEAR(display.popScale(), step.scale, 1e-3f) << "step " << index;
        EXPECT_EQ(display.flashing(), step.red) << "step " << index;
        ++index;
    }
    // The red lasts 14 steps after the hit's own and is gone on the 15th.
    for (int k = 1; k <= 15; ++k) {
        display.update(STEP, 4);
        EXPECT_EQ(display.flashing(), k <= 14) << k << " steps after the hit";
    }
    display.update(STEP, 5);
    EXPECT_FALSE(display.flashing());
    EXPECT_GT(display.popScale(), 0.99f);
}

TEST(ScoreDisplayTimers, PopPeaksAtItsGrowingTime) {
    ScoreDisplay display = inPlay();
    display.update(STEP, 3);
    float peak = 1.0f;
    for (int k = 0; k < 12; ++k) {
        display.update(STEP, 3);
        peak = std::max(peak, display.popScale());
    }
    EXPECT_NEAR(peak, 1.0f + ScoreDisplay::POP_GROWTH, 1e-3f);
    EXPECT_FLOAT_EQ(display.popScale(), 1.0f);
}

// Two games: the best stays when the second scores less; the menu shows the
// last and the best only once a game has ended; nothing else keeps them.
TEST(ScoreDisplayMemory, BestOfTheRunSurvivesALowerGame) {
    ScoreDisplay display;
    EXPECT_FALSE(display.played);
    display.onState(Enums::STATE_INITIAL_TO_PLAYING, 0);
    display.onState(Enums::STATE_PLAYING, 0);
    display.update(STEP, 12);
    display.onState(Enums::STATE_PLAYING_TO_DIED, 12);
    display.update(STEP, 13);  // a shot still in the air after the car's end
    display.onState(Enums::STATE_DIED, 13);
    EXPECT_EQ(display.shown, 13);
    EXPECT_EQ(display.best, 13);
    display.onState(Enums::STATE_INITIAL, 13);
    EXPECT_TRUE(display.played);
    EXPECT_EQ(display.last, 13);
    EXPECT_EQ(display.shown, 0);
    display.update(STEP, 1);  // leftover shots scoring in the menu are no game
    EXPECT_EQ(display.shown, 0);

    display.onState(Enums::STATE_INITIAL_TO_PLAYING, 0);
    display.onState(Enums::STATE_PLAYING, 0);
    display.update(STEP, 4);
    display.onState(Enums::STATE_PLAYING_TO_DIED, 4);
    display.onState(Enums::STATE_DIED, 4);
    EXPECT_EQ(display.shown, 4);
    EXPECT_EQ(display.best, 13);
    display.onState(Enums::STATE_INITIAL, 4);
    EXPECT_EQ(display.last, 4);
    EXPECT_EQ(display.best, 13);
}

TEST(ScoreDisplayLayout, NumbersWidenByOneAdvancePerDigit) {
    struct Case {
        int value;
        int digits;
    };
    const Case cases[] = {{0, 1}, {7, 1}, {40, 2}, {123456, 6}, {999999, 6}, {1000000, 6}, {-3, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(ScoreDisplay::digitCount(c.value), c.digits) << c.value;
    }
    EXPECT_EQ(ScoreDisplay::shownValue(1000000), 999999);
}
