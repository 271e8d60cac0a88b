// The real game's sound, heard through OpenAL Soft's wave backend: its own
// configuration file (named by OpenAL's ALSOFT_CONF) sends the mix into a WAV
// file instead of a device. One game: the menu, a shot with the car on the
// left, then a shot into the ground with the car at the right edge.
#include <gtest/gtest.h>

#include <sndfile.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <thread>
#include <vector>

#include "gameOnScreen.h"
#include "gameProcess.h"
#include "screenshot.h"
#include "soundBoard.h"

namespace {
using endToEnd::BOARD_END;
using endToEnd::STARTUP_TIMEOUT;
using endToEnd::TIMEOUT;
const std::string CAPTURE = std::string(SCREENSHOT_DIR) + "/sound-capture.wav";
const std::string CONFIG = std::string(SCREENSHOT_DIR) + "/sound-capture.conf";
const int RATE_HZ = 44100;
const int CHANNELS = 2;
const double BYTES_PER_SECOND = RATE_HZ * CHANNELS * sizeof(float);
const long WAVE_HEADER_BYTES = 68;  // what the wave backend writes before the samples
const double MENU_SECONDS = 1.5;     // of ambience heard before the game starts
const double AFTER_SHOT_SECONDS = 1.5;
const double SHOT_LATENCY_SECONDS = 0.2;
const double BEFORE_SHOT_SECONDS = 0.5;  // the stretch a shot must rise above
const double BLOCK_SECONDS = 0.01;
// The stretch where the right-edge shot and its blast are judged: long enough
// for their body, short enough that the centred ambience and other events of
// the second do not outweigh them.
const double PAN_BLOCK_SECONDS = 0.05;
const int DRIVES_TO_RIGHT_EDGE = 44;     // half a unit each, from x = 0 to the right end at 19
const Area TITLE = {200, 80, 1080, 200};

void writeConfig() {
    std::ofstream(CONFIG) << "[general]\ndrivers = wave\nfrequency = " << RATE_HZ
                          << "\nchannels = stereo\nsample-type = float32\n[wave]\nfile = " << CAPTURE << "\n";
}

double capturedSeconds() {
    struct stat info = {};
    if (stat(CAPTURE.c_str(), &info) != 0 || info.st_size < WAVE_HEADER_BYTES) return 0;
    return static_cast<double>(info.st_size - WAVE_HEADER_BYTES) / BYTES_PER_SECOND;
}

// Waits until the capture has grown to the given length; false on timeout.
bool waitForCapture(GameProcess& game, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + TIMEOUT;
    while (capturedSeconds() < seconds && std::chrono::steady_clock::now() < deadline && game.isRunning()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // poll; the mix comes at its own pace
    }
    return capturedSeconds() >= seconds;
}

struct Capture {
    std::vector<float> left, right;

    double rms(const std::vector<float>& channel, double from, double to) const {
        const size_t a = std::min(channel.size(), static_cast<size_t>(std::max(0.0, from) * RATE_HZ));
        const size_t b = std::min(channel.size(), static_cast<size_t>(std::max(0.0, to) * RATE_HZ));
        double sum = 0;
        for (size_t i = a; i < b; ++i) sum += static_cast<double>(channel[i]) * channel[i];
        return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0;
    }
    double both(double from, double to) const { return std::max(rms(left, from, to), rms(right, from, to)); }
    // The loudest 10 ms block of the stretch.
    double loudestBlock(double from, double to) const {
        double loudest = 0;
        for (double t = from; t + BLOCK_SECONDS <= to; t += BLOCK_SECONDS) loudest = std::max(loudest, both(t, t + BLOCK_SECONDS));
        return loudest;
    }
    // Start of the loudest block of one channel within the stretch.
    double loudestStart(const std::vector<float>& channel, double from, double to, double block) const {
        double loudest = -1;
        double start = from;
        for (double t = from; t + block <= to; t += BLOCK_SECONDS) {
            const double level = rms(channel, t, t + block);
            if (level > loudest) {
                loudest = level;
                start = t;
            }
        }
        return start;
    }
    // Start of the first 10 ms block from `from` on that is louder than `level`; -1 if none.
    double firstLouder(double from, double to, double level) const {
        for (double t = from; t + BLOCK_SECONDS <= to; t += BLOCK_SECONDS) {
            if (both(t, t + BLOCK_SECONDS) > level) return t;
        }
        return -1;
    }
};

Capture readCapture() {
    Capture capture;
    SF_INFO info = {};
    SNDFILE* file = sf_open(CAPTURE.c_str(), SFM_READ, &info);
    if (file == nullptr || info.channels != CHANNELS) return capture;
    std::vector<float> frames(static_cast<size_t>(info.frames) * CHANNELS);
    const sf_count_t read = sf_readf_float(file, frames.data(), info.frames);
    sf_close(file);
    for (sf_count_t i = 0; i < read; ++i) {
        capture.left.push_back(frames[static_cast<size_t>(i) * 2]);
        capture.right.push_back(frames[static_cast<size_t>(i) * 2 + 1]);
    }
    return capture;
}

double decibels(double rms) { return 20 * std::log10(std::max(rms, 1e-9)); }
}  // namespace

TEST(SoundEndToEnd, AmbienceUnderTheMenuShotsOnTimeAndBlastsPanned) {
    mkdir(SCREENSHOT_DIR, 0755);
    std::remove(CAPTURE.c_str());
    writeConfig();
    GameProcess game(ZANDREL_BINARY, ZANDREL_RUN_DIR, {"ALSOFT_CONF=" + CONFIG});
    const std::string window = game.findWindow(STARTUP_TIMEOUT);
    ASSERT_FALSE(window.empty()) << game.output();
    ASSERT_TRUE(waitForCapture(game, MENU_SECONDS)) << game.output();
    const double menuEnds = capturedSeconds();

    game.key(window, typedKeys(INSPECTION_CODE));  // rabbits cannot end the run
    game.key(window, "space");
    // Play has begun once the menu's title stops changing colour.
    const auto deadline = std::chrono::steady_clock::now() + TIMEOUT;
    while (std::chrono::steady_clock::now() < deadline) {
        const Screenshot before = Screenshot::grab(window);
        game.waitForCount(BOARD_END, game.count(BOARD_END) + 2, TIMEOUT);
        if (before.countChanged(Screenshot::grab(window), TITLE, 12) < 50) break;
    }

    const double leftShot = capturedSeconds();
    game.key(window, "space");
    ASSERT_TRUE(waitForCapture(game, leftShot + AFTER_SHOT_SECONDS)) << game.output();

    // To the right edge, the canon turned down: the shot bursts on the ground there.
    std::string keys;
    for (int i = 0; i < DRIVES_TO_RIGHT_EDGE; ++i) keys += "d ";
    game.key(window, keys + "l");
    game.waitForCount(BOARD_END, game.count(BOARD_END) + 2, TIMEOUT);
    const double rightShot = capturedSeconds();
    game.key(window, "space");
    ASSERT_TRUE(waitForCapture(game, rightShot + AFTER_SHOT_SECONDS)) << game.output();

    for (int escapes = 0; escapes < 200 && game.isRunning(); ++escapes) {
        game.key(window, "Escape");
        game.waitForCount(BOARD_END, game.count(BOARD_END) + 1, TIMEOUT);
    }
    ASSERT_EQ(game.waitForExit(TIMEOUT), 0) << game.output();

    const Capture capture = readCapture();
    ASSERT_GT(capture.left.size(), static_cast<size_t>((rightShot + AFTER_SHOT_SECONDS) * RATE_HZ)) << CAPTURE;
    const double ambience = capture.both(0.5, menuEnds);
    const double quiet = capture.loudestBlock(leftShot - BEFORE_SHOT_SECONDS, leftShot);
    const double onset = capture.firstLouder(leftShot, leftShot + 1.0, 4 * quiet);
    const double loudRight = capture.loudestStart(capture.right, rightShot, rightShot + 1.0, PAN_BLOCK_SECONDS);
    const double rightBlastLeft = capture.rms(capture.left, loudRight, loudRight + PAN_BLOCK_SECONDS);
    const double rightBlastRight = capture.rms(capture.right, loudRight, loudRight + PAN_BLOCK_SECONDS);
    std::printf("menu ambience %.1f dBFS; before the shot %.1f dBFS; shot heard %.3f s after the key; "
                "shot at the right edge, loudest %.0f ms: left %.1f dBFS, right %.1f dBFS\n",
                decibels(ambience), decibels(quiet), onset - leftShot, PAN_BLOCK_SECONDS * 1000, decibels(rightBlastLeft),
                decibels(rightBlastRight));
    EXPECT_GT(decibels(ambience), -60) << "no ambience under the menu";
    EXPECT_LT(decibels(ambience), -20) << "the ambience is not quiet";
    ASSERT_GE(onset, 0) << "no shot heard above the " << decibels(quiet) << " dBFS before it";
    EXPECT_LE(onset - leftShot, SHOT_LATENCY_SECONDS);
    EXPECT_GT(rightBlastRight, 2 * rightBlastLeft) << "the blast at the right edge is not heard on the right";
    float peak = 0;
    for (const auto* channel : {&capture.left, &capture.right}) {
        for (const float s : *channel) peak = std::max(peak, std::fabs(s));
    }
    EXPECT_LT(peak, 1.0f);
}

// The player's volume on the real game, judged on the menu's ambience, which
// loops: the same stretch of the loop, a loop apart, compares the same sound
// at two volumes. Three steps down leave 70 %; m silences the mix, and m
// again brings it back at the level it had.
TEST(SoundEndToEnd, VolumeStepsAndMuteScaleTheMix) {
    mkdir(SCREENSHOT_DIR, 0755);
    std::remove(CAPTURE.c_str());
    writeConfig();
    const DecodedSound loop = SoundBoard::decode(std::string(ZANDREL_RUN_DIR) + "/sounds/ambience_menu.wav");
    ASSERT_GT(loop.rateHz, 0) << loop.problem;
    const double loopSeconds = static_cast<double>(loop.samples.size()) / loop.rateHz;
    const double stretch = 2.0;  // seconds compared
    const double settle = 0.5;   // from a key to the stretch after it

    GameProcess game(ZANDREL_BINARY, ZANDREL_RUN_DIR, {"ALSOFT_CONF=" + CONFIG});
    const std::string window = game.findWindow(STARTUP_TIMEOUT);
    ASSERT_FALSE(window.empty()) << game.output();
    ASSERT_TRUE(waitForCapture(game, 1.0 + stretch)) << game.output();
    const double fullFrom = capturedSeconds() - stretch;  // at full volume, still in the menu
    game.key(window, "minus minus minus");
    const double lowerFrom = fullFrom + loopSeconds;
    ASSERT_TRUE(waitForCapture(game, lowerFrom + stretch)) << game.output();
    game.key(window, "m");
    const double mutedFrom = capturedSeconds() + settle;
    ASSERT_TRUE(waitForCapture(game, mutedFrom + stretch)) << game.output();
    game.key(window, "m");
    const double backFrom = capturedSeconds() + settle;
    ASSERT_TRUE(waitForCapture(game, backFrom + stretch)) << game.output();
    game.key(window, "Escape");
    ASSERT_EQ(game.waitForExit(TIMEOUT), 0) << game.output();

    const Capture capture = readCapture();
    ASSERT_GT(capture.left.size(), static_cast<size_t>((backFrom + stretch) * RATE_HZ)) << CAPTURE;
    const double full = capture.both(fullFrom, fullFrom + stretch);
    const double lower = capture.both(lowerFrom, lowerFrom + stretch);
    const double muted = capture.both(mutedFrom, mutedFrom + stretch);
    const double back = capture.both(backFrom, backFrom + stretch);
    const double backALoopBefore = capture.both(backFrom - loopSeconds, backFrom - loopSeconds + stretch);
    std::printf("the menu's ambience: %.1f dBFS at full volume, %.1f dBFS three steps down (%.0f %%), "
                "muted %.1f dBFS, unmuted %.1f dBFS\n",
                decibels(full), decibels(lower), 100 * lower / full, decibels(muted), decibels(back));
    ASSERT_GT(decibels(full), -60) << "no ambience to judge by";
    EXPECT_NEAR(lower / full, 0.7, 0.03);
    EXPECT_LT(decibels(muted), -90) << "muted, the mix still sounds";
    EXPECT_NEAR(back / backALoopBefore, 1.0, 0.03) << "unmuted, it came back at another level";
}
