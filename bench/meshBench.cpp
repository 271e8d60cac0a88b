// The balloon's simplification at its three resolutions, as the game core
// builds them at start-up, and the per-frame specular lighting of the two
// mountain ranges it draws.
#include <benchmark/benchmark.h>

#include "benchSupport.h"
#include "mesh.h"
#include "myReferences.h"

namespace {
void balloonSimplify(benchmark::State& state) {
    Lighting lighting = benchSupport::balloonLighting();
    Mesh balloon;
    if (!balloon.loadMesh(Refs::model(MyReferences::model_enemy_air)) || balloon.triangles.empty()) {
        state.SkipWithError(benchSupport::MISSING_ASSETS);
        return;
    }
    balloon.color = Vec3Df(1.0f, 0.0f, 0.0f);
    balloon.colorType = TRIANGLE;
    balloon.setLighting(&lighting);
    const int resolution = static_cast<int>(state.range(0));
    size_t triangles = 0;
    for (auto _ : state) {
        const Mesh simplified = balloon.simplify(resolution);
        triangles = simplified.triangles.size();
    }
    state.counters["trianglesIn"] = static_cast<double>(balloon.triangles.size());
    state.counters["trianglesOut"] = static_cast<double>(triangles);
}

// Both ranges where the game draws them at start-up, seen from its camera.
void rangeSpecularLighting(benchmark::State& state) {
    Lighting lighting = benchSupport::mountainLighting();
    const std::unique_ptr<Mountains> first = benchSupport::firstRange(&lighting);
    if (first == nullptr) {
        state.SkipWithError(benchSupport::MISSING_ASSETS);
        return;
    }
    const std::unique_ptr<Mountains> second(first->createNew());
    const Vec3Df camPos(10.0f, 4.0f, 10.0f);
    const float drawDrop = 1.0f;  // Mountains::draw lowers a range by this
    struct Placed {
        Mesh* mesh;
        Vec3Df location;
    };
    const Placed ranges[] = {{first->mesh.get(), Vec3Df(-20.0f, 0.0f, 0.0f)},
                             {second->mesh.get(), Vec3Df(30.0f, 0.0f, 0.0f)}};
    for (auto _ : state) {
        for (const Placed& range : ranges) {
            range.mesh->computeSpecularLighting(camPos, range.location[0], range.location[1] - drawDrop,
                                                range.location[2]);
            benchmark::DoNotOptimize(range.mesh->specularLighting.data());
        }
    }
    const size_t perStep = first->mesh->triangles.size() + second->mesh->triangles.size();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(perStep));
}
}  // namespace

BENCHMARK(balloonSimplify)->ArgName("resolution")->Arg(5)->Arg(4)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(rangeSpecularLighting)->Unit(benchmark::kMicrosecond);
