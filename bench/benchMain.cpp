// Runs every benchmark with the console report and, once all have run, prints
// how much faster mountain ranges are generated and marked with the
// grid-layout visibility marking than with the scan of every triangle.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "benchSupport.h"
#include "myReferences.h"

const char* const benchSupport::MISSING_ASSETS = "no models/ here: run from the build tree's root";

Lighting benchSupport::mountainLighting() {
    Lighting lighting;
    lighting.addLight(Vec3Df(0.5f, -1.0f, -1.0f), Vec3Df(0.7f, 0.7f, 0.7f));
    lighting.setSpecularity(11);
    lighting.setAmbientLight(Vec3Df(1.0f, 1.0f, 1.0f), 0.0f);
    return lighting;
}

Lighting benchSupport::balloonLighting() {
    Lighting lighting;
    lighting.addLight(Vec3Df(1.0f, -1.0f, -1.0f), Vec3Df(1.0f, 1.0f, 1.0f));
    lighting.setAmbientLight(Vec3Df(1.0f, 1.0f, 1.0f), 0.5f);
    return lighting;
}

std::unique_ptr<Mountains> benchSupport::firstRange(Lighting* lighting) {
    std::unique_ptr<Mountains> range(new Mountains(lighting, 50, 30, 8, 4, 4, 10,
                                                   Vec3Df(0.234375f, 0.21875f, 0.2265625f),
                                                   Refs::model(MyReferences::kernel_mountain1)));
    if (range->kernel->isFlat()) {
        return nullptr;
    }
    return range;
}

namespace {
// The console report; at the end, for every benchmark run as "<name>/fast" and
// "<name>/scan", the two mean CPU times per iteration (over repetitions, or
// their "mean" aggregates) and how many times faster the first is.
class FastScanRatioReporter : public benchmark::ConsoleReporter {
public:
    explicit FastScanRatioReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            const bool single = run.run_type == Run::RT_Iteration;
            if (run.error_occurred || !(single || run.aggregate_name == "mean")) continue;
            const std::string& name = run.run_name.function_name;
            const size_t slash = name.rfind('/');
            if (slash == std::string::npos) continue;
            const std::string way = name.substr(slash + 1);
            if (way != "fast" && way != "scan") continue;
            Pair& pair = pairs[name.substr(0, slash)];
            Mean& mean = way == "fast" ? pair.fast : pair.scan;
            mean.add(run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& entry : pairs) {
            const Pair& pair = entry.second;
            if (pair.fast.count == 0 || pair.scan.count == 0) continue;
            std::printf("%s: %.1f us fast, %.1f us with the scan (CPU time): fast is %.1f times faster\n",
                        entry.first.c_str(), pair.fast.mean() * 1e6, pair.scan.mean() * 1e6,
                        pair.scan.mean() / pair.fast.mean());
        }
    }

private:
    struct Mean {
        double sum = 0;
        int count = 0;
        void add(double seconds) {
            sum += seconds;
            ++count;
        }
        double mean() const { return sum / count; }
    };
    struct Pair {
        Mean fast;
        Mean scan;
    };
    std::map<std::string, Pair> pairs;
};
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const bool colour = isatty(STDOUT_FILENO) != 0;
    FastScanRatioReporter reporter(colour ? benchmark::ConsoleReporter::OO_Defaults
                                            : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
