// Every key in every game state: the whole table, each of the 256 key codes
// in each of the six states and in a paused game, against the few that act.
#include <gtest/gtest.h>

#include <vector>

#include "keyMap.h"

using namespace Enums;

namespace {
struct Row {
    GameState state;
    bool paused;
    unsigned char key;
    KeyMap::Kind kind;
    GameState newState;
    PlayerAction action;
};

const unsigned char ESC = 27;
const unsigned char SPACE = ' ';

const GameState STATES[] = {STATE_INITIAL, STATE_INITIAL_TO_PLAYING, STATE_PLAYING,
                            STATE_PLAYING_TO_INITIAL, STATE_PLAYING_TO_DIED, STATE_DIED};

// The keys that act; every other key in every state does nothing.
std::vector<Row> actingKeys() {
    std::vector<Row> rows = {
        {STATE_INITIAL, false, SPACE, KeyMap::SET_STATE, STATE_INITIAL_TO_PLAYING, PLAYER_MOVE_LEFT},
        {STATE_INITIAL, false, ESC, KeyMap::QUIT, STATE_INITIAL, PLAYER_MOVE_LEFT},
        {STATE_PLAYING, false, 'a', KeyMap::PLAYER_ACTION, STATE_INITIAL, PLAYER_MOVE_LEFT},
        {STATE_PLAYING, false, 'd', KeyMap::PLAYER_ACTION, STATE_INITIAL, PLAYER_MOVE_RIGHT},
        {STATE_PLAYING, false, 'k', KeyMap::PLAYER_ACTION, STATE_INITIAL, PLAYER_CANON_UP},
        {STATE_PLAYING, false, 'l', KeyMap::PLAYER_ACTION, STATE_INITIAL, PLAYER_CANON_DOWN},
        {STATE_PLAYING, false, 'w', KeyMap::PLAYER_ACTION, STATE_INITIAL, PLAYER_JUMP},
        {STATE_PLAYING, false, SPACE, KeyMap::PLAYER_ACTION, STATE_INITIAL, PLAYER_SHOOT},
        {STATE_PLAYING, false, ESC, KeyMap::SET_STATE, STATE_PLAYING_TO_INITIAL, PLAYER_MOVE_LEFT},  // back to the menu
        {STATE_PLAYING, false, 'p', KeyMap::TOGGLE_PAUSE, STATE_INITIAL, PLAYER_MOVE_LEFT},
        // Paused: p resumes, Escape leaves as in play, the rest of play's keys do nothing.
        {STATE_PLAYING, true, 'p', KeyMap::TOGGLE_PAUSE, STATE_INITIAL, PLAYER_MOVE_LEFT},
        {STATE_PLAYING, true, ESC, KeyMap::SET_STATE, STATE_PLAYING_TO_INITIAL, PLAYER_MOVE_LEFT},
        {STATE_DIED, false, SPACE, KeyMap::SET_STATE, STATE_INITIAL, PLAYER_MOVE_LEFT},
        {STATE_DIED, false, ESC, KeyMap::QUIT, STATE_INITIAL, PLAYER_MOVE_LEFT},
    };
    // The volume's keys, everywhere.
    const std::pair<unsigned char, KeyMap::Kind> volumeKeys[] = {
        {'m', KeyMap::TOGGLE_MUTE}, {'-', KeyMap::VOLUME_DOWN}, {'=', KeyMap::VOLUME_UP}, {'+', KeyMap::VOLUME_UP}};
    for (const auto& [key, kind] : volumeKeys) {
        for (const GameState state : STATES) rows.push_back({state, false, key, kind, STATE_INITIAL, PLAYER_MOVE_LEFT});
        rows.push_back({STATE_PLAYING, true, key, kind, STATE_INITIAL, PLAYER_MOVE_LEFT});
    }
    return rows;
}
const std::vector<Row> ACTING = actingKeys();

const Row* acting(GameState state, bool paused, unsigned char key) {
    for (const Row& row : ACTING) {
        if (row.state == state && row.paused == paused && row.key == key) return &row;
    }
    return nullptr;
}
}  // namespace

TEST(KeyMap, EveryKeyInEveryState) {
    struct Situation {
        GameState state;
        bool paused;
    };
    std::vector<Situation> situations;
    for (const GameState state : STATES) situations.push_back({state, false});
    situations.push_back({STATE_PLAYING, true});  // a game is paused in play only
    int acts = 0;
    for (const Situation& situation : situations) {
        for (int code = 0; code < 256; ++code) {
            const unsigned char key = static_cast<unsigned char>(code);
            const KeyMap::Effect effect = KeyMap::effectOf(situation.state, key, situation.paused);
            const Row* row = acting(situation.state, situation.paused, key);
            SCOPED_TRACE(testing::Message() << "state " << situation.state << (situation.paused ? " paused" : "")
                                            << ", key " << code);
            if (row == nullptr) {
                EXPECT_EQ(effect.kind, KeyMap::NOTHING);  // upper case (P, M too), other keys, the transitions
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
