// Reads the records the frame probe wrote for a game run and for the baseline
// window and prints the figures: frame times during busy play, the frames of
// the mountain hand-overs against their neighbours, the start-up milestones
// and the peak memory above the baseline.
// Usage: frameCostReport GAME_RECORDS PLAY_FROM PLAY_TO BASELINE_RECORDS
//                        [MENU_FROM MENU_TO DEATH_RECORDS DEATH_FROM DEATH_TO]
//   PLAY_FROM, PLAY_TO: seconds since launch bounding the busy play; the
//   optional pairs bound a stretch of the main menu in the same run and one
//   of the death menu in a second run, whose process CPU per frame is set
//   against the baseline's like the play's.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Frame {
    double endSeconds;  // since launch
    double wallSeconds;
    double mainCpuSeconds;
    double processCpuSeconds;
    double swapCpuSeconds;  // the main thread's share spent inside the buffer swap
    int shaken;             // 1 when the camera was shaken (records without the field: 0)
};

struct Run {
    std::map<std::string, double> milestones;  // loaded, window, mainloop
    std::vector<Frame> frames;
    long startupRssKb = 0;  // when the main loop was entered
    long peakRssKb = 0;
};

// The game's scrolling, from its fixed tuning: a step never shorter than
// 1/60 s, speed 0.75 units/s growing by 0.01 per second, and a new range
// handed over each time the displacement passes 55, 105, 155, ...
const double MIN_STEP_SECONDS = 1.0 / 60;
const double START_SPEED = 0.75;
const double ACCELERATION = 0.01;
const double FIRST_HANDOVER_DISPLACEMENT = 55;
const double RANGE_WIDTH = 50;
const long NEIGHBOURS = 10;  // frames on either side of a hand-over

const double TARGET_MAIN_CPU_MS = 1.0;
// Process CPU per frame (the software rasterizer's threads included) against the baseline's.
const double TARGET_PLAY_TO_BASELINE = 1.3;
const double TARGET_MENU_TO_BASELINE = 1.5;
const double TARGET_WINDOW_SECONDS = 0.2;
const double TARGET_RSS_ABOVE_BASELINE_MB = 25.0;

Run readRun(const std::string& path) {
    Run run;
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "frameCostReport: cannot read %s\n", path.c_str());
        std::exit(1);
    }
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "frame") {
            Frame frame{};
            fields >> frame.endSeconds >> frame.wallSeconds >> frame.mainCpuSeconds >> frame.processCpuSeconds >>
                frame.swapCpuSeconds >> frame.shaken;
            run.frames.push_back(frame);
        } else if (kind == "rss_kb") {
            fields >> run.peakRssKb;
        } else if (kind == "startup_rss_kb") {
            long startupPeakKb = 0;
            fields >> startupPeakKb >> run.startupRssKb;
        } else if (!kind.empty()) {
            fields >> run.milestones[kind];
        }
    }
    return run;
}

// Nearest-rank percentile; 50 is the median, 100 the maximum.
double percentile(std::vector<double> values, double percent) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t rank = static_cast<size_t>(percent / 100 * static_cast<double>(values.size()) + 0.999999);
    return values[std::min(values.size(), std::max<size_t>(rank, 1)) - 1];
}

double median(const std::vector<double>& values) { return percentile(values, 50); }

template <typename Field>
std::vector<double> millis(const std::vector<Frame>& frames, Field field) {
    std::vector<double> result;
    for (const Frame& frame : frames) result.push_back(frame.*field * 1000);
    return result;
}

void printDistribution(const char* name, const std::vector<double>& values, const std::string& note = "") {
    std::printf("  %-26s %9.3f %9.3f %9.3f  %s\n", name, median(values), percentile(values, 99), percentile(values, 100),
                note.c_str());
}

void printFrameTimes(const std::vector<Frame>& frames, bool showTarget) {
    const std::string target = "target: median <= " + std::to_string(static_cast<int>(TARGET_MAIN_CPU_MS)) + " ms";
    std::printf("  %-26s %9s %9s %9s  (ms per frame)\n", "", "median", "99th", "max");
    printDistribution("wall time", millis(frames, &Frame::wallSeconds));
    printDistribution("main-thread CPU", millis(frames, &Frame::mainCpuSeconds), showTarget ? target : "");
    printDistribution("  of which in the swap", millis(frames, &Frame::swapCpuSeconds));
    printDistribution("process CPU (all threads)", millis(frames, &Frame::processCpuSeconds));
}

std::vector<Frame> framesBetween(const std::vector<Frame>& frames, double from, double to) {
    std::vector<Frame> result;
    for (const Frame& frame : frames) {
        if (frame.endSeconds >= from && frame.endSeconds <= to) result.push_back(frame);
    }
    return result;
}

// Replays the game's step sums over the recorded frames. A frame's step is
// measured at its start, from the previous step's start: it is the previous
// frame's wall time, or the floor when that was shorter; the first step is
// the floor.
std::vector<size_t> handOverFrames(const std::vector<Frame>& frames) {
    std::vector<size_t> result;
    double speed = START_SPEED;
    double displacement = 0;
    double threshold = FIRST_HANDOVER_DISPLACEMENT;
    for (size_t i = 0; i < frames.size(); ++i) {
        const double step = i == 0 ? MIN_STEP_SECONDS : std::max(frames[i - 1].wallSeconds, MIN_STEP_SECONDS);
        speed += step * ACCELERATION;
        displacement += step * speed;
        if (displacement > threshold) {
            result.push_back(i);
            threshold += RANGE_WIDTH;
        }
    }
    return result;
}

// The replay finds a hand-over's frame to within one frame, so each is judged
// by the three frames around it against NEIGHBOURS frames on either side of
// those: the largest of the three against the neighbours' median and maximum,
// and the three's total against three neighbours' mean (their excess).
struct HandOverFigure {
    double largest;
    double neighbourMedian;
    double neighbourMaximum;
    double excess;
};

template <typename Field>
HandOverFigure handOverFigure(const std::vector<Frame>& frames, size_t at, Field field) {
    HandOverFigure figure{0, 0, 0, 0};
    std::vector<double> neighbours;
    double neighbourSum = 0;
    const long last = static_cast<long>(frames.size()) - 1;
    const long centre = static_cast<long>(at);
    for (long i = std::max(0L, centre - 1 - NEIGHBOURS); i <= std::min(last, centre + 1 + NEIGHBOURS); ++i) {
        const double value = frames[static_cast<size_t>(i)].*field * 1000;
        if (i >= centre - 1 && i <= centre + 1) {
            figure.largest = std::max(figure.largest, value);
            figure.excess += value;
        } else {
            neighbours.push_back(value);
            neighbourSum += value;
        }
    }
    figure.neighbourMedian = median(neighbours);
    figure.neighbourMaximum = percentile(neighbours, 100);
    figure.excess -= 3 * neighbourSum / static_cast<double>(std::max<size_t>(neighbours.size(), 1));
    return figure;
}

void printFigure(const HandOverFigure& figure) {
    std::printf("  %7.2f %7.2f %7.2f", figure.largest, figure.neighbourMedian, figure.neighbourMaximum);
}

// Only hand-overs before the play ends count: leaving play adds an extra
// scroll the replay does not know.
void printHandOvers(const std::vector<Frame>& frames, double playTo) {
    std::printf("\nMountain hand-overs: the frame whose step carries the displacement past 55, 105, ...\n"
                "(largest of it and its two neighbours; median and maximum of %ld frames on either side; ms)\n",
                NEIGHBOURS);
    std::printf("  %-3s %7s %6s  %-23s  %-23s  %-23s\n", "#", "at (s)", "frame", "main-thread CPU", "wall time",
                "process CPU");
    std::printf("  %-3s %7s %6s", "", "", "");
    for (int column = 0; column < 3; ++column) std::printf("  %7s %7s %7s", "hand-ov", "median", "max");
    std::printf("\n");
    int number = 0;
    double mainCpuExcess = 0;
    double wallExcess = 0;
    double processCpuExcess = 0;
    for (const size_t at : handOverFrames(frames)) {
        if (frames[at].endSeconds > playTo) break;
        const HandOverFigure mainCpu = handOverFigure(frames, at, &Frame::mainCpuSeconds);
        const HandOverFigure wall = handOverFigure(frames, at, &Frame::wallSeconds);
        const HandOverFigure processCpu = handOverFigure(frames, at, &Frame::processCpuSeconds);
        std::printf("  %-3d %7.2f %6zu", ++number, frames[at].endSeconds, at);
        printFigure(mainCpu);
        printFigure(wall);
        printFigure(processCpu);
        std::printf("\n");
        mainCpuExcess += mainCpu.excess;
        wallExcess += wall.excess;
        processCpuExcess += processCpu.excess;
    }
    if (number == 0) {
        std::printf("  none: the play was too short\n");
        return;
    }
    std::printf("  mean excess of the three frames around a hand-over over three neighbours (ms):\n"
                "  main-thread CPU %+.2f, wall time %+.2f, process CPU %+.2f\n",
                mainCpuExcess / number, wallExcess / number, processCpuExcess / number);
}

double milestone(const Run& run, const char* name) {
    const auto found = run.milestones.find(name);
    return found == run.milestones.end() ? -1 : found->second;
}

double firstFrame(const Run& run) { return run.frames.empty() ? -1 : run.frames.front().endSeconds; }

// freeglut maps the window when it creates it; the game then builds its
// world before the first frame fills the window.
void printStartUp(const Run& game, const Run& baseline) {
    std::printf("\nStart-up, seconds from launch (the launcher's clock just before exec)\n");
    std::printf("  %-42s %8s %8s\n", "", "game", "baseline");
    std::printf("  %-42s %8.3f %8.3f\n", "libraries loaded (probe constructor)", milestone(game, "loaded"),
                milestone(baseline, "loaded"));
    std::printf("  %-42s %8.3f %8.3f   target <= %.1f\n", "window mapped (glutCreateWindow returned)",
                milestone(game, "window"), milestone(baseline, "window"), TARGET_WINDOW_SECONDS);
    std::printf("  %-42s %8.3f %8.3f\n", "start-up done (glutMainLoop entered)", milestone(game, "mainloop"),
                milestone(baseline, "mainloop"));
    std::printf("  %-42s %8.3f %8.3f\n", "first frame shown (first swap returned)", firstFrame(game),
                firstFrame(baseline));
}

double medianProcessCpuMs(const std::vector<Frame>& frames) {
    return median(millis(frames, &Frame::processCpuSeconds));
}

struct Stretch {
    const char* name;
    std::vector<Frame> frames;
    double target;
};

void printAgainstBaseline(const std::vector<Stretch>& stretches, const Run& baseline) {
    const double floor = medianProcessCpuMs(baseline.frames);
    std::printf("\nProcess CPU per frame against the baseline window's %.2f ms (medians)\n", floor);
    for (const Stretch& stretch : stretches) {
        if (stretch.frames.empty()) continue;
        const double cost = medianProcessCpuMs(stretch.frames);
        std::printf("  %-12s %7.2f ms  %5.2f x   target <= %.1f x (%zu frames)\n", stretch.name, cost, cost / floor,
                    stretch.target, stretch.frames.size());
    }
}

// A shaken camera draws the sky and the stars afresh instead of from the
// copy, so the share of shaken frames tells how much of the play paid for them.
void printShaking(const std::vector<Frame>& frames) {
    std::vector<Frame> shaken;
    std::vector<Frame> resting;
    for (const Frame& frame : frames) (frame.shaken ? shaken : resting).push_back(frame);
    std::printf("\nCamera shaken in %zu of the play's %zu frames (%.1f %%)\n", shaken.size(), frames.size(),
                frames.empty() ? 0.0 : 100.0 * static_cast<double>(shaken.size()) / static_cast<double>(frames.size()));
    if (shaken.empty() || resting.empty()) return;  // nothing to set against each other
    std::printf("  process CPU per frame, median: shaken %.2f ms, resting %.2f ms\n", medianProcessCpuMs(shaken),
                medianProcessCpuMs(resting));
}

double megabytes(long kilobytes) { return static_cast<double>(kilobytes) / 1024; }

void printMemory(const Run& game, const Run& baseline) {
    std::printf("\nResident memory, MB             game  baseline     above\n");
    std::printf("  at start-up done (VmRSS)  %8.1f  %8.1f  %8.1f\n", megabytes(game.startupRssKb),
                megabytes(baseline.startupRssKb), megabytes(game.startupRssKb - baseline.startupRssKb));
    std::printf("  peak (VmHWM at exit)      %8.1f  %8.1f  %8.1f   target: above <= %.0f\n", megabytes(game.peakRssKb),
                megabytes(baseline.peakRssKb), megabytes(game.peakRssKb - baseline.peakRssKb),
                TARGET_RSS_ABOVE_BASELINE_MB);
    std::printf("  (baseline: an empty 1280 x 720 window with one texture)\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 10) {
        std::fprintf(stderr, "usage: %s GAME_RECORDS PLAY_FROM PLAY_TO BASELINE_RECORDS"
                             " [MENU_FROM MENU_TO DEATH_RECORDS DEATH_FROM DEATH_TO]\n", argv[0]);
        return 2;
    }
    const Run game = readRun(argv[1]);
    const double playFrom = std::atof(argv[2]);
    const double playTo = std::atof(argv[3]);
    const Run baseline = readRun(argv[4]);
    if (game.frames.empty() || baseline.frames.empty()) {
        std::fprintf(stderr, "frameCostReport: no frames recorded\n");
        return 1;
    }

    const std::vector<Frame> play = framesBetween(game.frames, playFrom, playTo);
    std::printf("Game, busy play from %.1f s to %.1f s after launch (%zu frames)\n", playFrom, playTo, play.size());
    printFrameTimes(play, true);
    printShaking(play);
    std::printf("\nGame, every frame (%zu, menus and transitions included)\n", game.frames.size());
    printFrameTimes(game.frames, false);
    std::printf("\nBaseline window (%zu frames)\n", baseline.frames.size());
    printFrameTimes(baseline.frames, false);
    std::vector<Stretch> stretches = {{"busy play", play, TARGET_PLAY_TO_BASELINE}};
    if (argc == 10) {
        const Run death = readRun(argv[7]);
        const Run* runs[2] = {&game, &death};
        const int fromArgument[2] = {5, 8};
        const char* names[2] = {"main menu", "death menu"};
        for (int menu = 0; menu < 2; ++menu) {
            const double from = std::atof(argv[fromArgument[menu]]);
            const double to = std::atof(argv[fromArgument[menu] + 1]);
            const std::vector<Frame> frames = framesBetween(runs[menu]->frames, from, to);
            std::printf("\nGame, %s from %.1f s to %.1f s after launch (%zu frames)\n", names[menu], from, to,
                        frames.size());
            printFrameTimes(frames, false);
            stretches.push_back({names[menu], frames, TARGET_MENU_TO_BASELINE});
        }
    }
    printAgainstBaseline(stretches, baseline);
    printHandOvers(game.frames, playTo);
    printStartUp(game, baseline);
    printMemory(game, baseline);
    return 0;
}
