// The balance of the mix, as the player hears it: every effect's loudest
// 50 ms at least 15 dB above the night's median 50 ms and 10 dB above its
// loudest; busy play between -23 and -17 LUFS; no sample within 1 dB of full
// scale.
//
// How it is measured: the game's own SoundBoard, with the generated sounds
// of the build tree, plays into OpenAL Soft's loopback device
// (ALC_SOFT_loopback), which mixes only when asked: the test renders the
// real library's mix (gains, crowd gain, panning, pitch, limiter) sample by
// sample, stereo float at 44.1 kHz, on its own clock, so every run gives
// the same figures and takes no longer than the mixing does. The board opens
// "the default device" as in the game; this program links the loopbackAudio
// helpers (tests/support/loopbackAudio.h), so that the device it gets is a
// loopback one, and its context is made with the board's own attributes plus
// the loopback's format.
//
// Three renders: each effect alone at the centre of the view (the ambience
// stopped); each ambience alone over its whole 12 s loop (the menu's, and
// play's after the game's 2 s crossfade); and 24 s of busy play over play's
// ambience, a fixed script of shots every 0.3 s, blasts, hits, balloon fire,
// jumps and cancelled bullets (times and places drawn from a seeded
// generator). Levels are RMS over both channels in 50 ms windows, one every
// 10 ms, in dB relative to full scale; the loudness of busy play is EBU R128
// integrated loudness (libebur128, gated, K-weighted), in LUFS; the peak is
// the largest sample of either channel.
#include <gtest/gtest.h>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <ebur128.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "loopbackAudio.h"
#include "soundBoard.h"

using loopbackAudio::CHANNELS;
using loopbackAudio::Frames;
using loopbackAudio::Levels;
using loopbackAudio::RATE_HZ;
using loopbackAudio::windowLevels;

namespace {
const float CENTRE_X = 10.0f;            // the middle of the view: pan 0
const double STEP_SECONDS = 1.0 / 60;     // the game's step
const double CROSSFADE_SECONDS = 2.0;     // a game start: the menu's night gives way to play's
const double LOOP_SECONDS = 12.0;         // the ambiences' loops
const double BUSY_SECONDS = 24.0;
const double AFTER_EFFECT_SECONDS = 0.1;  // past an effect's end, for its pitch spread
const unsigned BUSY_SEED = 23;

// What must hold.
const double LEAST_OVER_MEDIAN_DB = 15.0;
const double LEAST_OVER_LOUDEST_DB = 10.0;
const double QUIETEST_BUSY_LUFS = -23.0;
const double LOUDEST_BUSY_LUFS = -17.0;
// Below full scale with a decibel to spare: the mix itself stays there, not
// the output limiter, which would hold its loudest samples at full scale.
const double MOST_PEAK_DBFS = -1.0;

// How often each effect sounds in busy play, and where: a shot from the car,
// low on the left half, the rest anywhere across the view.
const struct {
    SoundEvent event;
    double everySeconds;
    float fromX, toX;
} BUSY_PLAY[] = {
    {SOUND_CAR_FIRES, 0.3, 0.0f, 10.0f},     {SOUND_SMALL_BLAST, 0.9, 0.0f, 20.0f},
    {SOUND_BALLOON_FIRES, 1.3, 2.0f, 20.0f}, {SOUND_BULLETS_CANCEL, 2.6, 2.0f, 20.0f},
    {SOUND_CAR_JUMPS, 2.9, 0.0f, 10.0f},     {SOUND_BALLOON_HIT, 3.1, 2.0f, 20.0f},
    {SOUND_CAR_HIT, 3.7, 0.0f, 10.0f},       {SOUND_BIG_BLAST, 4.5, 2.0f, 20.0f},
};

// The game's board on a loopback device, rendered on demand.
class Mix {
public:
    Mix() {
        board.open(std::string(ASSET_ROOT) + "/sounds");
    }
    bool ready() const { return board.context != nullptr; }

    // Mixes on up to the given time, keeping the frames.
    void renderUntil(double seconds) {
        const size_t target = static_cast<size_t>(std::llround(seconds * RATE_HZ));
        if (target <= framesDone) return;
        loopbackAudio::render(board.device, kept, target - framesDone);
        framesDone = target;
    }
    double now() const { return static_cast<double>(framesDone) / RATE_HZ; }
    // What was rendered since the last take.
    Frames take() {
        Frames out;
        out.swap(kept);
        return out;
    }

    // A game start: the game crosses the ambience over in steps of its frames.
    void crossToPlay() {
        const double from = now();
        for (double t = 0; t < CROSSFADE_SECONDS; t += STEP_SECONDS) {
            board.setPlayShare(static_cast<float>(std::min(1.0, t / CROSSFADE_SECONDS)));
            renderUntil(from + t + STEP_SECONDS);
        }
        board.setPlayShare(1.0f);
    }
    void stopAmbience() { alSourceStopv(2, board.ambience); }

    SoundBoard board;

private:
    size_t framesDone = 0;
    Frames kept;
};

double integratedLufs(const Frames& frames) {
    ebur128_state* meter = ebur128_init(CHANNELS, RATE_HZ, EBUR128_MODE_I);
    ebur128_add_frames_float(meter, frames.data(), frames.size() / CHANNELS);
    double lufs = -HUGE_VAL;
    ebur128_loudness_global(meter, &lufs);
    ebur128_destroy(&meter);
    return lufs;
}

float peakOf(const Frames& frames) {
    float peak = 0;
    for (const float s : frames) peak = std::max(peak, std::fabs(s));
    return peak;
}

double peakDb(float peak) { return 20.0 * std::log10(std::max(peak, 1e-10f)); }

std::string nameOf(int event) {
    const std::string file = SoundBoard::fileName(static_cast<SoundEvent>(event));
    return file.substr(0, file.size() - 4);
}

struct Cue {
    double seconds;
    SoundEvent event;
    float x;
};

// The busy stretch's script: each effect at its pace, each time shifted by up
// to a fifth of its interval, at a place across its range.
std::vector<Cue> busyScript() {
    std::mt19937 generator(BUSY_SEED);  // its raw numbers are the same on every platform
    auto unit = [&] { return static_cast<double>(generator()) / 4294967296.0; };
    std::vector<Cue> cues;
    for (const auto& kind : BUSY_PLAY) {
        for (double t = unit() * kind.everySeconds; t < BUSY_SECONDS; t += kind.everySeconds) {
            const double at = std::clamp(t + (unit() - 0.5) * 0.4 * kind.everySeconds, 0.0, BUSY_SECONDS);
            cues.push_back({at, kind.event, kind.fromX + static_cast<float>(unit()) * (kind.toX - kind.fromX)});
        }
    }
    std::sort(cues.begin(), cues.end(), [](const Cue& a, const Cue& b) { return a.seconds < b.seconds; });
    return cues;
}

// The night under the menu and under play, each over its whole loop.
struct Night {
    Levels menu, play;
    double menuLufs = 0, playLufs = 0;
    float peak = 0;
};

Night renderNight() {
    Night night;
    Mix mix;
    if (!mix.ready()) return night;
    mix.renderUntil(LOOP_SECONDS);
    Frames menu = mix.take();
    mix.crossToPlay();
    mix.take();
    mix.renderUntil(mix.now() + LOOP_SECONDS);
    Frames play = mix.take();
    night.menu = windowLevels(menu);
    night.play = windowLevels(play);
    night.menuLufs = integratedLufs(menu);
    night.playLufs = integratedLufs(play);
    night.peak = std::max(peakOf(menu), peakOf(play));
    return night;
}
}  // namespace

// Each effect alone, at the centre, its loudest 50 ms against the night's
// middle (its median 50 ms) and its loudest moments, under the menu and
// under play.
TEST(SoundMix, EveryEffectStandsOutOfTheNight) {
    const Night night = renderNight();
    Mix mix;
    ASSERT_TRUE(mix.ready()) << "no loopback device or no sounds";
    mix.stopAmbience();
    std::printf("night: menu median %.1f dBFS, loudest %.1f dBFS, %.1f LUFS; play median %.1f dBFS, loudest %.1f dBFS, %.1f LUFS\n",
                night.menu.medianDb, night.menu.loudestDb, night.menuLufs, night.play.medianDb, night.play.loudestDb,
                night.playLufs);
    std::printf("%-16s %9s %23s %23s\n", "effect", "loudest", "over menu median/loudest", "over play median/loudest");
    float peak = night.peak;
    double loudestOf[SOUND_AMBIENCE_MENU] = {};
    for (int e = 0; e < SOUND_AMBIENCE_MENU; ++e) {
        const SoundEvent event = static_cast<SoundEvent>(e);
        mix.take();
        mix.board.playAt(event, CENTRE_X, mix.now());
        mix.renderUntil(mix.now() + mix.board.lengthsSeconds[event] * 1.1 + AFTER_EFFECT_SECONDS);
        const Frames alone = mix.take();
        loudestOf[e] = windowLevels(alone).loudestDb;
        peak = std::max(peak, peakOf(alone));
        std::printf("%-16s %5.1f dBFS %10.1f dB %8.1f dB %10.1f dB %8.1f dB\n", nameOf(e).c_str(), loudestOf[e],
                    loudestOf[e] - night.menu.medianDb, loudestOf[e] - night.menu.loudestDb,
                    loudestOf[e] - night.play.medianDb, loudestOf[e] - night.play.loudestDb);
    }
    std::printf("peak of the effects alone and the night: %.3f (%.1f dBFS)\n", peak, peakDb(peak));
    const double median = std::max(night.menu.medianDb, night.play.medianDb);
    const double loudest = std::max(night.menu.loudestDb, night.play.loudestDb);
    for (int e = 0; e < SOUND_AMBIENCE_MENU; ++e) {
        EXPECT_GE(loudestOf[e] - median, LEAST_OVER_MEDIAN_DB) << nameOf(e);
        EXPECT_GE(loudestOf[e] - loudest, LEAST_OVER_LOUDEST_DB) << nameOf(e);
    }
    EXPECT_LE(peakDb(peak), MOST_PEAK_DBFS);
}

// 24 s of busy play over play's night: loud enough, not too loud, well below
// full scale.
TEST(SoundMix, BusyPlayIsAsLoudAsItShouldBeAndBelowFullScale) {
    Mix mix;
    ASSERT_TRUE(mix.ready()) << "no loopback device or no sounds";
    mix.board.playAt(SOUND_GAME_STARTS, CENTRE_X, mix.now());
    mix.crossToPlay();
    mix.take();
    const double start = mix.now();
    const std::vector<Cue> cues = busyScript();
    for (const Cue& cue : cues) {
        mix.renderUntil(start + cue.seconds);
        mix.board.playAt(cue.event, cue.x, mix.now());
    }
    mix.renderUntil(start + BUSY_SECONDS);
    const Frames busy = mix.take();
    const double lufs = integratedLufs(busy);
    const Levels levels = windowLevels(busy);
    const float peak = peakOf(busy);
    std::printf("busy play: %zu effects in %.0f s; %.1f LUFS integrated; 50 ms windows median %.1f dBFS, loudest "
                "%.1f dBFS; peak %.3f (%.1f dBFS)\n",
                cues.size(), BUSY_SECONDS, lufs, levels.medianDb, levels.loudestDb, peak, peakDb(peak));
    EXPECT_GE(lufs, QUIETEST_BUSY_LUFS);
    EXPECT_LE(lufs, LOUDEST_BUSY_LUFS);
    EXPECT_LE(peakDb(peak), MOST_PEAK_DBFS);
}

// Paused, an effect holds where it is while the mix goes on, and the night
// goes on quieter; resumed, the effect plays on from there and ends as much
// later as the pause lasted. The volume is the listener's gain, over everything.
TEST(SoundMix, APauseHoldsTheEffectsAndQuietensTheNight) {
    Mix mix;
    ASSERT_TRUE(mix.ready()) << "no loopback device or no sounds";
    SoundBoard& board = mix.board;
    auto gainOf = [](ALuint source) {
        ALfloat gain = -1.0f;
        alGetSourcef(source, AL_GAIN, &gain);
        return gain;
    };
    auto stateOf = [](ALuint source) {
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state;
    };
    auto offsetOf = [](ALuint source) {
        ALint offset = -1;
        alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
        return offset;
    };
    const float nightGain = gainOf(board.ambience[0]);
    board.play(SOUND_CAR_DIES, CENTRE_X);  // the longest effect
    const SoundBoard::Voice* sounding = nullptr;
    for (const SoundBoard::Voice& v : board.voices) {
        if (v.order == board.plays) sounding = &v;
    }
    ASSERT_NE(sounding, nullptr);
    mix.renderUntil(mix.now() + 0.2);
    const double endsAt = sounding->endsAtSeconds;

    board.pauseEffects();
    const ALint heldAt = offsetOf(sounding->source);
    mix.renderUntil(mix.now() + 1.0);
    EXPECT_TRUE(board.effectsPaused());
    EXPECT_EQ(stateOf(sounding->source), AL_PAUSED);
    EXPECT_GT(heldAt, 0);
    EXPECT_EQ(offsetOf(sounding->source), heldAt) << "a paused effect went on";
    EXPECT_NEAR(gainOf(board.ambience[0]), nightGain / 2, 1e-4f);
    EXPECT_EQ(stateOf(board.ambience[0]), AL_PLAYING);

    board.createdAt -= std::chrono::seconds(5);  // the board's clock: five seconds pass
    board.resumeEffects();
    mix.renderUntil(mix.now() + 0.2);
    EXPECT_FALSE(board.effectsPaused());
    EXPECT_EQ(stateOf(sounding->source), AL_PLAYING);
    EXPECT_GT(offsetOf(sounding->source), heldAt);
    EXPECT_NEAR(sounding->endsAtSeconds, endsAt + 5.0, 0.5);
    EXPECT_NEAR(gainOf(board.ambience[0]), nightGain, 1e-4f);

    board.setMasterGain(0.3f);
    ALfloat listener = -1.0f;
    alGetListenerf(AL_GAIN, &listener);
    EXPECT_NEAR(listener, 0.3f, 1e-5f);
}
