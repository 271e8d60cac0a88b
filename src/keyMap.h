// KeyMap: what a key or a pad's input does in each game state, as one table:
// a new state, a player action, quitting, pausing, the volume, or nothing.
// The shell's keyboard callback and the gamepad carry their inputs out
// through here; the hidden sequences see every key first.
#pragma once

#include "Enums.h"

class ModelManager;

class KeyMap {
public:
    enum Kind { NOTHING, QUIT, SET_STATE, PLAYER_ACTION, TOGGLE_PAUSE, VOLUME_DOWN, VOLUME_UP, TOGGLE_MUTE };

    struct Effect {
        Kind                kind;
        Enums::GameState    state;   // for SET_STATE
        Enums::PlayerAction action;  // for PLAYER_ACTION
    };

    static const unsigned char KEY_ESCAPE = 27;
    static const unsigned char KEY_SPACE = 32;
    // Beside the 256 character codes, the pad's two inputs whose deed is not
    // a key's in every state (its other buttons and sticks are keys).
    static const int PAD_START = 256;  // as Space in the menus; pauses and resumes in play, as p
    static const int PAD_SHOOT = 257;  // shoots in play only, so that a held shot skips no menu
    static const int INPUT_COUNT = 258;

    // Keys are exact character codes: the letters act in lower case only, and
    // no input acts during the three transitions but the volume's keys (m, -,
    // = and +, which act in every state). In play p pauses; paused, p
    // resumes, Esc goes back to the menu as in play, and the other keys of
    // play do nothing.
    static Effect effectOf(Enums::GameState state, int input, bool paused = false);
    // Does what the input does in the game's state; false when it quits,
    // which is the caller's to carry out.
    static bool carryOut(ModelManager& game, int input);
};
