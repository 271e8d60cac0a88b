/*
 * Fills a ring of 31 words from a seed, then makes each number by adding two of its slots and
 * stepping both positions on by one.
 */
#include "glibcRand.h"

GlibcRand::GlibcRand() : state{}, front(SEPARATION), rear(0) { seed(1); }

void GlibcRand::seed(unsigned seedValue) {
    int32_t word = seedValue == 0 ? 1 : static_cast<int32_t>(seedValue);
    state[0] = static_cast<uint32_t>(word);
    for (int i = 1; i < DEGREE; ++i) {
        // word = 16807 * word % (2^31 - 1), without overflowing 31 bits
        const int32_t high = word / 127773;
        const int32_t low = word % 127773;
        word = 16807 * low - 2836 * high;
        // The subtraction can go below zero; adding the modulus brings the word back into range.
        if (word < 0) word += 2147483647;
        state[i] = static_cast<uint32_t>(word);
    }
    front = SEPARATION;
    rear = 0;
    for (int i = 0; i < WARM_UP_STEPS; ++i) next();
}

int GlibcRand::next() {
    state[front] += state[rear];
    const uint32_t number = state[front] >> 1;
    front = (front + 1) % DEGREE;
    rear = (rear + 1) % DEGREE;
    return static_cast<int>(number);
}
