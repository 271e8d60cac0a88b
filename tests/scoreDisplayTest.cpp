// The score display's timers, step by step as the game drives it: each step
// runs the timers down, then tells what happened in it.
#include <gtest/gtest.h>

#include "scoreDisplay.h"

namespace {
const float STEP = 1.0f / 60.0f;  // the game's shortest step

ScoreDisplay inPlay() {
    ScoreDisplay display;
    display.onState(Enums::STATE_INITIAL_TO_PLAYING);
    display.onState(Enums::STATE_PLAYING);
    return display;
}

enum Event { NOTHING, POINT_WON, POINT_LOST };

// One step of the game: the timers run down, then the step's event, if any.
void step(ScoreDisplay& display, Event event) {
    display.update(STEP);
    if (event == POINT_WON) display.pointWon();
    if (event == POINT_LOST) display.pointLost();
}
}  // namespace

// A point won pops the number: it grows for 0.05 s and settles back by 0.2 s.
// A point lost shows red for 0.24 s (14 steps of 1/60 s, not 15).
TEST(ScoreDisplayTimers, PopAndFlashFollowTheSteps) {
    struct Step {
        Event event;
        float scale;
        bool red;
    };
    const Step steps[] = {
        {NOTHING, 1.0f, false},
        {POINT_WON, 1.0f, false},  // a rabbit: the pop starts
        {NOTHING, 1.1167f, false},
        {NOTHING, 1.2333f, false},
        {NOTHING, 1.35f, false},  // 0.05 s: the peak
        {NOTHING, 1.3111f, false},
        {NOTHING, 1.2722f, false},
        {NOTHING, 1.2333f, false},  // 0.1 s
        {NOTHING, 1.1944f, false},
        {NOTHING, 1.1556f, false},
        {NOTHING, 1.1167f, false},
        {NOTHING, 1.0778f, false},
        {NOTHING, 1.0389f, false},
        {NOTHING, 1.0f, false},  // 0.2 s: settled
        {POINT_WON, 1.0f, false},  // a balloon: a new pop
        {POINT_LOST, 1.0f, true},   // a hit: red, and the pop stops
    };
    ScoreDisplay display = inPlay();
    int index = 0;
    for (const Step& s : steps) {
        step(display, s.event);
        EXPECT_NEAR(display.popScale(), s.scale, 1e-3f) << "step " << index;
        EXPECT_EQ(display.flashing(), s.red) << "step " << index;
        ++index;
    }
    // The red lasts 14 steps after the hit's own and is gone on the 15th.
    for (int k = 1; k <= 15; ++k) {
        step(display, NOTHING);
        EXPECT_EQ(display.flashing(), k <= 14) << k << " steps after the hit";
    }
    step(display, POINT_WON);
    EXPECT_FALSE(display.flashing());
    EXPECT_GT(display.popScale(), 0.99f);
}

TEST(ScoreDisplayTimers, PopPeaksAtItsGrowingTime) {
    ScoreDisplay display = inPlay();
    step(display, POINT_WON);
    float peak = 1.0f;
    for (int k = 0; k < 12; ++k) {
        step(display, NOTHING);
        peak = std::max(peak, display.popScale());
    }
    EXPECT_NEAR(peak, 1.0f + ScoreDisplay::POP_GROWTH, 1e-3f);
    EXPECT_FLOAT_EQ(display.popScale(), 1.0f);
}

// Entering the menu or a game's start ends a pop or flash still running;
// other states let it run on.
TEST(ScoreDisplayTimers, TheMenuAndAGameStartEndAPopOrFlash) {
    const struct {
        Enums::GameState state;
        bool endsThem;
    } entries[] = {
        {Enums::STATE_INITIAL, true},          {Enums::STATE_INITIAL_TO_PLAYING, true},
        {Enums::STATE_PLAYING, false},         {Enums::STATE_PLAYING_TO_INITIAL, false},
        {Enums::STATE_PLAYING_TO_DIED, false}, {Enums::STATE_DIED, false},
    };
    for (const auto& entry : entries) {
        ScoreDisplay popped = inPlay();
        popped.pointWon();
        popped.onState(entry.state);
        EXPECT_EQ(popped.popSecondsLeft > 0.0f, !entry.endsThem) << "state " << entry.state;
        ScoreDisplay flashed = inPlay();
        flashed.pointLost();
        flashed.onState(entry.state);
        EXPECT_EQ(flashed.flashing(), !entry.endsThem) << "state " << entry.state;
    }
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
