// The score display's timers, step by step as the game drives it: each step
// runs the timers down, then tells what happened in it.
#include <gtest/gtest.h>

#include "scoreDisplay.h"

namespace {
const float STEP = 1.0f / 60.0f;  // the game's shortest step

ScoreDisplay inPlay() {
    ScoreDisplay display;
    display.onState(Enums::STATE_INITIAL_TO_PLAYING, 0, 0);
    display.onState(Enums::STATE_PLAYING, 0, 0);
    return display;
}

enum Event { NOTHING, POINT_WON, POINT_LOST };

// One step of the game: the timers run down, then the step's event, if any.
void step(ScoreDisplay& display, Event event, int score) {
    display.update(STEP);
    if (event == POINT_WON) display.pointWon(score, score);
    if (event == POINT_LOST) display.pointLost(score);
}
}  // namespace

// A point won pops the number: it grows for 0.05 s and settles back by 0.2 s.
// A point lost shows red for 0.24 s (14 steps of 1/60 s, not 15). The number changes
// on the step the score does.
TEST(ScoreDisplayTimers, PopAndFlashFollowTheSteps) {
    struct Step {
        Event event;
        int score;
        int shown;
        float scale;
        bool red;
    };
    const Step steps[] = {
        {NOTHING, 0, 0, 1.0f, false},
        {POINT_WON, 1, 1, 1.0f, false},  // a rabbit: the pop starts
        {NOTHING, 1, 1, 1.1167f, false},
        {NOTHING, 1, 1, 1.2333f, false},
        {NOTHING, 1, 1, 1.35f, false},  // 0.05 s: the peak
        {NOTHING, 1, 1, 1.3111f, false},
        {NOTHING, 1, 1, 1.2722f, false},
        {NOTHING, 1, 1, 1.2333f, false},  // 0.1 s
        {NOTHING, 1, 1, 1.1944f, false},
        {NOTHING, 1, 1, 1.1556f, false},
        {NOTHING, 1, 1, 1.1167f, false},
        {NOTHING, 1, 1, 1.0778f, false},
        {NOTHING, 1, 1, 1.0389f, false},
        {NOTHING, 1, 1, 1.0f, false},  // 0.2 s: settled
        {POINT_WON, 5, 5, 1.0f, false},  // a balloon: a new pop
        {POINT_LOST, 4, 4, 1.0f, true},   // a hit: red, and the pop stops
    };
    ScoreDisplay display = inPlay();
    int index = 0;
    for (const Step& s : steps) {
        step(display, s.event, s.score);
        EXPECT_EQ(display.shown, s.shown) << "step " << index;
        EXPECT_NEAR(display.popScale(), s.scale, 1e-3f) << "step " << index;
        EXPECT_EQ(display.flashing(), s.red) << "step " << index;
        ++index;
    }
    // The red lasts 14 steps after the hit's own and is gone on the 15th.
    for (int k = 1; k <= 15; ++k) {
        step(display, NOTHING, 4);
        EXPECT_EQ(display.flashing(), k <= 14) << k << " steps after the hit";
    }
    step(display, POINT_WON, 5);
    EXPECT_FALSE(display.flashing());
    EXPECT_GT(display.popScale(), 0.99f);
}

TEST(ScoreDisplayTimers, PopPeaksAtItsGrowingTime) {
    ScoreDisplay display = inPlay();
    step(display, POINT_WON, 3);
    float peak = 1.0f;
    for (int k = 0; k < 12; ++k) {
        step(display, NOTHING, 3);
        peak = std::max(peak, display.popScale());
    }
    EXPECT_NEAR(peak, 1.0f + ScoreDisplay::POP_GROWTH, 1e-3f);
    EXPECT_FLOAT_EQ(display.popScale(), 1.0f);
}

// The menu shows LAST and BEST only once the game has told it a game ended.
TEST(ScoreDisplayMemory, ShowsWhatTheGameTellsAtTheEnd) {
    ScoreDisplay display = inPlay();
    EXPECT_FALSE(display.played);
    display.pointWon(13, 20);
    EXPECT_EQ(display.best, 20);
    display.gameOver(13, 20);
    display.onState(Enums::STATE_INITIAL, 13, 20);
    EXPECT_TRUE(display.played);
    EXPECT_EQ(display.last, 13);
    EXPECT_EQ(display.best, 20);
    EXPECT_EQ(display.shown, 0);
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
