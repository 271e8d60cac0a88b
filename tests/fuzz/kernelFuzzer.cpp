// Fuzzes the mountain kernel reader and resamples what it read to a few
// footprints, as the mountain ranges do. Beyond the sanitizers it checks that
// a kernel it keeps is square, at least 2 x 2 and finite, and that flat means flat.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "fuzzInputFile.h"
#include "mountainKernel.h"

namespace {
struct Footprint {
    int width;
    int height;
};
const Footprint FOOTPRINTS[] = {{1, 1}, {2, 2}, {3, 7}, {8, 4}, {24, 24}, {53, 31}};

void fail(const char* what) {
    std::fprintf(stderr, "kernelFuzzer: %s\n", what);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzzInputFile::InputFile input(".kernel");

    const MountainKernel kernel(input.write(data, size));
    if (!kernel.isFlat() && (kernel.width != kernel.height || kernel.width < 2)) fail("a kept kernel is not square");
    for (unsigned int k = 0; !kernel.isFlat() && k < kernel.width * kernel.height; ++k) {
        if (!std::isfinite(kernel.kernel[k])) fail("a kept kernel holds a value that is not finite");
    }
    for (const Footprint footprint : FOOTPRINTS) {
        const std::unique_ptr<float[]> out(kernel.GetKernelArray(footprint.width, footprint.height));
        for (int k = 0; k < footprint.width * footprint.height; ++k) {
            if (kernel.isFlat() && out[k] != 0.0f) fail("a flat kernel resampled to a non-zero value");
            if (std::isnan(out[k])) fail("resampling gave no number");
        }
    }
    return 0;
}
