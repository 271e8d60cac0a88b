// The game's "default audio device" made OpenAL Soft's loopback device
// (ALC_SOFT_loopback), which mixes only when asked: a test renders the real
// library's mix of the real sound board, stereo float at 44.1 kHz, on its own
// clock. A program gets it by linking the loopbackAudio object library, whose
// link options wrap alcOpenDevice, alcCreateContext and alcGetIntegerv: every
// device the game opens is a loopback one, its context is made with the
// game's own attributes plus the loopback's format.
//
// It also stands in for a device that goes away: the device named unplugged
// says it is no longer connected (ALC_EXT_disconnect's ALC_CONNECTED), the
// next refusedOpens opens find no device, and while opens are held an open
// waits, on the thread that asked, until they are let go (a device slow to
// open). Left alone, none of these happens.
#pragma once

#include <AL/alc.h>

#include <atomic>
#include <cmath>
#include <vector>

namespace loopbackAudio {

const int RATE_HZ = 44100;
const int CHANNELS = 2;

// Interleaved stereo.
using Frames = std::vector<float>;

extern std::atomic<ALCdevice*> unplugged;  // answers ALC_CONNECTED with false
extern std::atomic<int> refusedOpens;      // this many opens more find no device
extern std::atomic<int> opensAsked;        // opens asked for, refused or not
extern std::atomic<int> connectionLooks;   // times ALC_CONNECTED was asked

// An open held longer than this goes on by itself and is counted: a program
// that waited for it on the thread that holds it would otherwise hang.
const int MOST_HELD_SECONDS = 20;
void holdOpens();
void letOpensGo();
// Waits until an open waits at the gate held (at most MOST_HELD_SECONDS); false if none came.
bool awaitAHeldOpen();
extern std::atomic<int> opensHeldTooLong;

// Mixes the next count frames of the device onto the end of frames.
void render(ALCdevice* device, Frames& frames, size_t count);

// Levels of a stretch of the mix: RMS over both channels in 50 ms windows,
// one every 10 ms, in dB relative to full scale.
struct Levels {
    double loudestDb = -INFINITY;
    double medianDb = -INFINITY;
};
Levels windowLevels(const Frames& frames);

}  // namespace loopbackAudio
