// StepPacer: which of the browser's animation frames step the world, and how much time each step counts.
#pragma once

// The world moves at its own speed on any display: its clock follows the
// frames' clock in whole 1/60 s steps, at most one step a frame. A display
// faster than 60 frames a second steps on some of its frames, each step
// counting 1/60 s (at 144 Hz every second or third frame); a slower one steps
// on every frame, each step counting the whole steps that came due (two at 30
// frames a second), as the game's step counts the time since the last one. A
// frame that comes a little before its step is due steps all the same: the
// step lands on the frame nearest to it, never a frame late. A long stall
// (a busy page) counts at most MAX_STEPS_PER_FRAME steps: the world skips the
// rest, rather than jump by all of it.
class StepPacer {
public:
    static constexpr double STEP_SECONDS = 1.0 / 60.0;
    // A frame this much before its step is due steps as if on time.
    static constexpr double EARLY_FRAME_SECONDS = 0.004;
    // The most one step counts (0.1 s): a device of 10 frames a second still plays at speed.
    static constexpr int MAX_STEPS_PER_FRAME = 6;

    // The world's clock set to the frames' clock at now: at a start, after a
    // pause; the time before is no step.
    void restart(double nowSeconds);
    // The whole steps that came due by the frame at now (none: the frame does
    // not step), at most MAX_STEPS_PER_FRAME.
    int dueSteps(double nowSeconds) const;
    // The frame at now steps: the time the step counts, in seconds, its due
    // steps' time (at least one step's, if asked early).
    double step(double nowSeconds);
    // The time the steps counted since the first restart, in seconds.
    double worldSeconds() const { return countedSteps * STEP_SECONDS; }

private:
    long dueSince(double nowSeconds) const;

    double stepClockSeconds = 0;  // the frames' clock where the world's clock stands
    long countedSteps = 0;
};
