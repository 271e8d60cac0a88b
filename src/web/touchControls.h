// TouchControls: the page's buttons for fingers (web/page.js), each standing
// for one of a pad's inputs and played by the pad's rules (gamepad.h): the key
// table's input it stands for, carried out once when the button is touched, a
// held drive or shot repeated 25 times a second, and nothing more for a held
// jump, canon or pause. Several buttons may be held at once, each by as many
// fingers as the page counts; the page says when a button is held and let go.
#pragma once

#include <functional>

#include "Enums.h"
#include "gamepad.h"

class TouchControls {
public:
    using Clock = Gamepad::Clock;
    // Carries out a key-table input (KeyMap::carryOut on the game); false when it quits.
    using CarryOut = std::function<bool(int input)>;

    enum Control { LEFT, RIGHT, JUMP, CANON_UP, CANON_DOWN, SHOOT, START, BACK, CONTROL_COUNT, NO_CONTROL = CONTROL_COUNT };

    // The page's name of a button ("left", "shoot", ...); NO_CONTROL for any other name.
    static Control        controlNamed(const char* name);
    static const char*    nameOf(Control control);
    // The pad's input the button stands for.
    static Gamepad::Input inputOf(Control control);
    // Which buttons the page shows: "menu", "died", "play", "paused" or
    // "leaving" (on the way back to the menu, when no button acts).
    static const char*    modeOf(Enums::GameState state, bool paused);

    // The button held (down) or let go at that time; false when its input quits.
    bool                  press(Control control, bool down, Clock::time_point now, const CarryOut& carryOut);
    // The held drive and shot repeated up to that time; false when an input quits.
    bool                  repeatHeld(Clock::time_point now, const CarryOut& carryOut);
    bool                  held(Control control) const { return control < CONTROL_COUNT && heldNow[control]; }

private:
    bool                  heldNow[CONTROL_COUNT] = {};
    Clock::time_point     nextRepeat[CONTROL_COUNT] = {};
};
