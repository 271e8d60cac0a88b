// SoundBoard: the game's sound. Owns the OpenAL device and context, one
// buffer per sound and a fixed pool of sources; the game core asks it to play
// an event at a world x, and sets how far the ambience has crossed from the
// menu's to play's. Without a device, or without a sound's file, it stays
// silent for what is missing and says so once. A device lost while playing
// (unplugged, its sound server restarted) is noticed a few times a second;
// the board plays on silently, tries the default device again now and then,
// and on one builds itself anew there, as the game stands.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <string>
#include <vector>

#include "soundFile.h"

// In the order of the sounds in assetTable.h.
enum SoundEvent {
    SOUND_CAR_FIRES,
    SOUND_BALLOON_FIRES,
    SOUND_BULLETS_CANCEL,
    SOUND_SMALL_BLAST,   // a rabbit hit, a shot bursting on the ground
    SOUND_BALLOON_HIT,   // hit, but flies on
    SOUND_BIG_BLAST,     // a balloon downed
    SOUND_CAR_HIT,
    SOUND_CAR_JUMPS,
    SOUND_GAME_STARTS,
    SOUND_CAR_DIES,
    SOUND_BACK_TO_MENU,
    SOUND_AMBIENCE_MENU,
    SOUND_AMBIENCE_PLAY,
    SOUND_COUNT
};

class SoundBoard {
public:
    static constexpr int EFFECT_VOICES = 16;
    struct Voice {
        ALuint source = 0;
        int event = -1;            // the sound it plays or last played
        float pan = 0.0f;          // -1 full left .. 1 full right
        double endsAtSeconds = 0;  // on the board's clock
        uint64_t order = 0;        // which play this was, counting from 1
    };
    // A device made ready for the board: its context, the board's sources and
    // a buffer for every sound that could be read. Made apart from the board,
    // so that a device found again is readied on a worker while the game plays.
    struct Rig {
        ALCdevice* device = nullptr;
        ALCcontext* context = nullptr;
        ALuint sources[EFFECT_VOICES + 2] = {};  // the effects' voices, then the menu's and play's ambience
        ALuint buffers[SOUND_COUNT] = {};
        double lengthsSeconds[SOUND_COUNT] = {};
        bool tellsLoss = false;                  // the device says when it is lost (ALC_EXT_disconnect)
        std::vector<std::string> problems;       // what went wrong, to be said at the start
    };
    static const double LOOK_SECONDS;   // how often the device is asked whether it is still there
    static const double RETRY_SECONDS;  // how often, once it is lost, the default device is tried again

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    ALuint buffers[SOUND_COUNT] = {};  // 0 where the sound is missing
    double lengthsSeconds[SOUND_COUNT] = {};
    Voice voices[EFFECT_VOICES];
    ALuint ambience[2] = {};           // menu, play
    float playShare = -1.0f;           // the ambience crossfade last set
    uint64_t plays = 0;
    uint32_t pitchState = 0x2545F491u; // its own generator: the game's random sequence is left alone
    double effectsPausedAt = -1.0;     // on the board's clock; -1 while the effects play
    float masterGain = 1.0f;           // the player's volume, over everything
    std::chrono::steady_clock::time_point createdAt = std::chrono::steady_clock::now();
    std::string soundFolder;           // where the sounds were read from; read again for a new device
    bool tellsLoss = false;            // the device can be asked whether it is still there
    // The device was lost: the board plays on silently on it (the volume is
    // still kept) until another opens.
    bool lost = false;
    double sinceLookSeconds = 0;       // game time since the device was last looked at
    double untilRetrySeconds = 0;      // while lost: game time until the default device is tried again
    std::future<Rig> reopening;        // a device being readied on a worker

    // Silent until open.
    SoundBoard() = default;
    ~SoundBoard();
    SoundBoard(const SoundBoard&) = delete;
    SoundBoard& operator=(const SoundBoard&) = delete;

    // Opens the default device and loads folder/NAME.wav for every sound.
    void open(const std::string& folder);
    // Stops everything and lets the device go; safe to call more than once.
    void close();

    void play(SoundEvent event, float worldX);
    void playAt(SoundEvent event, float worldX, double nowSeconds);
    // 0: the menu's ambience alone, 1: play's alone, between: both, crossfaded.
    void setPlayShare(float share);
    // A paused game: the effects sounding hold where they are, and the
    // ambience goes on quieter; resuming plays the effects on from there.
    void pauseEffects();
    void resumeEffects();
    bool effectsPaused() const { return effectsPausedAt >= 0; }
    // The player's volume: 0 silent .. 1 as mixed.
    void setMasterGain(float gain);
    // Called with every step's length: every LOOK_SECONDS it asks the device
    // whether it is still there; once it is lost, every RETRY_SECONDS it
    // readies the default device on a worker and, at a later look, takes it.
    // Says one line on losing the device and one on having one again.
    void watchDevice(double stepSeconds);

    // The voice a new effect takes: a silent one, else the oldest playing.
    int pickVoice(double nowSeconds) const;
    int playingVoices(double nowSeconds) const;
    // Left edge of the view full left, right edge full right.
    static float panForX(float worldX);
    // Each effect's gain when count of them sound together: full alone,
    // shared in a crowd, so that even identical blasts started together sum
    // below full scale.
    static float crowdGain(int count);
    static DecodedSound decode(const std::string& path);
    static std::string fileName(SoundEvent event);  // its file in the asset table

private:
    // Opens the default device and readies it (on any thread: it touches no board).
    static Rig readyDefaultDevice(const std::string& folder);
    static void release(Rig& rig);
    static bool readyContext(Rig& rig);
    static void loadSounds(Rig& rig, const std::string& folder);
    static void setUpSources(Rig& rig);
    static void useSharpestResampler(ALuint source);
    // Plays on the rig's device from now on: the ambience as the game stands,
    // at the player's volume, the effects still held if they were.
    void adopt(const Rig& rig);
    bool deviceConnected() const;
    void lookForDevice(double lookedSeconds);
    void takeReopened();
    void applyAmbienceGains();
    void startVoice(const Voice& voice, float pitch, float gain);
    float nextPitch();
    double secondsNow() const;
};
