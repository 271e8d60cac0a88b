/* The browser build's stand-in for OpenAL Soft's extension header, which
 * Emscripten's OpenAL does not have: the names the sound board uses, with
 * OpenAL Soft's values. The board asks for each extension before it uses
 * it; the browser's OpenAL has none of them but the thread-local context,
 * which src/web/openAlWeb.cpp gives it. */
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#define AL_NUM_RESAMPLERS_SOFT 0x1210
#define AL_SOURCE_RESAMPLER_SOFT 0x1212
#define ALC_OUTPUT_LIMITER_SOFT 0x199A
#define ALC_CONNECTED 0x313

typedef ALCboolean (*PFNALCSETTHREADCONTEXTPROC)(ALCcontext* context);
typedef ALCcontext* (*PFNALCGETTHREADCONTEXTPROC)(void);
