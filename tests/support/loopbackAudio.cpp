/*
 * Puts an OpenAL loopback device in place of the sound device and measures what it renders.
 * Through the linker's --wrap, calls to the wrapped functions land in the __wrap_ versions at the
 * end, while the __real_ names reach the library. An open is counted, may be held at a gate, and
 * is then refused or given a loopback. Tests steer this with the atomics and the gate, pull sound
 * with render and turn it into decibels with windowLevels.
 */
#include "loopbackAudio.h"

#include <AL/alext.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>

namespace loopbackAudio {

std::atomic<ALCdevice*> unplugged{nullptr};
std::atomic<int> refusedOpens{0};
std::atomic<int> opensAsked{0};
std::atomic<int> connectionLooks{0};
std::atomic<int> opensHeldTooLong{0};

namespace {
const double WINDOW_SECONDS = 0.05;
const double HOP_SECONDS = 0.01;

// The floor keeps silence away from the logarithm of zero: it reads as -200 dB.
double toDb(double meanSquare) { return 10.0 * std::log10(std::max(meanSquare, 1e-20)); }

ALCdevice* openLoopback() {
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    return open != nullptr ? open(nullptr) : nullptr;
}

std::mutex gateLock;
std::condition_variable gateOpened;
bool opensHeld = false;
int opensWaiting = 0;  // held at the gate now

void waitAtTheGate() {
    std::unique_lock<std::mutex> lock(gateLock);
    if (!opensHeld) return;
    ++opensWaiting;
    // One condition variable serves both sides: this wakes awaitAHeldOpen, and letOpensGo wakes
    // the opens held here. Each waiter checks its own condition, so a wake-up meant for the other
    // does no harm.
    gateOpened.notify_all();
    const bool letGo = gateOpened.wait_for(lock, std::chrono::seconds(MOST_HELD_SECONDS), [] { return !opensHeld; });
    --opensWaiting;
    if (!letGo) ++opensHeldTooLong;
}

// An open is refused while there are refusals left; each takes one.
bool refuseAnOpen() {
    int left = refusedOpens.load();
    // A failed exchange reloads left, so the loop tries again with the fresh count and never goes
    // below zero. On success left keeps the old value: with 2 refusals it stores 1 and returns
    // true.
    while (left > 0 && !refusedOpens.compare_exchange_weak(left, left - 1)) {
    }
    return left > 0;
}
}  // namespace

void holdOpens() {
    const std::lock_guard<std::mutex> lock(gateLock);
    opensHeld = true;
}

void letOpensGo() {
    {
        const std::lock_guard<std::mutex> lock(gateLock);
        opensHeld = false;
    }
    // Notifies after the lock is released, so the woken opens do not run straight into it.
    gateOpened.notify_all();
}

bool awaitAHeldOpen() {
    std::unique_lock<std::mutex> lock(gateLock);
    return gateOpened.wait_for(lock, std::chrono::seconds(MOST_HELD_SECONDS), [] { return opensWaiting > 0; });
}

void render(ALCdevice* device, Frames& frames, size_t count) {
    static const auto renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    const size_t start = frames.size();
    // Resizing may move the buffer, so the place to write is kept as an index and made a pointer
    // only afterwards.
    frames.resize(start + count * CHANNELS);
    renderSamples(device, frames.data() + start, static_cast<ALCsizei>(count));
}

Levels windowLevels(const Frames& frames) {
    const size_t count = frames.size() / CHANNELS;
    // sums[i] holds the energy of the first i frames, averaged over the channels, so the energy of
    // a window is one subtraction.
    std::vector<double> sums(count + 1, 0.0);
    for (size_t i = 0; i < count; ++i) {
        const double l = frames[i * CHANNELS], r = frames[i * CHANNELS + 1];
        sums[i + 1] = sums[i] + (l * l + r * r) / CHANNELS;
    }
    const size_t window = static_cast<size_t>(WINDOW_SECONDS * RATE_HZ);
    const size_t hop = static_cast<size_t>(HOP_SECONDS * RATE_HZ);
    std::vector<double> levels;
    // Windows of 50 ms start every 10 ms and so overlap. A recording shorter than one window
    // yields no level, and the default Levels is returned.
    for (size_t at = 0; at + window <= count; at += hop) levels.push_back(toDb((sums[at + window] - sums[at]) / window));
    Levels result;
    if (levels.empty()) return result;
    result.loudestDb = *std::max_element(levels.begin(), levels.end());
    // Only the middle element needs to be in its place; for an even number of levels it is the
    // upper of the two middle ones.
    std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
    result.medianDb = levels[levels.size() / 2];
    return result;
}

}  // namespace loopbackAudio

// The game's device and context, redirected to the loopback (see the header).
extern "C" {
ALCcontext* __real_alcCreateContext(ALCdevice* device, const ALCint* attributes);
void __real_alcGetIntegerv(ALCdevice* device, ALCenum param, ALCsizei size, ALCint* values);

ALCdevice* __wrap_alcOpenDevice(const ALCchar*) {
    ++loopbackAudio::opensAsked;
    loopbackAudio::waitAtTheGate();
    // The refusal is decided after the gate, so refusals set while an open is held still apply to
    // it.
    return loopbackAudio::refuseAnOpen() ? nullptr : loopbackAudio::openLoopback();
}

ALCcontext* __wrap_alcCreateContext(ALCdevice* device, const ALCint* attributes) {
    std::vector<ALCint> all;
    // The attributes are name and value pairs ended by a 0. The pairs are copied without that 0,
    // so that the loopback's format can follow them; a null list adds none.
    for (const ALCint* a = attributes; a != nullptr && a[0] != 0; a += 2) all.insert(all.end(), {a[0], a[1]});
    all.insert(all.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                           ALC_FREQUENCY, loopbackAudio::RATE_HZ, 0});
    return __real_alcCreateContext(device, all.data());
}

void __wrap_alcGetIntegerv(ALCdevice* device, ALCenum param, ALCsizei size, ALCint* values) {
    if (param != ALC_CONNECTED) return __real_alcGetIntegerv(device, param, size, values);
    ++loopbackAudio::connectionLooks;
    // Only the device stored in unplugged reports itself disconnected; for the others the library
    // answers.
    if (device != nullptr && device == loopbackAudio::unplugged.load() && size >= 1 && values != nullptr) {
        values[0] = ALC_FALSE;
        return;
    }
    __real_alcGetIntegerv(device, param, size, values);
}
}
