#include "keyMap.h"

#include "modelManager.h"

namespace {
KeyMap::Effect nothing() { return {KeyMap::NOTHING, Enums::STATE_INITIAL, Enums::PLAYER_MOVE_LEFT}; }
KeyMap::Effect quit() { return {KeyMap::QUIT, Enums::STATE_INITIAL, Enums::PLAYER_MOVE_LEFT}; }
KeyMap::Effect toState(Enums::GameState state) { return {KeyMap::SET_STATE, state, Enums::PLAYER_MOVE_LEFT}; }
KeyMap::Effect act(Enums::PlayerAction action) { return {KeyMap::PLAYER_ACTION, Enums::STATE_INITIAL, action}; }

KeyMap::Effect inPlay(unsigned char key) {
    switch (key) {
        case 'a': return act(Enums::PLAYER_MOVE_LEFT);
        case 'd': return act(Enums::PLAYER_MOVE_RIGHT);
        case 'k': return act(Enums::PLAYER_CANON_UP);
        case 'l': return act(Enums::PLAYER_CANON_DOWN);
        case 'w': return act(Enums::PLAYER_JUMP);
        case KeyMap::KEY_SPACE: return act(Enums::PLAYER_SHOOT);
        case KeyMap::KEY_ESCAPE: return toState(Enums::STATE_PLAYING_TO_INITIAL);  // back to the menu, no exit
        default: return nothing();
    }
}

// The main menu and the death menu: Escape quits, Space moves on.
KeyMap::Effect inMenu(unsigned char key, Enums::GameState next) {
    switch (key) {
        case KeyMap::KEY_ESCAPE: return quit();
        case KeyMap::KEY_SPACE: return toState(next);
        default: return nothing();
    }
}
}  // namespace

KeyMap::Effect KeyMap::effectOf(Enums::GameState state, unsigned char key) {
    switch (state) {
        case Enums::STATE_INITIAL: return inMenu(key, Enums::STATE_INITIAL_TO_PLAYING);
        case Enums::STATE_DIED: return inMenu(key, Enums::STATE_INITIAL);
        case Enums::STATE_PLAYING: return inPlay(key);
        case Enums::STATE_INITIAL_TO_PLAYING:
        case Enums::STATE_PLAYING_TO_INITIAL:
        case Enums::STATE_PLAYING_TO_DIED:
            break;
    }
    return nothing();
}

bool KeyMap::carryOut(ModelManager& game, unsigned char key) {
    const Effect effect = effectOf(game.getState(), key);
    switch (effect.kind) {
        case QUIT: return false;
        case SET_STATE: game.setState(effect.state); break;
        case PLAYER_ACTION: game.newPlayerAction(effect.action); break;
        case NOTHING: break;
    }
    return true;
}
