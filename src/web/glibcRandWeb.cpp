// rand() and srand() in the browser build, giving glibc's sequence
// (glibcRand.h): the game never seeds rand(), and with the desktop's sequence
// the browser makes the same first world (mountains, clouds, enemies) as the
// desktop game does, so the two can be compared picture by picture.
#include <cstdlib>

#include "glibcRand.h"

namespace {
// Made on the first call, so a rand() from another file's start-up finds it
// ready, seeded with 1 as glibc's is.
GlibcRand& generator() {
    static GlibcRand numbers;
    return numbers;
}
}  // namespace

extern "C" {
void srand(unsigned seed) { generator().seed(seed); }

int rand(void) { return generator().next(); }
}
