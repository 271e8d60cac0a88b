/*
 * Turns the page's named buttons into pad inputs and hands their keys to the caller's function.
 * One table ties name, control and input together. A press acts at once and sets the time of the
 * first repeat, from which repeatHeld goes on while the button stays held.
 */
#include "touchControls.h"

#include <cstring>

namespace {
struct NamedControl {
    const char*            name;
    TouchControls::Control control;
    Gamepad::Input         input;
};

// Each button once: its name on the page and the pad's input it plays as.
const NamedControl CONTROLS[] = {
    {"left", TouchControls::LEFT, Gamepad::DPAD_LEFT},
    {"right", TouchControls::RIGHT, Gamepad::DPAD_RIGHT},
    {"jump", TouchControls::JUMP, Gamepad::SOUTH},
    {"canonUp", TouchControls::CANON_UP, Gamepad::SHOULDER_LEFT},
    {"canonDown", TouchControls::CANON_DOWN, Gamepad::SHOULDER_RIGHT},
    {"shoot", TouchControls::SHOOT, Gamepad::WEST},
    {"start", TouchControls::START, Gamepad::START},
    {"back", TouchControls::BACK, Gamepad::BACK},
};
// Only the count is checked: nameOf and inputOf index by the enum's value, so the rows must keep
// the enum's order.
static_assert(sizeof CONTROLS / sizeof CONTROLS[0] == TouchControls::CONTROL_COUNT, "every button named once");

Gamepad::Clock::duration repeatInterval() {
    return std::chrono::duration_cast<Gamepad::Clock::duration>(std::chrono::duration<double>(Gamepad::REPEAT_SECONDS));
}
}  // namespace

TouchControls::Control TouchControls::controlNamed(const char* name) {
    for (const NamedControl& named : CONTROLS) {
        if (std::strcmp(named.name, name) == 0) return named.control;
    }
    return NO_CONTROL;
}

const char* TouchControls::nameOf(Control control) { return control < CONTROL_COUNT ? CONTROLS[control].name : ""; }

Gamepad::Input TouchControls::inputOf(Control control) {
    return control < CONTROL_COUNT ? CONTROLS[control].input : Gamepad::NO_INPUT;
}

// The caller in webMain.cpp compares the returned pointers to notice a change, so each mode needs
// its own lasting string.
const char* TouchControls::modeOf(Enums::GameState state, bool paused) {
    if (paused) return "paused";
    switch (state) {
        case Enums::STATE_INITIAL: return "menu";
        case Enums::STATE_DIED: return "died";
        case Enums::STATE_PLAYING_TO_INITIAL: return "leaving";
        case Enums::STATE_INITIAL_TO_PLAYING:
        case Enums::STATE_PLAYING:
        case Enums::STATE_PLAYING_TO_DIED: break;
    }
    return "play";
}

// A button already held acts no more when touched by another finger.
bool TouchControls::press(Control control, bool down, Clock::time_point now, const CarryOut& carryOut) {
    // An unknown name arrives as NO_CONTROL, which equals CONTROL_COUNT; true here means only that
    // nothing quit.
    if (control >= CONTROL_COUNT) return true;
    const bool wasHeld = heldNow[control];
    heldNow[control] = down;
    if (!down || wasHeld) return true;
    nextRepeat[control] = now + repeatInterval();
    return carryOut(Gamepad::keyOf(inputOf(control)));
}

// As a pad's: a frame that comes late catches up a few repeats, never a burst.
bool TouchControls::repeatHeld(Clock::time_point now, const CarryOut& carryOut) {
    for (int i = 0; i < CONTROL_COUNT; ++i) {
        const Gamepad::Input input = inputOf(static_cast<Control>(i));
        if (!heldNow[i] || !Gamepad::repeats(input)) continue;
        for (int n = 0; n < Gamepad::MOST_REPEATS_PER_LOOK && nextRepeat[i] <= now; ++n) {
            // Counted from the due time, not from now, to keep the rate: at 40 ms, a press at 0
            // looked at again at 90 owes the repeats of 40 and 80, and the next is due at 120.
            nextRepeat[i] += repeatInterval();
            if (!carryOut(Gamepad::keyOf(input))) return false;
        }
        // Still behind after the most repeats allowed: the rest are dropped.
        if (nextRepeat[i] <= now) nextRepeat[i] = now + repeatInterval();
    }
    return true;
}
