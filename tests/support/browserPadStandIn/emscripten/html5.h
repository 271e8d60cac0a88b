// A stand-in for Emscripten's <emscripten/html5.h>: as much of it as the
// browser's pads (src/web/gamepadWeb.cpp) use, so that they compile for this
// machine. A pad's state as the Gamepad API gives it, the result codes, and
// the three calls that read the pads, which the test compiled with this
// header answers from pads of its own script.
#pragma once

typedef int EMSCRIPTEN_RESULT;
typedef int EM_BOOL;
typedef char EM_UTF8;

#define EMSCRIPTEN_RESULT_SUCCESS 0
#define EMSCRIPTEN_RESULT_DEFERRED 1
#define EMSCRIPTEN_RESULT_NOT_SUPPORTED -1
#define EMSCRIPTEN_RESULT_FAILED_NOT_DEFERRED -2
#define EMSCRIPTEN_RESULT_INVALID_TARGET -3
#define EMSCRIPTEN_RESULT_UNKNOWN_TARGET -4
#define EMSCRIPTEN_RESULT_INVALID_PARAM -5
#define EMSCRIPTEN_RESULT_FAILED -6
#define EMSCRIPTEN_RESULT_NO_DATA -7
#define EMSCRIPTEN_RESULT_TIMED_OUT -8

#define EM_HTML5_MEDIUM_STRING_LEN_BYTES 64

// Laid out as Emscripten's: a browser fills as many axes and buttons as the pad has.
typedef struct EmscriptenGamepadEvent {
    double timestamp;
    int numAxes;
    int numButtons;
    double axis[64];          // -1 to 1; the standard layout's y grows downward
    double analogButton[64];  // 0 to 1
    EM_BOOL digitalButton[64];
    EM_BOOL connected;
    long index;
    EM_UTF8 id[EM_HTML5_MEDIUM_STRING_LEN_BYTES];
    EM_UTF8 mapping[EM_HTML5_MEDIUM_STRING_LEN_BYTES];
} EmscriptenGamepadEvent;

extern "C" {
// Takes a snapshot of the pads, which the two calls below read.
EMSCRIPTEN_RESULT emscripten_sample_gamepad_data(void);
int emscripten_get_num_gamepads(void);
// INVALID_PARAM for a slot that never was, NO_DATA for one whose pad has gone.
EMSCRIPTEN_RESULT emscripten_get_gamepad_status(int index, EmscriptenGamepadEvent* gamepadState);
}
