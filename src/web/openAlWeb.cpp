// What Emscripten's OpenAL (3.1.6) lacks or gets wrong of the calls the
// sound board makes, in the browser build.
#include <AL/al.h>
#include <AL/alc.h>

#include <string>

// The calls on several sources at once hand each source's number where its
// state belongs and fail: these make one call per source, as the calls on
// one source work.
extern "C" {
void alSourcePlayv(ALsizei count, const ALuint* sources) {
    for (ALsizei i = 0; i < count; ++i) alSourcePlay(sources[i]);
}

void alSourceStopv(ALsizei count, const ALuint* sources) {
    for (ALsizei i = 0; i < count; ++i) alSourceStop(sources[i]);
}

void alSourcePausev(ALsizei count, const ALuint* sources) {
    for (ALsizei i = 0; i < count; ++i) alSourcePause(sources[i]);
}

void alSourceRewindv(ALsizei count, const ALuint* sources) {
    for (ALsizei i = 0; i < count; ++i) alSourceRewind(sources[i]);
}
}

// The thread-local context (ALC_EXT_thread_local_context), which the sound
// board readies a device with: a page has one thread, whose context is the
// current one. Emscripten's alcGetProcAddress knows no extension functions
// but its own and says so as an error; the game asks for these two only.
namespace {
ALCboolean setThreadContext(ALCcontext* context) { return alcMakeContextCurrent(context); }
ALCcontext* getThreadContext() { return alcGetCurrentContext(); }
}  // namespace

extern "C" void* alcGetProcAddress(ALCdevice*, const ALCchar* name) {
    const std::string wanted = name != nullptr ? name : "";
    if (wanted == "alcSetThreadContext") return reinterpret_cast<void*>(&setThreadContext);
    if (wanted == "alcGetThreadContext") return reinterpret_cast<void*>(&getThreadContext);
    return nullptr;
}
