// Every key in every game state: the whole table, each of the 256 key codes
// in each of the six states, against the few that act.
#include <gtest/gtest.h>

#include <vector>

#include "keyMap.h"

using namespace Enums;

namespace {
struct Row {
    GameState state;
    unsigned char key;
    KeyMap::Kind kind;
    GameState newState;
    PlayerAction action;
};

const unsigned char ESC = 27;
const unsigned char SPACE = ' ';

// The keys that act; every other key in every state does nothing.
const std::vector<Row> ACTING = {
    {STATE_INITIAL, SPACE, KeyMap::SET_STATE, STATE_INITIAL_TO_PLAYING, PLAYER_MOVE_LEFT},
    {STATE_INITIAL, ESC, KeyMap::QUIT, STATE_INITIAL, PLAYER_MOVE_LEFT},
    {STATE_PLAYING, 'a', KeyMap::PLAYER_ACTION, STATE_INITIAL, PLAYER_MOVE_LEFT},
    {STATE_PLAYING, 'd', KeyMap::PLAYER_ACTION, STATE_INITIAL, PLAYER_MOVE_RIGHT},
    {STATE_PLAYING, 'k', KeyMap::PLAYER_ACTION, STATE_INITIAL, PLAYER_CANON_UP},
    {STATE_PLAYING, 'l', KeyMap::PLAYER_ACTION, STATE_INITIAL, PLAYER_CANON_DOWN},
    {STATE_PLAYING, 'w', KeyMap::PLAYER_ACTION, STATE_INITIAL, PLAYER_JUMP},
    {STATE_PLAYING, SPACE, KeyMap::PLAYER_ACTION, STATE_INITIAL, PLAYER_SHOOT},
    {STATE_PLAYING, ESC, KeyMap::SET_STATE, STATE_PLAYING_TO_INITIAL, PLAYER_MOVE_LEFT},  // back to the menu
    {STATE_DIED, SPACE, KeyMap::SET_STATE, STATE_INITIAL, PLAYER_MOVE_LEFT},
    {STATE_DIED, ESC, KeyMap::QUIT, STATE_INITIAL, PLAYER_MOVE_LEFT},
};

const Row* acting(GameState state, unsigned char key) {
    for (const Row& row : ACTING) {
        if (row.state == state && row.key == key) return &row;
    }
    return nullptr;
}
}  // namespace

TEST(KeyMap, EveryKeyInEveryState) {
    const GameState states[] = {STATE_INITIAL, STATE_INITIAL_TO_PLAYING, STATE_PLAYING,
                                STATE_PLAYING_TO_INITIAL, STATE_PLAYING_TO_DIED, STATE_DIED};
    int acts = 0;
    for (const GameState state : states) {
        for (int code = 0; code < 256; ++code) {
            const unsigned char key = static_cast<unsigned char>(code);
            const KeyMap::Effect effect = KeyMap::effectOf(state, key);
            const Row* row = acting(state, key);
            SCOPED_TRACE(testing::Message() << "state " << state << ", key " << code);
            if (row == nullptr) {
                EXPECT_EQ(effect.kind, KeyMap::NOTHING);  // upper case, other keys, the transitions
                continue;
            }
            ++acts;
            ASSERT_EQ(effect.kind, row->kind);
            if (row->kind == KeyMap::SET_STATE) {
                EXPECT_EQ(effect.state, row->newState);
            }
            if (row->kind == KeyMap::PLAYER_ACTION) {
                EXPECT_EQ(effect.action, row->action);
            }
        }
    }
    EXPECT_EQ(acts, static_cast<int>(ACTING.size()));
}
