// Mountain range generation, once with the grid-layout visibility marking and
// once with the scan of every triangle per footprint vertex, and the marking
// alone both ways. benchMain prints the ratio of each fast/scan pair.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "benchSupport.h"

namespace {
// As at a hand-over in the game, two ranges are alive: the older one is
// released, then the newer one makes its successor (createNew). Creating and
// releasing a lone range instead lets the allocator hand its memory back to
// the system every time, which then costs far more than the generation.
void rangeGeneration(benchmark::State& state, bool markByScan) {
    Lighting lighting = benchSupport::mountainLighting();
    std::unique_ptr<Mountains> older = benchSupport::firstRange(&lighting);
    if (older == nullptr) {
        state.SkipWithError(benchSupport::MISSING_ASSETS);
        return;
    }
    older->markByScan = markByScan;
    srand(1);  // both runs start on the same sequence of ranges
    std::unique_ptr<Mountains> newer(older->createNew());
    for (auto _ : state) {
        older = std::move(newer);
        newer.reset(older->createNew());
        benchmark::DoNotOptimize(newer->mesh->triangles.data());
    }
}

// The footprint vertices of the game's ten mountains (edges 6 to 9 cells), in stamping order.
std::vector<unsigned int> footprintVertices(const Mountains& range) {
    std::mt19937 pick(2024);
    std::uniform_int_distribution<unsigned int> edge(6, 9);
    std::vector<unsigned int> vertices;
    for (int m = 0; m < range.mountainCount; ++m) {
        const unsigned int w = edge(pick);
        const unsigned int d = edge(pick);
        const unsigned int X = std::uniform_int_distribution<unsigned int>(1, range.gridWidth - w)(pick);
        const unsigned int Y = std::uniform_int_distribution<unsigned int>(1, range.gridHeight - d)(pick);
        for (unsigned int i = 0; i < w; ++i) {
            for (unsigned int j = 0; j < d; ++j) vertices.push_back(range.vertexIndex(X + i, Y + j));
        }
    }
    return vertices;
}

// Marking the same footprints again makes the same triangles visible, so no reset is needed.
void visibilityMarking(benchmark::State& state, bool byScan) {
    Lighting lighting = benchSupport::mountainLighting();
    const std::unique_ptr<Mountains> range = benchSupport::firstRange(&lighting);
    if (range == nullptr) {
        state.SkipWithError(benchSupport::MISSING_ASSETS);
        return;
    }
    const std::vector<unsigned int> footprints = footprintVertices(*range);
    for (auto _ : state) {
        for (const unsigned int vertex : footprints) {
            if (byScan) {
                range->showTrianglesAroundByScan(vertex);
            } else {
                range->showTrianglesAround(vertex);
            }
        }
        benchmark::DoNotOptimize(range->mesh->triangles.data());
    }
    state.counters["footprintVertices"] = static_cast<double>(footprints.size());
}
}  // namespace

BENCHMARK_CAPTURE(rangeGeneration, fast, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(rangeGeneration, scan, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(visibilityMarking, fast, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(visibilityMarking, scan, true)->Unit(benchmark::kMicrosecond);
