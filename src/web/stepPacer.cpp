#include "stepPacer.h"

#include <algorithm>
#include <cmath>

void StepPacer::restart(double nowSeconds) { stepClockSeconds = nowSeconds; }

// The steps whose time, less the early frame's margin, the frame at now has reached.
long StepPacer::dueSince(double nowSeconds) const {
    const double behindSeconds = nowSeconds - stepClockSeconds + EARLY_FRAME_SECONDS;
    return std::max(static_cast<long>(std::floor(behindSeconds / STEP_SECONDS)), 0L);
}

int StepPacer::dueSteps(double nowSeconds) const {
    return static_cast<int>(std::min(dueSince(nowSeconds), static_cast<long>(MAX_STEPS_PER_FRAME)));
}

double StepPacer::step(double nowSeconds) {
    const long due = std::max(dueSince(nowSeconds), 1L);
    if (due > MAX_STEPS_PER_FRAME) {
        stepClockSeconds = nowSeconds;  // the world's clock starts again at the frame: the stall is skipped
        countedSteps += MAX_STEPS_PER_FRAME;
        return MAX_STEPS_PER_FRAME * STEP_SECONDS;
    }
    stepClockSeconds += static_cast<double>(due) * STEP_SECONDS;
    countedSteps += due;
    return static_cast<double>(due) * STEP_SECONDS;
}
