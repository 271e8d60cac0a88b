// The part of the pad that is the same wherever its events come from: what
// each input stands for in the key table, and held inputs repeating their
// keys. gamepad.cpp reads pads through SDL, gamepadWeb.cpp through the
// browser's Gamepad API.
#include "gamepad.h"

#include "keyMap.h"
#include "modelManager.h"

const double Gamepad::REPEAT_SECONDS = 1.0 / 25.0;

namespace {
Gamepad::Clock::duration repeatInterval() {
    return std::chrono::duration_cast<Gamepad::Clock::duration>(std::chrono::duration<double>(Gamepad::REPEAT_SECONDS));
}
}  // namespace

int Gamepad::keyOf(Input input) {
    switch (input) {
        case SOUTH: return 'w';
        case WEST:
        case RIGHT_TRIGGER: return KeyMap::PAD_SHOOT;
        case START: return KeyMap::PAD_START;
        case BACK: return KeyMap::KEY_ESCAPE;
        case SHOULDER_LEFT:
        case RIGHT_STICK_UP: return 'k';
        case SHOULDER_RIGHT:
        case RIGHT_STICK_DOWN: return 'l';
        case DPAD_LEFT:
        case STICK_LEFT: return 'a';
        case DPAD_RIGHT:
        case STICK_RIGHT: return 'd';
        case NO_INPUT: break;
    }
    return 0;
}

bool Gamepad::repeats(Input input) {
    switch (input) {
        case WEST:
        case RIGHT_TRIGGER:
        case DPAD_LEFT:
        case DPAD_RIGHT:
        case STICK_LEFT:
        case STICK_RIGHT: return true;
        default: return false;
    }
}

bool Gamepad::press(Pad& pad, Input input, bool down, ModelManager& game, Clock::time_point now) {
    if (input == NO_INPUT) return true;
    const bool wasHeld = pad.held[input];
    pad.held[input] = down;
    if (!down || wasHeld) return true;
    pad.nextRepeat[input] = now + repeatInterval();
    return KeyMap::carryOut(game, keyOf(input));
}

// Each of the axis's two directions is held or let go by the new value.
bool Gamepad::moveAxis(Pad& pad, int axis, int value, ModelManager& game, Clock::time_point now) {
    const Input heldNow = inputOfAxis(axis, value);
    for (const int end : {-AXIS_MAX, AXIS_MAX}) {
        const Input direction = inputOfAxis(axis, end);
        if (direction != NO_INPUT && direction != heldNow && !press(pad, direction, false, game, now)) return false;
    }
    return press(pad, heldNow, true, game, now);
}

bool Gamepad::repeatHeld(ModelManager& game, Clock::time_point now) {
    for (auto& entry : pads) {
        Pad& pad = entry.second;
        for (int i = 0; i < INPUT_COUNT; ++i) {
            const Input input = static_cast<Input>(i);
            if (!pad.held[i] || !repeats(input)) continue;
            for (int n = 0; n < MOST_REPEATS_PER_LOOK && pad.nextRepeat[i] <= now; ++n) {
                pad.nextRepeat[i] += repeatInterval();
                if (!KeyMap::carryOut(game, keyOf(input))) return false;
            }
            if (pad.nextRepeat[i] <= now) pad.nextRepeat[i] = now + repeatInterval();
        }
    }
    return true;
}
