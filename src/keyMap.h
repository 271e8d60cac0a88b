// KeyMap: what a key does in each game state, as one table: a new state, a
// player action, quitting, pausing, the volume, or nothing. The shell's
// keyboard callback carries a key out through here; the hidden sequences see
// every key first.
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

    // Keys are exact character codes: the letters act in lower case only, and
    // no key acts during the three transitions but the volume's (m, -, = and
    // +, which act in every state). In play p pauses; paused, p resumes, Esc
    // goes back to the menu as in play, and the other keys of play do nothing.
    static Effect effectOf(Enums::GameState state, unsigned char key, bool paused = false);
    // Does what the key does in the game's state; false when it quits, which
    // is the caller's to carry out.
    static bool carryOut(ModelManager& game, unsigned char key);
};
