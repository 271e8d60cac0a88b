// What the benchmarks share: the game's light sets and its first mountain
// range, set up as the game core does at start-up. The assets are read from
// the working directory, so the benchmarks run from the build tree's root.
#pragma once

#include <memory>

#include "lighting.h"
#include "mountains.h"

namespace benchSupport {

extern const char* const MISSING_ASSETS;  // the message of a benchmark that found no models/

Lighting mountainLighting();
Lighting balloonLighting();

// The game's first range (50 x 30 cells, 10 mountains of 8 +- 2 cells, 4 high)
// from the shipped kernel; null when the kernel cannot be read.
std::unique_ptr<Mountains> firstRange(Lighting* lighting);

}  // namespace benchSupport
