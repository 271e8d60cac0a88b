// Broken asset files on the real executable. Each case starts the game in a
// fresh copy of the good textures, models and sounds with one thing broken
// (or with no usable audio device); the game
// must report it, show the menu, play a while (shots, bursts, a jump, a
// drive), go back to the menu on Escape and end on the next Escape with
// status 0.
//
// The cases share their waiting: their games run at the same time, each on
// a virtual screen of its own, and each test then checks its case's outcome.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/prctl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "gameOnScreen.h"
#include "gameProcess.h"
#include "screenshot.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {
using endToEnd::BOARD_END;
using Seconds = GameProcess::Seconds;
// Generous: under the sanitizers several games share two cores.
const Seconds STARTUP_TIMEOUT(300);
const Seconds TIMEOUT(120);
const Seconds DISPLAY_TIMEOUT(30);
// What the car does in play, one line at a time, each followed by a few
// frames (the board comes on about one frame in ten).
const char* const PLAY_KEYS[] = {"space", "k space", "l l l space w d d"};
const int BOARDS_PER_PLAY_KEY = 2;
const unsigned int GAMES_AT_ONCE = 7;
const int MENU_VIVID_PIXELS = 20000;  // the menu overlay, with or without its image
const int PLAY_VIVID_PIXELS = 2000;   // as a game starts; red balloons add some later

// How each loader's messages begin.
const std::string TEXTURE_ERROR = "ERROR: Could not load Texture Index ";
const std::string MESH_ERROR = "TriMesh::LOAD";
const std::string KERNEL_ERROR = "MountainKernel: ";
const std::string MESH_FILE = "models/sphere.obj";
const std::string KERNEL_FILE = "models/mountain1.kernel";
const std::string MESH_MISSING = "ModelManager: " + MESH_FILE + " cannot be opened";
const std::string SOUND_ERROR = "SoundBoard: ";
const std::string NO_AUDIO_DEVICE = SOUND_ERROR + "no audio device could be opened";
// OpenAL Soft's own configuration (named by its ALSOFT_CONF): by default the
// games mix into a file of their folder through the wave backend, as if they
// had a sound card.
const std::string WAVE_CONFIG = "[general]\ndrivers = wave\n[wave]\nfile = capture.wav\n";
const std::string NO_BACKEND_CONFIG = "[general]\ndrivers = nonesuch\n";
const std::string UNWRITABLE_CONFIG = "[general]\ndrivers = wave\n[wave]\nfile = /nonexistent/folder/mix.wav\n";

// How many messages each loader prints in a case: any other count is a fault.
struct MessageCounts {
    int textures, mesh, kernel, sounds = 0;
};

struct BadAssetCase {
    std::string name;
    std::function<void(const fs::path& folder)> breakAssets;
    MessageCounts counts;
    std::vector<std::string> fragments;  // each printed at least once
    std::string audioConfig = WAVE_CONFIG;
};

void PrintTo(const BadAssetCase& broken, std::ostream* out) { *out << broken.name; }

void writeFile(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

void appendToFile(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::app) << content;
}

// Bytes from a fixed seed, so every run breaks the file the same way.
std::string randomBytes(size_t count, unsigned int seed) {
    std::mt19937 generator(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
    return bytes;
}

std::function<void(const fs::path&)> removing(const std::string& relative) {
    return [relative](const fs::path& folder) { fs::remove_all(folder / relative); };
}

std::function<void(const fs::path&)> replacing(const std::string& relative, const std::string& content) {
    return [relative, content](const fs::path& folder) { writeFile(folder / relative, content); };
}

// The slot value as printed, with the space and line end that close it.
std::string textureSlot(int slot) { return TEXTURE_ERROR + std::to_string(slot) + " \n"; }

const std::vector<BadAssetCase> CASES = {
    {"NoTexturesFolder", removing("textures"), {51, 0, 0}, {textureSlot(0), textureSlot(51)}},
    {"PngMissing", removing("textures/GROUND.png"), {1, 0, 0}, {textureSlot(9)}},
    // One sheet in four slots: each load reports its own.
    {"PngTruncated",
     [](const fs::path& folder) {
         const fs::path car = folder / "textures/CAR.png";
         fs::resize_file(car, fs::file_size(car) / 2);
     },
     {4, 0, 0},
     {textureSlot(10), textureSlot(11), textureSlot(12), textureSlot(13)}},
    {"PngEmpty", replacing("textures/MOON.png", ""), {1, 0, 0}, {textureSlot(3)}},
    // The menu then shows as a plain coloured overlay.
    {"PngIsText", replacing("textures/MENU_INITIAL.png", "This is not a picture.\n"), {1, 0, 0}, {textureSlot(0)}},
    // The balloon model's reader says nothing about a file it cannot open; the game core does.
    {"NoModelsFolder", removing("models"), {0, 0, 1},
     {KERNEL_ERROR + KERNEL_FILE + " cannot be opened", MESH_MISSING}},
    {"MeshMissing", removing(MESH_FILE), {0, 0, 0}, {MESH_MISSING}},
    {"MeshOfRandomBytes", replacing(MESH_FILE, randomBytes(4096, 20240607)), {0, 1, 0},
     {MESH_ERROR + ": " + MESH_FILE + " has no vertices"}},
    {"MeshFacesOutOfRange",
     [](const fs::path& folder) { appendToFile(folder / MESH_FILE, "\nf 1 2 99999\nf 0 1 2\n"); },
     {0, 2, 0},
     {MESH_ERROR + ": " + MESH_FILE + ", line ", "vertex 99999 does not exist", "vertex 0 does not exist"}},
    {"KernelMissing", removing(KERNEL_FILE), {0, 0, 1}, {KERNEL_ERROR + KERNEL_FILE + " cannot be opened"}},
    {"KernelEmpty", replacing(KERNEL_FILE, ""), {0, 0, 1}, {KERNEL_ERROR + KERNEL_FILE + " is empty"}},
    {"KernelNotSquare", replacing(KERNEL_FILE, "0,1,0\n0,1,0\n"), {0, 0, 1},
     {KERNEL_ERROR + KERNEL_FILE + " is not square"}},
    {"KernelOneByOne", replacing(KERNEL_FILE, "1\n"), {0, 0, 1}, {KERNEL_ERROR + KERNEL_FILE + " has 1 line"}},
    // A word reads as 0 without a word; an infinity reads as 0 with one.
    {"KernelWithTextAndInfinity", replacing(KERNEL_FILE, "0,0,0\n0,peak,inf\n0,0,0\n"), {0, 0, 1},
     {KERNEL_ERROR + KERNEL_FILE + ", line 2: a value that is not finite reads as 0"}},
    {"NoSoundsFolder", removing("sounds"), {0, 0, 0, 1}, {SOUND_ERROR + "the folder sounds is missing"}},
    // One game for four broken sounds: each says what is wrong with it, the ambience plays what is left of it.
    {"SoundFilesBroken",
     [](const fs::path& folder) {
         fs::remove(folder / "sounds/car_fire.wav");
         writeFile(folder / "sounds/big_blast.wav", "");
         writeFile(folder / "sounds/car_jump.wav", randomBytes(4096, 20240608));
         const fs::path ambience = folder / "sounds/ambience_menu.wav";
         fs::resize_file(ambience, fs::file_size(ambience) / 2);
     },
     {0, 0, 0, 4},
     {SOUND_ERROR + "sounds/car_fire.wav is missing", SOUND_ERROR + "sounds/big_blast.wav cannot be decoded",
      SOUND_ERROR + "sounds/car_jump.wav cannot be decoded", SOUND_ERROR + "sounds/ambience_menu.wav is cut short"}},
    {"NoAudioBackend", [](const fs::path&) {}, {0, 0, 0, 1}, {NO_AUDIO_DEVICE}, NO_BACKEND_CONFIG},
    {"AudioDeviceFailsToOpen", [](const fs::path&) {}, {0, 0, 0, 1}, {NO_AUDIO_DEVICE}, UNWRITABLE_CONFIG},
};

// A copy of the good textures and models, removed with the object.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "zandrel-bad-assets-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return;
        std::error_code failed;
        for (const char* assets : {"textures", "models", "sounds"}) {
            if (!failed) fs::copy(fs::path(ZANDREL_RUN_DIR) / assets, fs::path(pattern) / assets,
                                  fs::copy_options::recursive, failed);
        }
        if (failed) {
            fs::remove_all(pattern, failed);
            return;
        }
        path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path.empty()) fs::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    fs::path path;
};

// An Xvfb screen like the one the tests run under, for one game alone.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        // Everything the child needs is made before fork: other threads may hold locks.
        const std::string fd = std::to_string(fds[1]);
        const char* const args[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24",
                                    "-nolisten", "tcp", "-noreset", nullptr};
        std::vector<char*> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            // The server runs without the sanitizer runtime the tests may preload.
            if (std::strncmp(*entry, "LD_PRELOAD=", 11) != 0) environment.push_back(*entry);
        }
        environment.push_back(nullptr);
        const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
        pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);  // no server outlives a test that dies
            fcntl(fds[1], F_SETFD, 0);         // the one descriptor Xvfb keeps
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
            execvpe(args[0], const_cast<char* const*>(args), environment.data());
            _exit(127);
        }
        close(devNull);
        close(fds[1]);
        name = readDisplayNumber(fds[0]);
        close(fds[0]);
    }
    ~VirtualDisplay() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    std::string name;  // ":N", empty when the server did not start

private:
    // Xvfb writes the number it chose once it is ready.
    static std::string readDisplayNumber(int fd) {
        std::string number;
        const auto deadline = std::chrono::steady_clock::now() + DISPLAY_TIMEOUT;
        pollfd waiting = {fd, POLLIN, 0};
        char c = 0;
        while (std::chrono::steady_clock::now() < deadline && poll(&waiting, 1, 100) >= 0) {
            if (!(waiting.revents & (POLLIN | POLLHUP))) continue;
            if (read(fd, &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        return c == '\n' && !number.empty() ? ":" + number : "";
    }

    pid_t pid = -1;
};

// The game on a screen of its own, driven there with xdotool.
class GameOnItsOwnDisplay {
public:
    GameOnItsOwnDisplay(const fs::path& folder, const std::string& audioConfig)
        : game(ZANDREL_BINARY, folder.string(), {"DISPLAY=" + display.name, "ALSOFT_CONF=" + writeAudioConfig(folder, audioConfig)}) {}

    bool hasDisplay() const { return !display.name.empty(); }

    bool findWindow() {
        const auto deadline = std::chrono::steady_clock::now() + STARTUP_TIMEOUT;
        while (std::chrono::steady_clock::now() < deadline && game.isRunning()) {
            window = runCommand(xdotool("search --onlyvisible --name '^Zandrel$' 2>/dev/null | head -n1"));
            while (!window.empty() && (window.back() == '\n' || window.back() == ' ')) window.pop_back();
            if (!window.empty()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return false;
    }

    void key(const std::string& keyName) { runCommand(xdotool("windowfocus --sync " + window + " key " + keyName)); }

    Screenshot grab() const { return Screenshot::grab(window, display.name.c_str()); }

    // Grabs the window until the picture satisfies the condition, and returns the last one.
    Screenshot grabUntil(const std::function<bool(const Screenshot&)>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + TIMEOUT;
        Screenshot shot = grab();
        while ((shot.empty() || !condition(shot)) && std::chrono::steady_clock::now() < deadline &&
               game.isRunning()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));  // poll; frames come at their own pace
            shot = grab();
        }
        return shot;
    }

    bool waitForMoreBoards(int boards) {
        return game.waitForCount(BOARD_END, game.count(BOARD_END) + boards, TIMEOUT);
    }

    GameProcess& process() { return game; }

private:
    static std::string writeAudioConfig(const fs::path& folder, const std::string& text) {
        const fs::path config = folder / "alsoft.conf";
        writeFile(config, text);
        return config.string();
    }

    std::string xdotool(const std::string& arguments) const {
        return "DISPLAY=" + display.name + " xdotool " + arguments + " 2>/dev/null";
    }

    const VirtualDisplay display;  // outlives the game
    GameProcess game;
    std::string window;
};

// A window that is gone by the time it is grabbed gives an empty screenshot,
// where Xlib would end the whole test.
int ignoreXError(Display*, XErrorEvent*) { return 0; }


int vividPixels(const Screenshot& shot) { return shot.count(endToEnd::WINDOW, vivid); }

std::string shotPath(const std::string& caseName) {
    return endToEnd::shotPath("bad-assets-" + caseName);
}

// Menu, play, menu and out; returns what went wrong, empty when nothing did.
// A failing step leaves a screenshot of the window for people to look at.
std::string playThrough(GameOnItsOwnDisplay& run, const std::string& caseName) {
    if (!run.hasDisplay()) return "no virtual display";
    if (!run.findWindow()) return "no window appeared";
    auto failed = [&](const std::string& what) {
        const bool saved = run.grab().save(shotPath(caseName));
        GameProcess& game = run.process();
        const std::string state = game.isRunning() ? "still running"
                                                   : "ended with status " + std::to_string(game.waitForExit(TIMEOUT));
        return what + "; the game is " + state + " after " + std::to_string(game.count(BOARD_END)) +
               " help boards" + (saved ? "; screenshot " + shotPath(caseName) : "");
    };
    const Screenshot menu = run.grabUntil([](const Screenshot& s) { return vividPixels(s) > MENU_VIVID_PIXELS; });
    if (vividPixels(menu) <= MENU_VIVID_PIXELS) return failed("no menu");
    const std::vector<bool> menuText = menu.mask(vivid);
    auto isMenu = [&](const Screenshot& s) { return Screenshot::overlap(s.mask(vivid), menuText) > 0.5; };

    run.key(typedKeys(INSPECTION_CODE));
    run.key("space");
    const Screenshot play = run.grabUntil([](const Screenshot& s) { return vividPixels(s) < PLAY_VIVID_PIXELS; });
    if (play.empty() || vividPixels(play) >= PLAY_VIVID_PIXELS) return failed("Space did not start a game");

    // A stretch of play with everything the car can make: shots level, up
    // and down into the ground (bullets, fire, bursts, sparks), a jump, a drive.
    for (const char* keys : PLAY_KEYS) {
        run.key(keys);
        if (!run.waitForMoreBoards(BOARDS_PER_PLAY_KEY)) return failed("the game stopped drawing during play");
    }
    if (!run.process().isRunning()) return failed("the game ended during play");
    run.key("Escape");
    if (!isMenu(run.grabUntil(isMenu))) return failed("Escape in play did not lead back to the menu");
    // Escapes sent while the car rolls out are ignored: keep sending until the game ends.
    for (int escapes = 0; escapes < 200 && run.process().isRunning(); ++escapes) {
        run.key("Escape");
        run.waitForMoreBoards(1);
    }
    const int status = run.process().waitForExit(TIMEOUT);
    if (status != 0) return "Escape in the menu ended the game with status " + std::to_string(status);
    return "";
}

struct Outcome {
    std::string problem;  // empty when the game went through every step
    std::string output;   // all the game printed
};

Outcome playCase(const BadAssetCase& broken) {
    const auto start = std::chrono::steady_clock::now();
    Outcome outcome;
    try {
        const ScratchFolder folder;
        if (folder.path.empty()) return {"no scratch folder", ""};
        broken.breakAssets(folder.path);
        GameOnItsOwnDisplay run(folder.path, broken.audioConfig);
        outcome.problem = playThrough(run, broken.name);
        outcome.output = run.process().output();
    } catch (const std::exception& error) {  // the folder could not be made or broken
        outcome.problem = error.what();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    printf("%s: done in %.1f s\n", broken.name.c_str(), seconds);
    fflush(stdout);
    return outcome;
}

// Plays the cases, a few at a time; outcomes by case name.
std::map<std::string, Outcome> playAll(const std::vector<const BadAssetCase*>& cases) {
    std::vector<Outcome> outcomes(cases.size());
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < cases.size(); i = next++) outcomes[i] = playCase(*cases[i]);
    };
    std::vector<std::thread> workers;
    for (size_t w = 0; w < std::min<size_t>(GAMES_AT_ONCE, cases.size()); ++w) workers.emplace_back(worker);
    for (std::thread& t : workers) t.join();
    std::map<std::string, Outcome> byName;
    for (size_t i = 0; i < cases.size(); ++i) byName[cases[i]->name] = outcomes[i];
    return byName;
}

int occurrences(const std::string& text, const std::string& needle) {
    int found = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++found;
    return found;
}

// Every line of the output that holds one of the loaders' messages.
std::string messageLines(const std::string& output) {
    std::istringstream lines(output);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        for (const std::string& start : {TEXTURE_ERROR, MESH_ERROR, KERNEL_ERROR, SOUND_ERROR}) {
            if (line.find(start) != std::string::npos) {
                kept += line + "\n";
                break;
            }
        }
    }
    return kept;
}

class BadAssetsEndToEnd : public ::testing::TestWithParam<BadAssetCase> {
protected:
    // Plays every case that this run selected, all before the first test.
    static void SetUpTestSuite() {
        XInitThreads();  // the games' threads grab their screens at the same time
        XSetErrorHandler(ignoreXError);
        mkdir(SCREENSHOT_DIR, 0755);
        const ::testing::TestSuite* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
        std::vector<const BadAssetCase*> selected;
        for (int i = 0; i < suite->total_test_count(); ++i) {
            const ::testing::TestInfo* test = suite->GetTestInfo(i);
            const std::string name = test->name();
            const std::string caseName = name.substr(name.rfind('/') + 1);
            for (const BadAssetCase& broken : CASES) {
                if (test->should_run() && broken.name == caseName) selected.push_back(&broken);
            }
        }
        outcomes = playAll(selected);
    }

    static void TearDownTestSuite() { outcomes.clear(); }

    static std::map<std::string, Outcome> outcomes;
};

std::map<std::string, Outcome> BadAssetsEndToEnd::outcomes;
}  // namespace

TEST_P(BadAssetsEndToEnd, ReportsTheFaultAndPlaysOn) {
    const BadAssetCase& broken = GetParam();
    const Outcome& outcome = outcomes.at(broken.name);
    const std::string printed = messageLines(outcome.output);
    EXPECT_EQ(outcome.problem, "") << printed;
    EXPECT_EQ(occurrences(outcome.output, TEXTURE_ERROR), broken.counts.textures) << printed;
    EXPECT_EQ(occurrences(outcome.output, MESH_ERROR), broken.counts.mesh) << printed;
    EXPECT_EQ(occurrences(outcome.output, KERNEL_ERROR), broken.counts.kernel) << printed;
    EXPECT_EQ(occurrences(outcome.output, SOUND_ERROR), broken.counts.sounds) << printed;
    for (const std::string& fragment : broken.fragments) {
        EXPECT_GE(occurrences(outcome.output, fragment), 1) << "missing: " << fragment << "\n" << printed;
    }
}

INSTANTIATE_TEST_SUITE_P(BrokenFiles, BadAssetsEndToEnd, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<BadAssetCase>& info) { return info.param.name; });
