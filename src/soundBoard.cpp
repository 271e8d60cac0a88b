#include "soundBoard.h"

#include <AL/alext.h>
#include <AL/efx.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "assetTable.h"
#include "gameView.h"

namespace {
const float EFFECT_GAIN = 0.8f;
const float AMBIENCE_GAIN = 0.25f;
const float PAUSED_AMBIENCE = 0.5f;  // the night, about 6 dB quieter while the game is paused
const float PITCH_SPREAD = 0.06f;  // repeated sounds vary by up to 6 % in pitch
const float CROWD_ALONE = 1.8f;    // up to this many effects together play at full gain
const float HALF_PI = 1.5707963f;
const double TIME_SLACK_SECONDS = 1e-6;  // sums of steps may fall a rounding short of an interval

// Makes a context current for this thread only (nullptr: none), so that a
// worker can ready a new device while the main thread plays on in the old.
bool useOnThisThread(ALCcontext* context) {
    static const auto setThreadContext =
        reinterpret_cast<PFNALCSETTHREADCONTEXTPROC>(alcGetProcAddress(nullptr, "alcSetThreadContext"));
    return setThreadContext != nullptr && setThreadContext(context) == ALC_TRUE;
}

static_assert(AssetTable::SOUND_COUNT == SOUND_COUNT, "the asset table lists one sound per event, in their order");

bool isFolder(const std::string& path) {
    struct stat info = {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

const double SoundBoard::LOOK_SECONDS = 0.25;
const double SoundBoard::RETRY_SECONDS = 1.5;

SoundBoard::~SoundBoard() { close(); }

std::string SoundBoard::fileName(SoundEvent event) { return AssetTable::soundFile(event); }

float SoundBoard::panForX(float worldX) {
    const float across = (worldX - GameView::LEFT_X) / (GameView::RIGHT_X - GameView::LEFT_X);
    return std::clamp(across * 2.0f - 1.0f, -1.0f, 1.0f);
}

float SoundBoard::crowdGain(int count) {
    return std::min(1.0f, CROWD_ALONE / static_cast<float>(std::max(count, 1)));
}

DecodedSound SoundBoard::decode(const std::string& path) { return SoundFile::decode(path); }

void SoundBoard::open(const std::string& folder) {
    if (device != nullptr) return;
    soundFolder = folder;
    Rig fresh = readyDefaultDevice(folder);
    for (const std::string& problem : fresh.problems) printf("SoundBoard: %s\n", problem.c_str());
    if (fresh.device != nullptr) adopt(fresh);
}

SoundBoard::Rig SoundBoard::readyDefaultDevice(const std::string& folder) {
    Rig rig;
    rig.device = alcOpenDevice(nullptr);
    if (rig.device == nullptr) {
        rig.problems.push_back("no audio device could be opened; the game plays without sound");
        return rig;
    }
    if (!readyContext(rig)) {
        release(rig);
        return rig;
    }
    loadSounds(rig, folder);
    setUpSources(rig);
    rig.tellsLoss = alcIsExtensionPresent(rig.device, "ALC_EXT_disconnect") == ALC_TRUE;
    useOnThisThread(nullptr);
    return rig;
}

// The context, current on this thread only, and the sources.
bool SoundBoard::readyContext(Rig& rig) {
    // The limiter keeps a crowded mix from clipping. No effect sends: the game
    // uses no effects, and OpenAL Soft keeps each send's state in every one of
    // its voices (about 0.8 MB for its 256). A device without these
    // extensions (the browser's) is given neither attribute: it would refuse
    // the context.
    std::vector<ALCint> attributes;
    if (alcIsExtensionPresent(rig.device, "ALC_SOFT_output_limiter") == ALC_TRUE) {
        attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE});
    }
    if (alcIsExtensionPresent(rig.device, "ALC_EXT_EFX") == ALC_TRUE) {
        attributes.insert(attributes.end(), {ALC_MAX_AUXILIARY_SENDS, 0});
    }
    attributes.push_back(0);
    rig.context = alcCreateContext(rig.device, attributes.data());
    if (rig.context == nullptr || !useOnThisThread(rig.context)) {
        rig.problems.push_back("the audio device refused to play; the game plays without sound");
        return false;
    }
    alDistanceModel(AL_NONE);  // position pans; nothing fades with distance
    alGetError();
    alGenSources(EFFECT_VOICES + 2, rig.sources);
    if (alGetError() != AL_NO_ERROR) {
        std::fill(std::begin(rig.sources), std::end(rig.sources), 0u);  // none were made
        rig.problems.push_back("the audio device has no voices to spare; the game plays without sound");
        return false;
    }
    return true;
}

void SoundBoard::loadSounds(Rig& rig, const std::string& folder) {
    if (!isFolder(folder)) {
        rig.problems.push_back("the folder " + folder + " is missing; the game plays without sound");
        return;
    }
    for (int event = 0; event < SOUND_COUNT; ++event) {
        const std::string path = folder + "/" + fileName(static_cast<SoundEvent>(event));
        const DecodedSound sound = decode(path);
        if (!sound.problem.empty()) rig.problems.push_back(path + " " + sound.problem);
        if (sound.samples.empty()) continue;
        alGenBuffers(1, &rig.buffers[event]);
        alBufferData(rig.buffers[event], AL_FORMAT_MONO16, sound.samples.data(),
                     static_cast<ALsizei>(sound.samples.size() * sizeof(int16_t)), sound.rateHz);
        rig.lengthsSeconds[event] = static_cast<double>(sound.samples.size()) / sound.rateHz;
    }
}

void SoundBoard::setUpSources(Rig& rig) {
    for (int i = 0; i < EFFECT_VOICES; ++i) alSourcei(rig.sources[i], AL_SOURCE_RELATIVE, AL_TRUE);
    for (int i = 0; i < 2; ++i) {
        const ALuint source = rig.sources[EFFECT_VOICES + i];
        const ALuint buffer = rig.buffers[SOUND_AMBIENCE_MENU + i];
        if (buffer == 0) continue;
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(source, AL_LOOPING, AL_TRUE);
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        useSharpestResampler(source);
    }
}

// The ambiences are stored at half the output rate; a sinc resampler brings
// them up without the faint images above 11 kHz that the default linear one
// leaves. OpenAL Soft lists its resamplers from the plainest to the sharpest.
void SoundBoard::useSharpestResampler(ALuint source) {
    if (alIsExtensionPresent("AL_SOFT_source_resampler") != AL_TRUE) return;
    const ALint count = alGetInteger(AL_NUM_RESAMPLERS_SOFT);
    if (count > 0) alSourcei(source, AL_SOURCE_RESAMPLER_SOFT, count - 1);
}

void SoundBoard::release(Rig& rig) {
    if (rig.context != nullptr) {
        if (useOnThisThread(rig.context)) {
            if (rig.sources[0] != 0) alDeleteSources(EFFECT_VOICES + 2, rig.sources);
            alDeleteBuffers(SOUND_COUNT, rig.buffers);
            useOnThisThread(nullptr);
        }
        alcDestroyContext(rig.context);
    }
    if (rig.device != nullptr) alcCloseDevice(rig.device);
    rig.device = nullptr;
    rig.context = nullptr;
    std::fill(std::begin(rig.sources), std::end(rig.sources), 0u);
    std::fill(std::begin(rig.buffers), std::end(rig.buffers), 0u);
}

void SoundBoard::adopt(const Rig& rig) {
    device = rig.device;
    context = rig.context;
    alcMakeContextCurrent(context);
    for (int i = 0; i < EFFECT_VOICES; ++i) voices[i].source = rig.sources[i];
    ambience[0] = rig.sources[EFFECT_VOICES];
    ambience[1] = rig.sources[EFFECT_VOICES + 1];
    std::copy(std::begin(rig.buffers), std::end(rig.buffers), buffers);
    std::copy(std::begin(rig.lengthsSeconds), std::end(rig.lengthsSeconds), lengthsSeconds);
    tellsLoss = rig.tellsLoss;
    alListenerf(AL_GAIN, masterGain);
    playShare = std::max(playShare, 0.0f);  // the menu's night at the start
    applyAmbienceGains();                   // quieter while the effects are held
    alSourcePlayv(2, ambience);
}

void SoundBoard::close() {
    if (reopening.valid()) {  // a device being readied is waited for and let go
        Rig pending = reopening.get();
        release(pending);
    }
    if (context != nullptr) {
        for (const Voice& voice : voices) alSourceStop(voice.source);
        alSourceStopv(2, ambience);
        for (Voice& voice : voices) alDeleteSources(1, &voice.source);
        alDeleteSources(2, ambience);
        alDeleteBuffers(SOUND_COUNT, buffers);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device != nullptr) alcCloseDevice(device);
    context = nullptr;
    device = nullptr;
    for (Voice& voice : voices) voice = Voice();
    std::fill(std::begin(buffers), std::end(buffers), 0u);
    std::fill(std::begin(ambience), std::end(ambience), 0u);
    tellsLoss = false;
    lost = false;
    sinceLookSeconds = 0;
}

void SoundBoard::watchDevice(double stepSeconds) {
    if (device == nullptr || !tellsLoss) return;
    sinceLookSeconds += stepSeconds;
    if (sinceLookSeconds < LOOK_SECONDS - TIME_SLACK_SECONDS) return;
    const double lookedSeconds = sinceLookSeconds;
    sinceLookSeconds = 0;
    if (!lost) {
        if (deviceConnected()) return;
        lost = true;
        untilRetrySeconds = 0;  // at once: another device may be there already
        printf("SoundBoard: the audio device was lost; the game plays on silently and looks for one\n");
        fflush(stdout);
    }
    lookForDevice(lookedSeconds);
}

bool SoundBoard::deviceConnected() const {
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(device, ALC_CONNECTED, 1, &connected);
    return connected != ALC_FALSE;
}

// A try that is done is taken; the next starts RETRY_SECONDS after the last.
void SoundBoard::lookForDevice(double lookedSeconds) {
    untilRetrySeconds -= lookedSeconds;
    if (reopening.valid() && reopening.wait_for(std::chrono::seconds(0)) == std::future_status::ready) takeReopened();
    if (!lost || reopening.valid() || untilRetrySeconds > TIME_SLACK_SECONDS) return;
    untilRetrySeconds = RETRY_SECONDS;
    reopening = std::async(std::launch::async, &SoundBoard::readyDefaultDevice, soundFolder);
}

void SoundBoard::takeReopened() {
    Rig fresh = reopening.get();
    if (fresh.device == nullptr) return;  // none yet
    close();  // the lost device, and whatever it still held
    adopt(fresh);
    printf("SoundBoard: an audio device is back; the sound plays again\n");
    fflush(stdout);
}

double SoundBoard::secondsNow() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - createdAt).count();
}

void SoundBoard::play(SoundEvent event, float worldX) { playAt(event, worldX, secondsNow()); }

void SoundBoard::playAt(SoundEvent event, float worldX, double nowSeconds) {
    if (device != nullptr && buffers[event] == 0) return;  // missing: said at start
    const float pitch = nextPitch();
    Voice& voice = voices[pickVoice(nowSeconds)];
    voice.event = event;
    voice.pan = panForX(worldX);
    voice.endsAtSeconds = nowSeconds + lengthsSeconds[event] / pitch;
    voice.order = ++plays;
    if (context == nullptr) return;
    const float gain = EFFECT_GAIN * crowdGain(playingVoices(nowSeconds));
    for (const Voice& other : voices) {
        if (other.endsAtSeconds > nowSeconds) alSourcef(other.source, AL_GAIN, gain);
    }
    startVoice(voice, pitch, gain);
}

void SoundBoard::startVoice(const Voice& voice, float pitch, float gain) {
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffers[voice.event]));
    // On the unit circle in front of the listener: x is the pan.
    alSource3f(voice.source, AL_POSITION, voice.pan, 0.0f, -std::sqrt(1.0f - voice.pan * voice.pan));
    alSourcef(voice.source, AL_PITCH, pitch);
    alSourcef(voice.source, AL_GAIN, gain);
    alSourcePlay(voice.source);
}

int SoundBoard::pickVoice(double nowSeconds) const {
    int oldest = 0;
    for (int i = 0; i < EFFECT_VOICES; ++i) {
        if (voices[i].endsAtSeconds <= nowSeconds) return i;
        if (voices[i].order < voices[oldest].order) oldest = i;
    }
    return oldest;
}

int SoundBoard::playingVoices(double nowSeconds) const {
    return static_cast<int>(std::count_if(std::begin(voices), std::end(voices),
                                          [&](const Voice& v) { return v.endsAtSeconds > nowSeconds; }));
}

void SoundBoard::setPlayShare(float share) {
    if (context == nullptr || share == playShare) return;
    playShare = share;
    applyAmbienceGains();
}

// Equal power: the night stays as loud while one ambience gives way to the other.
void SoundBoard::applyAmbienceGains() {
    const float gain = AMBIENCE_GAIN * (effectsPaused() ? PAUSED_AMBIENCE : 1.0f);
    alSourcef(ambience[0], AL_GAIN, gain * std::cos(playShare * HALF_PI));
    alSourcef(ambience[1], AL_GAIN, gain * std::sin(playShare * HALF_PI));
}

void SoundBoard::pauseEffects() {
    if (effectsPaused()) return;
    effectsPausedAt = secondsNow();
    if (context == nullptr) return;
    for (const Voice& voice : voices) {
        if (voice.endsAtSeconds > effectsPausedAt) alSourcePause(voice.source);
    }
    applyAmbienceGains();
}

void SoundBoard::resumeEffects() {
    if (!effectsPaused()) return;
    const double pausedAt = effectsPausedAt;
    const double pausedFor = secondsNow() - pausedAt;
    effectsPausedAt = -1.0;
    for (Voice& voice : voices) {
        if (voice.endsAtSeconds <= pausedAt) continue;
        ALint playState = AL_PAUSED;  // without a device, as if it had held
        if (context != nullptr) alGetSourcei(voice.source, AL_SOURCE_STATE, &playState);
        if (playState != AL_PAUSED) {
            voice.endsAtSeconds = pausedAt;  // the mixer, a little ahead, had already played it out
            continue;
        }
        voice.endsAtSeconds += pausedFor;  // it ends that much later
        if (context != nullptr) alSourcePlay(voice.source);  // on from where it held
    }
    if (context != nullptr) applyAmbienceGains();
}

void SoundBoard::setMasterGain(float gain) {
    masterGain = std::clamp(gain, 0.0f, 1.0f);
    if (context != nullptr) alListenerf(AL_GAIN, masterGain);
}

// Xorshift: a pitch in 1 +- PITCH_SPREAD.
float SoundBoard::nextPitch() {
    pitchState ^= pitchState << 13;
    pitchState ^= pitchState >> 17;
    pitchState ^= pitchState << 5;
    const float unit = static_cast<float>(pitchState >> 8) / static_cast<float>(1u << 24);
    return 1.0f + PITCH_SPREAD * (2.0f * unit - 1.0f);
}
