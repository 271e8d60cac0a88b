// The calls on several sources at once, in the browser build: Emscripten's
// OpenAL (3.1.6) hands each source's number where its state belongs and
// fails, so these make one call per source, as the calls on one source work.
#include <AL/al.h>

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
