/*
 * Turns an input and the game's state into an effect, then carries that effect out on the game.
 * carryOut reads the state and the pause flag, effectOf picks the small table that applies, and
 * the result is a plain value, so looking up an effect changes nothing. An input without a case,
 * such as the 0 that Gamepad::keyOf gives for no input, ends as NOTHING.
 */
#include "keyMap.h"

#include "modelManager.h"

namespace {
// The state and action here are fillers; an Effect's kind tells which of its other fields may be
// read.
KeyMap::Effect nothing() { return {KeyMap::NOTHING, Enums::STATE_INITIAL, Enums::PLAYER_MOVE_LEFT}; }
KeyMap::Effect quit() { return {KeyMap::QUIT, Enums::STATE_INITIAL, Enums::PLAYER_MOVE_LEFT}; }
KeyMap::Effect toState(Enums::GameState state) { return {KeyMap::SET_STATE, state, Enums::PLAYER_MOVE_LEFT}; }
KeyMap::Effect act(Enums::PlayerAction action) { return {KeyMap::PLAYER_ACTION, Enums::STATE_INITIAL, action}; }
KeyMap::Effect just(KeyMap::Kind kind) { return {kind, Enums::STATE_INITIAL, Enums::PLAYER_MOVE_LEFT}; }

KeyMap::Effect inPlay(int input) {
    switch (input) {
        case 'a': return act(Enums::PLAYER_MOVE_LEFT);
        case 'd': return act(Enums::PLAYER_MOVE_RIGHT);
        case 'k': return act(Enums::PLAYER_CANON_UP);
        case 'l': return act(Enums::PLAYER_CANON_DOWN);
        case 'w': return act(Enums::PLAYER_JUMP);
        case 'p':
        case KeyMap::PAD_START: return just(KeyMap::TOGGLE_PAUSE);
        case KeyMap::KEY_SPACE:
        case KeyMap::PAD_SHOOT: return act(Enums::PLAYER_SHOOT);
        case KeyMap::KEY_ESCAPE: return toState(Enums::STATE_PLAYING_TO_INITIAL);  // back to the menu, no exit
        default: return nothing();
    }
}

KeyMap::Effect inPause(int input) {
    switch (input) {
        case 'p':
        case KeyMap::PAD_START: return just(KeyMap::TOGGLE_PAUSE);
        case KeyMap::KEY_ESCAPE: return toState(Enums::STATE_PLAYING_TO_INITIAL);
        default: return nothing();
    }
}

// The volume's keys act in every state, paused or not.
KeyMap::Effect volumeKey(int input) {
    switch (input) {
        case 'm': return just(KeyMap::TOGGLE_MUTE);
        case '-': return just(KeyMap::VOLUME_DOWN);
        case '=':
        case '+': return just(KeyMap::VOLUME_UP);
        default: return nothing();
    }
}

// The main menu and the death menu: Escape quits, Space (or the pad's Start) moves on.
KeyMap::Effect inMenu(int input, Enums::GameState next) {
    switch (input) {
        case KeyMap::KEY_ESCAPE: return quit();
        case KeyMap::KEY_SPACE:
        case KeyMap::PAD_START: return toState(next);
        default: return nothing();
    }
}
}  // namespace

KeyMap::Effect KeyMap::effectOf(Enums::GameState state, int input, bool paused) {
    const Effect volume = volumeKey(input);
    // Asked first, so these keys work even during the transitions. The other tables must not reuse
    // m, -, = or +, since a case for them there would never be reached.
    if (volume.kind != NOTHING) return volume;
    // The flag counts only together with STATE_PLAYING; if it were set in a menu, the menu's keys
    // would still act.
    if (paused && state == Enums::STATE_PLAYING) return inPause(input);
    switch (state) {
        case Enums::STATE_INITIAL: return inMenu(input, Enums::STATE_INITIAL_TO_PLAYING);
        // Space here only leads back to the main menu; it takes a second Space there to reach
        // STATE_INITIAL_TO_PLAYING.
        case Enums::STATE_DIED: return inMenu(input, Enums::STATE_INITIAL);
        case Enums::STATE_PLAYING: return inPlay(input);
        case Enums::STATE_INITIAL_TO_PLAYING:
        case Enums::STATE_PLAYING_TO_INITIAL:
        case Enums::STATE_PLAYING_TO_DIED:
            // Naming these states instead of writing a default lets a compiler warn when a new
            // state has no case.
            break;
    }
    return nothing();
}

bool KeyMap::carryOut(ModelManager& game, int input) {
    const Effect effect = effectOf(game.getState(), input, game.pause.paused);
    switch (effect.kind) {
        case QUIT: return false;
        case SET_STATE:
            game.setPaused(false);  // leaving play ends a pause
            game.setState(effect.state);
            break;
        case PLAYER_ACTION: game.newPlayerAction(effect.action); break;
        case TOGGLE_PAUSE: game.setPaused(!game.pause.paused); break;
        case VOLUME_DOWN: game.changeVolume(Volume::STEP_DOWN); break;
        case VOLUME_UP: game.changeVolume(Volume::STEP_UP); break;
        case TOGGLE_MUTE: game.changeVolume(Volume::TOGGLE_MUTE); break;
        case NOTHING: break;
    }
    return true;
}
