// The physical controls of a pad in the standard layout (the one SDL's game
// controllers and the browser's standard gamepads share), each worked one
// way, with the game's input it stands for and what that does in the key
// table. The desktop's pad test (SDL's numbering) and the browser's (the
// Gamepad API's standard numbering) both check their platform against it.
#pragma once

#include <ostream>

#include "gamepad.h"
#include "keyMap.h"

namespace padControls {

enum Control {
    FACE_SOUTH, FACE_EAST, FACE_WEST, FACE_NORTH,
    LEFT_SHOULDER, RIGHT_SHOULDER, LEFT_TRIGGER, RIGHT_TRIGGER,
    BACK_BUTTON, START_BUTTON, LEFT_STICK_PRESSED, RIGHT_STICK_PRESSED,
    DPAD_UP, DPAD_DOWN, DPAD_LEFT, DPAD_RIGHT, GUIDE_BUTTON,
    LEFT_STICK_LEFT, LEFT_STICK_RIGHT, LEFT_STICK_UP, LEFT_STICK_DOWN,
    RIGHT_STICK_LEFT, RIGHT_STICK_RIGHT, RIGHT_STICK_UP, RIGHT_STICK_DOWN,
    CONTROL_COUNT
};

struct Row {
    Control control;
    const char* name;
    Gamepad::Input input;  // NO_INPUT: the game leaves the control alone
    int key;               // the key-table input it stands for; 0 for none
};

// One row per control, in the order of Control.
inline constexpr Row ROWS[CONTROL_COUNT] = {
    {FACE_SOUTH, "the bottom face button (A)", Gamepad::SOUTH, 'w'},
    {FACE_EAST, "the right face button (B)", Gamepad::NO_INPUT, 0},
    {FACE_WEST, "the left face button (X)", Gamepad::WEST, KeyMap::PAD_SHOOT},
    {FACE_NORTH, "the top face button (Y)", Gamepad::NO_INPUT, 0},
    {LEFT_SHOULDER, "the left shoulder button", Gamepad::SHOULDER_LEFT, 'k'},
    {RIGHT_SHOULDER, "the right shoulder button", Gamepad::SHOULDER_RIGHT, 'l'},
    {LEFT_TRIGGER, "the left trigger pulled", Gamepad::NO_INPUT, 0},
    {RIGHT_TRIGGER, "the right trigger pulled", Gamepad::RIGHT_TRIGGER, KeyMap::PAD_SHOOT},
    {BACK_BUTTON, "Back (Select)", Gamepad::BACK, KeyMap::KEY_ESCAPE},
    {START_BUTTON, "Start", Gamepad::START, KeyMap::PAD_START},
    {LEFT_STICK_PRESSED, "the left stick pressed in", Gamepad::NO_INPUT, 0},
    {RIGHT_STICK_PRESSED, "the right stick pressed in", Gamepad::NO_INPUT, 0},
    {DPAD_UP, "the d-pad's up", Gamepad::NO_INPUT, 0},
    {DPAD_DOWN, "the d-pad's down", Gamepad::NO_INPUT, 0},
    {DPAD_LEFT, "the d-pad's left", Gamepad::DPAD_LEFT, 'a'},
    {DPAD_RIGHT, "the d-pad's right", Gamepad::DPAD_RIGHT, 'd'},
    {GUIDE_BUTTON, "the guide (home) button", Gamepad::NO_INPUT, 0},
    {LEFT_STICK_LEFT, "the left stick pushed left", Gamepad::STICK_LEFT, 'a'},
    {LEFT_STICK_RIGHT, "the left stick pushed right", Gamepad::STICK_RIGHT, 'd'},
    {LEFT_STICK_UP, "the left stick pushed up", Gamepad::NO_INPUT, 0},
    {LEFT_STICK_DOWN, "the left stick pushed down", Gamepad::NO_INPUT, 0},
    {RIGHT_STICK_LEFT, "the right stick pushed left", Gamepad::NO_INPUT, 0},
    {RIGHT_STICK_RIGHT, "the right stick pushed right", Gamepad::NO_INPUT, 0},
    {RIGHT_STICK_UP, "the right stick pushed up", Gamepad::RIGHT_STICK_UP, 'k'},
    {RIGHT_STICK_DOWN, "the right stick pushed down", Gamepad::RIGHT_STICK_DOWN, 'l'},
};

constexpr bool inOrder() {
    for (int i = 0; i < CONTROL_COUNT; ++i) {
        if (ROWS[i].control != i) return false;
    }
    return true;
}
static_assert(inOrder(), "ROWS lists every control once, in the order of Control");

}  // namespace padControls

// An input by its name in a test's messages.
inline void PrintTo(Gamepad::Input input, std::ostream* out) {
    static const char* const NAMES[Gamepad::INPUT_COUNT + 1] = {
        "SOUTH", "WEST", "START", "BACK", "SHOULDER_LEFT", "SHOULDER_RIGHT", "DPAD_LEFT", "DPAD_RIGHT",
        "STICK_LEFT", "STICK_RIGHT", "RIGHT_STICK_UP", "RIGHT_STICK_DOWN", "RIGHT_TRIGGER", "NO_INPUT"};
    *out << (input >= 0 && input <= Gamepad::INPUT_COUNT ? NAMES[input] : "?");
}
