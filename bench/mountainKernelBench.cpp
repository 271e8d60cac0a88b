// Resampling the shipped mountain kernel to footprints of several sizes, as
// every stamped mountain does.
#include <benchmark/benchmark.h>

#include <memory>

#include "benchSupport.h"
#include "mountainKernel.h"
#include "myReferences.h"

namespace {
// Loading the kernel stays outside the timed loop; a flat one is reported as missing assets.
void kernelResampling(benchmark::State& state) {
    const MountainKernel kernel(Refs::model(MyReferences::kernel_mountain1));
    if (kernel.isFlat()) {
        state.SkipWithError(benchSupport::MISSING_ASSETS);
        return;
    }
    const int width = static_cast<int>(state.range(0));
    const int depth = static_cast<int>(state.range(1));
    for (auto _ : state) {
        // The array is owned here and freed within the iteration, so its release is timed too.
        const std::unique_ptr<float[]> footprint(kernel.GetKernelArray(width, depth));
        benchmark::DoNotOptimize(footprint.get());
    }
    // Counts cells, making rates comparable across sizes: 6 by 6 adds 36 an iteration, 30 by 30
    // adds 900.
    state.SetItemsProcessed(state.iterations() * width * depth);
}
}  // namespace

BENCHMARK(kernelResampling)->ArgNames({"w", "d"})->Args({6, 6})->Args({8, 8})->Args({10, 10})->Args({30, 30});
