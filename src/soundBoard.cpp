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

static_assert(AssetTable::SOUND_COUNT == SOUND_COUNT, "the asset table lists one sound per event, in their order");

bool isFolder(const std::string& path) {
    struct stat info = {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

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
    if (device != nullptr || !openDevice()) return;
    loadSounds(folder);
    startAmbience();
}

bool SoundBoard::openDevice() {
    device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        printf("SoundBoard: no audio device could be opened; the game plays without sound\n");
        return false;
    }
    // The limiter keeps a crowded mix from clipping. No effect sends: the game
    // uses no effects, and OpenAL Soft keeps each send's state in every one of
    // its voices (about 0.8 MB for its 256). A device without these
    // extensions (the browser's) is given neither attribute: it would refuse
    // the context.
    std::vector<ALCint> attributes;
    if (alcIsExtensionPresent(device, "ALC_SOFT_output_limiter") == ALC_TRUE) {
        attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE});
    }
    if (alcIsExtensionPresent(device, "ALC_EXT_EFX") == ALC_TRUE) {
        attributes.insert(attributes.end(), {ALC_MAX_AUXILIARY_SENDS, 0});
    }
    attributes.push_back(0);
    context = alcCreateContext(device, attributes.data());
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        printf("SoundBoard: the audio device refused to play; the game plays without sound\n");
        close();
        return false;
    }
    alDistanceModel(AL_NONE);  // position pans; nothing fades with distance
    ALuint sources[EFFECT_VOICES + 2] = {};
    alGetError();
    alGenSources(EFFECT_VOICES + 2, sources);
    if (alGetError() != AL_NO_ERROR) {
        printf("SoundBoard: the audio device has no voices to spare; the game plays without sound\n");
        close();
        return false;
    }
    for (int i = 0; i < EFFECT_VOICES; ++i) {
        voices[i].source = sources[i];
        alSourcei(sources[i], AL_SOURCE_RELATIVE, AL_TRUE);
    }
    ambience[0] = sources[EFFECT_VOICES];
    ambience[1] = sources[EFFECT_VOICES + 1];
    return true;
}

void SoundBoard::loadSounds(const std::string& folder) {
    if (!isFolder(folder)) {
        printf("SoundBoard: the folder %s is missing; the game plays without sound\n", folder.c_str());
        return;
    }
    for (int event = 0; event < SOUND_COUNT; ++event) {
        const std::string path = folder + "/" + fileName(static_cast<SoundEvent>(event));
        const DecodedSound sound = decode(path);
        if (!sound.problem.empty()) {
            printf("SoundBoard: %s %s\n", path.c_str(), sound.problem.c_str());
        }
        if (sound.samples.empty()) continue;
        alGenBuffers(1, &buffers[event]);
        alBufferData(buffers[event], AL_FORMAT_MONO16, sound.samples.data(),
                     static_cast<ALsizei>(sound.samples.size() * sizeof(int16_t)), sound.rateHz);
        lengthsSeconds[event] = static_cast<double>(sound.samples.size()) / sound.rateHz;
    }
}

void SoundBoard::startAmbience() {
    for (int i = 0; i < 2; ++i) {
        const ALuint buffer = buffers[SOUND_AMBIENCE_MENU + i];
        if (buffer == 0) continue;
        alSourcei(ambience[i], AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(ambience[i], AL_LOOPING, AL_TRUE);
        alSourcei(ambience[i], AL_SOURCE_RELATIVE, AL_TRUE);
        useSharpestResampler(ambience[i]);
    }
    setPlayShare(0.0f);
    alSourcePlayv(2, ambience);
}

// The ambiences are stored at half the output rate; a sinc resampler brings
// them up without the faint images above 11 kHz that the default linear one
// leaves. OpenAL Soft lists its resamplers from the plainest to the sharpest.
void SoundBoard::useSharpestResampler(ALuint source) {
    if (alIsExtensionPresent("AL_SOFT_source_resampler") != AL_TRUE) return;
    const ALint count = alGetInteger(AL_NUM_RESAMPLERS_SOFT);
    if (count > 0) alSourcei(source, AL_SOURCE_RESAMPLER_SOFT, count - 1);
}

void SoundBoard::close() {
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
