// The browser build's pads: the browser's Gamepad API (Emscripten's html5.h),
// looked at once a frame. Pads in the standard layout give the same inputs
// as SDL's game controllers on the desktop; what they stand for, and the
// repeats of held inputs, are gamepadKeys.cpp's.
#include <emscripten/html5.h>

#include <cstdio>

#include "gamepad.h"
#include "modelManager.h"

namespace {
// The standard layout's buttons and axes that the game reads.
enum StandardButton {
    BUTTON_SOUTH = 0,
    BUTTON_WEST = 2,
    BUTTON_SHOULDER_LEFT = 4,
    BUTTON_SHOULDER_RIGHT = 5,
    BUTTON_RIGHT_TRIGGER = 7,  // analog: read as an axis, as SDL reads the trigger
    BUTTON_BACK = 8,
    BUTTON_START = 9,
    BUTTON_DPAD_LEFT = 14,
    BUTTON_DPAD_RIGHT = 15
};
enum StandardAxis { AXIS_LEFT_X = 0, AXIS_RIGHT_Y = 3, AXIS_RIGHT_TRIGGER = 4 };  // the last: button 7's value
const int FIRST_STICK_AXIS = AXIS_LEFT_X;
const int LAST_STICK_AXIS = AXIS_RIGHT_Y;

int onAxisScale(double value) { return static_cast<int>(value * Gamepad::AXIS_MAX); }
}  // namespace

Gamepad::~Gamepad() { close(); }

Gamepad::Input Gamepad::inputOfButton(int button) {
    switch (button) {
        case BUTTON_SOUTH: return SOUTH;
        case BUTTON_WEST: return WEST;
        case BUTTON_START: return START;
        case BUTTON_BACK: return BACK;
        case BUTTON_SHOULDER_LEFT: return SHOULDER_LEFT;
        case BUTTON_SHOULDER_RIGHT: return SHOULDER_RIGHT;
        case BUTTON_DPAD_LEFT: return DPAD_LEFT;
        case BUTTON_DPAD_RIGHT: return DPAD_RIGHT;
        default: return NO_INPUT;
    }
}

Gamepad::Input Gamepad::inputOfAxis(int axis, int value) {
    switch (axis) {
        case AXIS_LEFT_X:
            if (value < -STICK_DEAD_ZONE) return STICK_LEFT;
            if (value > STICK_DEAD_ZONE) return STICK_RIGHT;
            return NO_INPUT;
        case AXIS_RIGHT_Y:  // y grows downward here too
            if (value < -STICK_DEAD_ZONE) return RIGHT_STICK_UP;
            if (value > STICK_DEAD_ZONE) return RIGHT_STICK_DOWN;
            return NO_INPUT;
        case AXIS_RIGHT_TRIGGER:
            return value > TRIGGER_PRESSED ? RIGHT_TRIGGER : NO_INPUT;
        default: return NO_INPUT;
    }
}

bool Gamepad::open() {
    close();
    started = emscripten_sample_gamepad_data() == EMSCRIPTEN_RESULT_SUCCESS;
    return started;
}

void Gamepad::close() {
    pads.clear();
    started = false;
}

// A pad that shows up is plugged in; one that is gone or says it is no
// longer connected is pulled out.
bool Gamepad::play(ModelManager& game, Clock::time_point now) {
    if (!started || emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return true;
    const int slots = emscripten_get_num_gamepads();
    for (auto entry = pads.begin(); entry != pads.end();) {
        const int index = (entry++)->first;  // pullOut erases it
        EmscriptenGamepadEvent state;
        if (index >= slots || emscripten_get_gamepad_status(index, &state) != EMSCRIPTEN_RESULT_SUCCESS ||
            !state.connected) {
            pullOut(index, game);
        }
    }
    for (int index = 0; index < slots; ++index) {
        EmscriptenGamepadEvent state;
        if (emscripten_get_gamepad_status(index, &state) != EMSCRIPTEN_RESULT_SUCCESS || !state.connected) continue;
        if (pads.count(index) == 0) {
            plugIn(index);
            std::printf("Gamepad connected: %s\n", state.id[0] != '\0' ? state.id : "unnamed controller");
            std::fflush(stdout);
        }
        Pad& pad = pads[index];
        for (int button = 0; button < state.numButtons && button < 64; ++button) {
            if (button == BUTTON_RIGHT_TRIGGER) {
                if (!moveAxis(pad, AXIS_RIGHT_TRIGGER, onAxisScale(state.analogButton[button]), game, now)) return false;
            } else if (!press(pad, inputOfButton(button), state.digitalButton[button] != 0, game, now)) {
                return false;
            }
        }
        for (int axis = FIRST_STICK_AXIS; axis <= LAST_STICK_AXIS && axis < state.numAxes; ++axis) {
            if (!moveAxis(pad, axis, onAxisScale(state.axis[axis]), game, now)) return false;
        }
    }
    return repeatHeld(game, now);
}

// The browser's pad number stands for SDL's device index and instance id alike.
void Gamepad::plugIn(int deviceIndex) { pads[deviceIndex] = Pad(); }

// What the pad held is let go with it, so a car it drove stops.
void Gamepad::pullOut(int instanceId, ModelManager& game) {
    if (pads.erase(instanceId) == 0) return;
    game.setPaused(true);  // in play only
}
