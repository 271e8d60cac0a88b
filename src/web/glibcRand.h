// glibc's rand() generator, for the browser build, whose C library has another.
#pragma once

#include <cstdint>

// glibc's default generator: an additive feedback one, r[i] = r[i - 31] +
// r[i - 3], seeded by a multiplicative congruential one and run 310 steps
// before its first number. A new one is seeded with 1, as glibc's rand() is
// before any srand().
class GlibcRand {
public:
    GlibcRand();

    // Starts the sequence srand(seedValue) starts; 0 starts 1's, as in glibc.
    void seed(unsigned seedValue);
    // The next number, in 0 ... RAND_MAX (2^31 - 1), as rand() gives it.
    int next();

private:
    static const int DEGREE = 31;
    static const int SEPARATION = 3;
    static const int WARM_UP_STEPS = 10 * DEGREE;

    uint32_t state[DEGREE];
    int front;
    int rear;
};
