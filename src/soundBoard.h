// SoundBoard: the game's sound. Owns the OpenAL device and context, one
// buffer per sound and a fixed pool of sources; the game core asks it to play
// an event at a world x, and sets how far the ambience has crossed from the
// menu's to play's. Without a device, or without a sound's file, it stays
// silent for what is missing and says so once.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <chrono>
#include <cstdint>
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
    bool openDevice();
    void loadSounds(const std::string& folder);
    void startAmbience();
    static void useSharpestResampler(ALuint source);
    void applyAmbienceGains();
    void startVoice(const Voice& voice, float pitch, float gain);
    float nextPitch();
    double secondsNow() const;
};
