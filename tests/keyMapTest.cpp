// Every key in every game state: the whole table, each of the 256 key codes
// and the pad's two inputs of its own in each of the six states and in a
// paused game, against the few that act; and what each of a pad's inputs
// does where it matters.
#include <gtest/gtest.h>

#include <vector>

#include "gamepad.h"
#include "keyMap.h"

using namespace Enums;

namespace {
// One situation in which a key acts, and its effect. newState counts only for SET_STATE and action
// only for PLAYER_ACTION; in other rows they hold STATE_INITIAL and PLAYER_MOVE_LEFT as mere
// fillers.
struct Row {
    GameState state;
    bool paused;
    int key;  // a character code, or one of the pad's inputs
    KeyMap::Kind kind;
    GameState newState;
    PlayerAction action;
};

const unsigned char ESC = 27;
const unsigned char SPACE = ' ';

// The exhaustive test and the volume rows both run over this list, so a state left out of it would
// go unchecked. Pause is not a state of its own but a flag beside STATE_PLAYING.
const GameState STATES[] = {STATE_INITIAL, STATE_INITIAL_TO_PLAYING, STATE_PLAYING,
                            STATE_PLAYING_TO_INITIAL, STATE_PLAYING_TO_DIED, STATE_DIED};

// The keys that act; every other key in every state does nothing.
std::vector<Row> actingKeys() {
    // A situation and key may appear in one row only: the lookup returns the first match, and a
    // second row would upset the count at the end of the exhaustive test.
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
        // The pad's Start is Space in the menus and p in play; its shot is Space in play only.
        {STATE_INITIAL, false, KeyMap::PAD_START, KeyMap::SET_STATE, STATE_INITIAL_TO_PLAYING, PLAYER_MOVE_LEFT},
        {STATE_PLAYING, false, KeyMap::PAD_START, KeyMap::TOGGLE_PAUSE, STATE_INITIAL, PLAYER_MOVE_LEFT},
        {STATE_PLAYING, true, KeyMap::PAD_START, KeyMap::TOGGLE_PAUSE, STATE_INITIAL, PLAYER_MOVE_LEFT},
        {STATE_DIED, false, KeyMap::PAD_START, KeyMap::SET_STATE, STATE_INITIAL, PLAYER_MOVE_LEFT},
        {STATE_PLAYING, false, KeyMap::PAD_SHOOT, KeyMap::PLAYER_ACTION, STATE_INITIAL, PLAYER_SHOOT},
    };
    // The volume's keys, everywhere.
    const std::pair<unsigned char, KeyMap::Kind> volumeKeys[] = {
        {'m', KeyMap::TOGGLE_MUTE}, {'-', KeyMap::VOLUME_DOWN}, {'=', KeyMap::VOLUME_UP}, {'+', KeyMap::VOLUME_UP}};
    // Each of the four keys gets seven rows, six for the states and one for the paused game, so 28
    // join the 19 above and make 47.
    for (const auto& [key, kind] : volumeKeys) {
        for (const GameState state : STATES) rows.push_back({state, false, key, kind, STATE_INITIAL, PLAYER_MOVE_LEFT});
        rows.push_back({STATE_PLAYING, true, key, kind, STATE_INITIAL, PLAYER_MOVE_LEFT});
    }
    return rows;
}
const std::vector<Row> ACTING = actingKeys();

// Finds the row for a key in a situation; nullptr means that the key has to do nothing there. The
// pointer stays good because the table is constant once built.
const Row* acting(GameState state, bool paused, int key) {
    for (const Row& row : ACTING) {
        if (row.state == state && row.paused == paused && row.key == key) return &row;
    }
    return nullptr;
}

using S = Enums::GameState;
using A = Enums::PlayerAction;

// The effect a pad input should have. The defaults let a kind that needs neither a state nor an
// action be written alone, and they are not compared for such a kind.
struct Expected {
    KeyMap::Kind kind;
    S state = Enums::STATE_INITIAL;             // for SET_STATE
    A action = Enums::PLAYER_MOVE_LEFT;         // for PLAYER_ACTION
};

// These three keep the cases below readable: an action in play, a change of state, or a kind that
// needs nothing more. The action is the last member, so the state before it has to be filled in as
// well.
Expected does(A action) { return {KeyMap::PLAYER_ACTION, Enums::STATE_INITIAL, action}; }
Expected goesTo(S state) { return {KeyMap::SET_STATE, state}; }
Expected just(KeyMap::Kind kind) { return {kind}; }

// One pad input in one situation. It goes through both steps, from input to key and from key to
// effect, so a mistake in either of them shows here.
struct Case {
    const char* what;
    Gamepad::Input input;
    S state;
    bool paused;
    Expected expected;
};

const S MENU = Enums::STATE_INITIAL;
const S PLAY = Enums::STATE_PLAYING;
const S DIED = Enums::STATE_DIED;

// The idle cases matter as much as the acting ones. West and the right trigger shoot as Space does
// in play, but Space also starts the game from the menu and leaves the death menu; if these inputs
// were turned into plain Space, the cases where they do nothing in the menus would fail.
const std::vector<Case> CASES = {
    {"south jumps", Gamepad::SOUTH, PLAY, false, does(Enums::PLAYER_JUMP)},
    {"west shoots", Gamepad::WEST, PLAY, false, does(Enums::PLAYER_SHOOT)},
    {"right trigger shoots", Gamepad::RIGHT_TRIGGER, PLAY, false, does(Enums::PLAYER_SHOOT)},
    {"stick left drives left", Gamepad::STICK_LEFT, PLAY, false, does(Enums::PLAYER_MOVE_LEFT)},
    {"stick right drives right", Gamepad::STICK_RIGHT, PLAY, false, does(Enums::PLAYER_MOVE_RIGHT)},
    {"d-pad left drives left", Gamepad::DPAD_LEFT, PLAY, false, does(Enums::PLAYER_MOVE_LEFT)},
    {"d-pad right drives right", Gamepad::DPAD_RIGHT, PLAY, false, does(Enums::PLAYER_MOVE_RIGHT)},
    {"left shoulder turns the canon up", Gamepad::SHOULDER_LEFT, PLAY, false, does(Enums::PLAYER_CANON_UP)},
    {"right shoulder turns it down", Gamepad::SHOULDER_RIGHT, PLAY, false, does(Enums::PLAYER_CANON_DOWN)},
    {"right stick up turns it up", Gamepad::RIGHT_STICK_UP, PLAY, false, does(Enums::PLAYER_CANON_UP)},
    {"right stick down turns it down", Gamepad::RIGHT_STICK_DOWN, PLAY, false, does(Enums::PLAYER_CANON_DOWN)},
    {"start in the menu plays", Gamepad::START, MENU, false, goesTo(Enums::STATE_INITIAL_TO_PLAYING)},
    {"start in the death menu goes back", Gamepad::START, DIED, false, goesTo(Enums::STATE_INITIAL)},
    {"start in play pauses", Gamepad::START, PLAY, false, just(KeyMap::TOGGLE_PAUSE)},
    {"start paused resumes", Gamepad::START, PLAY, true, just(KeyMap::TOGGLE_PAUSE)},
    {"back in the menu quits", Gamepad::BACK, MENU, false, just(KeyMap::QUIT)},
    {"back in the death menu quits", Gamepad::BACK, DIED, false, just(KeyMap::QUIT)},
    {"back in play leaves it", Gamepad::BACK, PLAY, false, goesTo(Enums::STATE_PLAYING_TO_INITIAL)},
    {"back paused leaves it", Gamepad::BACK, PLAY, true, goesTo(Enums::STATE_PLAYING_TO_INITIAL)},
    {"paused, south does nothing", Gamepad::SOUTH, PLAY, true, just(KeyMap::NOTHING)},
    {"paused, the stick does nothing", Gamepad::STICK_RIGHT, PLAY, true, just(KeyMap::NOTHING)},
    {"in the menu, west does nothing", Gamepad::WEST, MENU, false, just(KeyMap::NOTHING)},
    {"in the death menu, the trigger does nothing", Gamepad::RIGHT_TRIGGER, DIED, false, just(KeyMap::NOTHING)},
    {"in the menu, the stick does nothing", Gamepad::STICK_LEFT, MENU, false, just(KeyMap::NOTHING)},
    {"rolling in, start does nothing", Gamepad::START, Enums::STATE_INITIAL_TO_PLAYING, false, just(KeyMap::NOTHING)},
    {"rolling out, back does nothing", Gamepad::BACK, Enums::STATE_PLAYING_TO_INITIAL, false, just(KeyMap::NOTHING)},
    {"dying, south does nothing", Gamepad::SOUTH, Enums::STATE_PLAYING_TO_DIED, false, just(KeyMap::NOTHING)},
};
}  // namespace

// Compares the key table with the acting rows in both directions: a key without a row has to do
// nothing, and each row has to be met by exactly one key and situation.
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
        // INPUT_COUNT is the end of the range, taking in the character codes and the pad's own
        // inputs, so a newly added input is expected to do nothing until it gets a row.
        for (int key = 0; key < KeyMap::INPUT_COUNT; ++key) {
            const KeyMap::Effect effect = KeyMap::effectOf(situation.state, key, situation.paused);
            const Row* row = acting(situation.state, situation.paused, key);
            // Names the state and key in the message of a failure inside this pass, which the
            // loops would otherwise leave unknown.
            SCOPED_TRACE(testing::Message() << "state " << situation.state << (situation.paused ? " paused" : "")
                                            << ", key " << key);
            if (row == nullptr) {
                EXPECT_EQ(effect.kind, KeyMap::NOTHING);  // upper case (P, M too), other keys, the transitions
                continue;
            }
            ++acts;
            // Stops at a wrong kind, because the state and action compared next mean something
            // only when the kinds agree.
            ASSERT_EQ(effect.kind, row->kind);
            if (row->kind == KeyMap::SET_STATE) {
                EXPECT_EQ(effect.state, row->newState);
            }
            if (row->kind == KeyMap::PLAYER_ACTION) {
                EXPECT_EQ(effect.action, row->action);
            }
        }
    }
    // Catches rows the loops never matched, such as a duplicate hidden behind the first match or a
    // key out of range. With the present table both sides are 47.
    EXPECT_EQ(acts, static_cast<int>(ACTING.size()));
}

// Every input of a pad through the key table, in the states where it matters.
TEST(KeyMap, EachPadInputInTheStatesWhereItMatters) {
    for (const Case& c : CASES) {
        // The pad has no table of effects of its own: its input becomes a key first, and the pause
        // flag then decides as it does for the keyboard. Start in play gives TOGGLE_PAUSE whether
        // the game is paused or not.
        const KeyMap::Effect effect = KeyMap::effectOf(c.state, Gamepad::keyOf(c.input), c.paused);
        // EXPECT rather than ASSERT, so one wrong input does not hide the cases after it.
        EXPECT_EQ(effect.kind, c.expected.kind) << c.what;
        if (effect.kind == KeyMap::SET_STATE) {
            EXPECT_EQ(effect.state, c.expected.state) << c.what;
        }
        if (effect.kind == KeyMap::PLAYER_ACTION) {
            EXPECT_EQ(effect.action, c.expected.action) << c.what;
        }
    }
}
