// rand() and srand() in the browser build, giving glibc's sequence: the
// game never seeds rand(), and with the desktop's sequence the browser makes
// the same first world (mountains, clouds, enemies) as the desktop game does,
// so the two can be compared picture by picture. glibc's generator is an
// additive feedback one, r[i] = r[i - 31] + r[i - 3], seeded by a
// multiplicative congruential one and run 310 steps before its first number.
#include <cstdint>
#include <cstdlib>

namespace {
const int DEGREE = 31;
const int SEPARATION = 3;
const int WARM_UP_STEPS = 10 * DEGREE;

uint32_t state[DEGREE];
int front = SEPARATION;
int rear = 0;
bool seeded = false;

uint32_t nextNumber() {
    state[front] += state[rear];
    const uint32_t number = state[front] >> 1;
    front = (front + 1) % DEGREE;
    rear = (rear + 1) % DEGREE;
    return number;
}

void seedWith(unsigned seed) {
    int32_t word = seed == 0 ? 1 : static_cast<int32_t>(seed);
    state[0] = static_cast<uint32_t>(word);
    for (int i = 1; i < DEGREE; ++i) {
        const int32_t high = word / 127773;
        const int32_t low = word % 127773;
        word = 16807 * low - 2836 * high;
        if (word < 0) word += 2147483647;
        state[i] = static_cast<uint32_t>(word);
    }
    front = SEPARATION;
    rear = 0;
    seeded = true;
    for (int i = 0; i < WARM_UP_STEPS; ++i) nextNumber();
}
}  // namespace

extern "C" {
void srand(unsigned seed) { seedWith(seed); }

int rand(void) {
    if (!seeded) seedWith(1);  // as glibc: unseeded is seeded with 1
    return static_cast<int>(nextNumber());
}
}
