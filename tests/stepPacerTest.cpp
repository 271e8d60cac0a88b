// The browser's step pacing fed the frames of displays of every speed: which
// frames step, what each step counts, and where the world's clock ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <vector>

#include "stepPacer.h"

namespace {
const double STEP = StepPacer::STEP_SECONDS;
const double PLAY_SECONDS = 10.0;
const double START_SECONDS = 1234.5;  // the page's clock at the start: any time
const double ROUNDING_SECONDS = 1e-9;

struct Display {
    const char* name;
    double framesPerSecond;
    double lateSeconds;   // each frame's callback comes up to this much after the display's frame, by a fixed wobble
    int missEvery;        // one frame in this many is missed (0: none)
    double stallSeconds;  // one gap between frames this long, halfway (0: none)
    int stepsEach;        // the steps' time every step counts (0: it varies)
};

// The frames' times on the page's clock, from one frame after the start for PLAY_SECONDS.
std::vector<double> frameTimes(const Display& display) {
    std::vector<double> times;
    const int frames = static_cast<int>(std::lround(PLAY_SECONDS * display.framesPerSecond));
    double stalled = 0;
    for (int i = 1; i <= frames; ++i) {
        if (display.missEvery > 0 && i % display.missEvery == 0) continue;
        if (display.stallSeconds > 0 && i == frames / 2) stalled = display.stallSeconds - 1 / display.framesPerSecond;
        const double wobble = 0.5 + 0.5 * std::sin(i * 1.7);
        times.push_back(START_SECONDS + i / display.framesPerSecond + stalled + display.lateSeconds * wobble);
    }
    return times;
}

struct Step {
    double frameSeconds;       // the time of the frame it was taken in
    double seconds;            // the time it counted
    double sinceFrameSeconds;  // its frame's time since the frame before
};

// The pacer started, then fed every frame, stepping where a step is due.
std::vector<Step> play(const std::vector<double>& frames, double* worldSeconds) {
    StepPacer pacer;
    pacer.restart(START_SECONDS);
    std::vector<Step> steps;
    double previousFrame = START_SECONDS;
    for (const double frame : frames) {
        const int due = pacer.dueSteps(frame);
        if (due > 0) {
            const double seconds = pacer.step(frame);
            EXPECT_NEAR(seconds, due * STEP, ROUNDING_SECONDS) << "at " << frame - START_SECONDS << " s";
            steps.push_back({frame, seconds, frame - previousFrame});
        }
        previousFrame = frame;
    }
    *worldSeconds = pacer.worldSeconds();
    return steps;
}

double longestGap(const std::vector<double>& frames, double stallSeconds) {
    double longest = 0;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const double gap = frames[i] - frames[i - 1];
        if (gap < stallSeconds - ROUNDING_SECONDS || stallSeconds == 0) longest = std::max(longest, gap);
    }
    return longest;
}
}  // namespace

TEST(StepPacer, TheWorldKeepsItsSpeedInStepsAsEvenAsTheDisplayAllows) {
    const Display displays[] = {
        {"60 Hz", 60, 0, 0, 0, 1},
        {"75 Hz", 75, 0, 0, 0, 1},
        {"120 Hz", 120, 0, 0, 0, 1},
        {"144 Hz", 144, 0, 0, 0, 1},
        {"165 Hz", 165, 0, 0, 0, 1},
        {"30 Hz", 30, 0, 0, 0, 2},
        {"59.94 Hz, late by up to 2 ms", 59.94, 0.002, 0, 0, 0},
        {"144 Hz, late by up to 2 ms, one frame in 23 missed", 144, 0.002, 23, 0, 0},
        {"60 Hz, one 500 ms stall", 60, 0, 0, 0.5, 0},
        {"144 Hz, one 500 ms stall", 144, 0, 0, 0.5, 0},
    };
    std::printf("%-52s %8s %10s %10s %10s %10s\n", "display", "steps/s", "max gap", "min gap", "world s", "frames s");
    for (const Display& display : displays) {
        SCOPED_TRACE(display.name);
        const std::vector<double> frames = frameTimes(display);
        double worldSeconds = 0;
        const std::vector<Step> steps = play(frames, &worldSeconds);
        ASSERT_GT(steps.size(), 2u);
        const double frameSeconds = longestGap(frames, display.stallSeconds);  // one frame of the display, at most
        const double playedSeconds = frames.back() - START_SECONDS;
        // The world's time is the frames' time, within a step for every
        // stretch of play; a stall counts MAX_STEPS_PER_FRAME steps of its time.
        const bool stalled = display.stallSeconds > 0;
        const double skippedSeconds = stalled ? display.stallSeconds - StepPacer::MAX_STEPS_PER_FRAME * STEP : 0;
        EXPECT_NEAR(worldSeconds, playedSeconds - skippedSeconds, STEP * (stalled ? 2 : 1));

        double maxGap = 0;
        double minGap = 1e9;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step& step = steps[i];
            SCOPED_TRACE(testing::Message() << "the step at " << step.frameSeconds - START_SECONDS << " s");
            if (display.stepsEach > 0) {
                EXPECT_NEAR(step.seconds, display.stepsEach * STEP, ROUNDING_SECONDS);
            }
            EXPECT_LE(step.seconds, StepPacer::MAX_STEPS_PER_FRAME * STEP + ROUNDING_SECONDS);
            // More than one step's time only where the page fell behind: its frame came a step late.
            if (step.seconds > STEP + ROUNDING_SECONDS) {
                EXPECT_GT(step.sinceFrameSeconds, STEP);
            }
            if (i == 0) continue;
            const double gap = step.frameSeconds - steps[i - 1].frameSeconds;
            maxGap = std::max(maxGap, gap);
            minGap = std::min(minGap, gap);
            // Between two steps, the time the second counts, give or take one display frame (but across a stall).
            if (step.sinceFrameSeconds < display.stallSeconds - ROUNDING_SECONDS || !stalled) {
                EXPECT_LE(std::abs(gap - step.seconds), frameSeconds + ROUNDING_SECONDS);
            }
        }
        // On a steady display, steps fall every n or n + 1 frames, never further apart.
        if (display.lateSeconds == 0 && display.missEvery == 0 && !stalled) {
            const double frame = 1 / display.framesPerSecond;
            EXPECT_LE(std::lround(maxGap / frame) - std::lround(minGap / frame), 1);
        }
        std::printf("%-52s %8.2f %8.2f ms %7.2f ms %10.4f %10.4f\n", display.name, steps.size() / playedSeconds,
                    maxGap * 1000, minGap * 1000, worldSeconds, playedSeconds);
    }
}

TEST(StepPacer, AFrameBeforeItsStepIsDueDoesNotStep) {
    StepPacer pacer;
    pacer.restart(10.0);
    EXPECT_EQ(pacer.dueSteps(10.0), 0);
    EXPECT_EQ(pacer.dueSteps(10.0 + STEP - StepPacer::EARLY_FRAME_SECONDS - 0.001), 0);
    EXPECT_EQ(pacer.dueSteps(10.0 + STEP - StepPacer::EARLY_FRAME_SECONDS + 0.001), 1);  // a little early: on time
    EXPECT_EQ(pacer.dueSteps(10.0 + 2 * STEP), 2);
    EXPECT_EQ(pacer.dueSteps(20.0), StepPacer::MAX_STEPS_PER_FRAME);
    EXPECT_EQ(pacer.dueSteps(9.0), 0);  // a clock behind the world's
}

TEST(StepPacer, AStepAskedBeforeItIsDueCountsOneStep) {
    StepPacer pacer;
    pacer.restart(10.0);
    EXPECT_NEAR(pacer.step(10.001), STEP, ROUNDING_SECONDS);  // a hidden page's last frame steps at once
    EXPECT_EQ(pacer.dueSteps(10.001 + STEP - StepPacer::EARLY_FRAME_SECONDS - 0.001), 0) << "the next waits its turn";
    EXPECT_NEAR(pacer.worldSeconds(), STEP, ROUNDING_SECONDS);
}

TEST(StepPacer, ARestartCountsNoStepForTheTimeBefore) {
    StepPacer pacer;
    pacer.restart(10.0);
    pacer.step(10.0 + STEP);
    pacer.restart(30.0);  // a pause of 20 s ends
    EXPECT_EQ(pacer.dueSteps(30.0 + STEP / 2), 0);
    EXPECT_NEAR(pacer.step(30.0 + STEP), STEP, ROUNDING_SECONDS);
    EXPECT_NEAR(pacer.worldSeconds(), 2 * STEP, ROUNDING_SECONDS);
}
