// The page's touch buttons (src/web/touchControls.cpp, compiled here
// natively): the key-table input each stands for, a held drive or shot
// repeating 25 times a second while a held jump, canon, pause or Esc stays one
// press, several buttons and fingers at once, and the mode that says which
// buttons the page shows. Times are scripted; inputs are recorded, not played.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "keyMap.h"
#include "touchControls.h"

using namespace std::chrono_literals;

namespace {
using Clock = TouchControls::Clock;
const Clock::time_point T0{};  // the scripted times count from the clock's epoch
const Clock::duration LOOK = 10ms;  // the page looks at the held buttons this often in these tests

// The inputs carried out, in order; quitWith makes that input quit.
struct Recorder {
    std::vector<int> inputs;
    int quitWith = -1;
    TouchControls::CarryOut carryOut() {
        return [this](int input) {
            inputs.push_back(input);
            return input != quitWith;
        };
    }
};

// Looks every LOOK from after `from` up to `to`, both included; false once an input quits.
bool lookUntil(TouchControls& touch, Recorder& recorder, Clock::time_point from, Clock::time_point to) {
    for (Clock::time_point now = from + LOOK; now <= to; now += LOOK) {
        if (!touch.repeatHeld(now, recorder.carryOut())) return false;
    }
    return true;
}

int countOf(const std::vector<int>& inputs, int input) {
    int count = 0;
    for (const int each : inputs) count += each == input ? 1 : 0;
    return count;
}

struct ControlCase {
    const char* name;
    TouchControls::Control control;
    int input;           // the key-table input it stands for
    bool repeats;        // held, it repeats 25 times a second; else it stays one press
};

const ControlCase CONTROLS[] = {
    {"left", TouchControls::LEFT, 'a', true},
    {"right", TouchControls::RIGHT, 'd', true},
    {"shoot", TouchControls::SHOOT, KeyMap::PAD_SHOOT, true},
    {"jump", TouchControls::JUMP, 'w', false},
    {"canonUp", TouchControls::CANON_UP, 'k', false},
    {"canonDown", TouchControls::CANON_DOWN, 'l', false},
    {"start", TouchControls::START, KeyMap::PAD_START, false},  // Space in the menus, the pause in play
    {"back", TouchControls::BACK, KeyMap::KEY_ESCAPE, false},
};
}  // namespace

// Each button by its page's name: touched, its input once; held a second,
// 25 repeats more or none; let go, no more.
TEST(TouchControls, EachButtonHeldForASecondThenLetGo) {
    for (const ControlCase& row : CONTROLS) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(TouchControls::controlNamed(row.name), row.control);
        EXPECT_STREQ(TouchControls::nameOf(row.control), row.name);
        TouchControls touch;
        Recorder recorder;
        ASSERT_TRUE(touch.press(row.control, true, T0, recorder.carryOut()));
        ASSERT_EQ(recorder.inputs, std::vector<int>{row.input});
        EXPECT_TRUE(touch.held(row.control));
        ASSERT_TRUE(lookUntil(touch, recorder, T0, T0 + 1s));
        EXPECT_EQ(countOf(recorder.inputs, row.input), row.repeats ? 1 + 25 : 1);
        EXPECT_EQ(recorder.inputs.size(), static_cast<size_t>(countOf(recorder.inputs, row.input)));
        ASSERT_TRUE(touch.press(row.control, false, T0 + 1s, recorder.carryOut()));
        const size_t heldInputs = recorder.inputs.size();
        ASSERT_TRUE(lookUntil(touch, recorder, T0 + 1s, T0 + 2s));
        EXPECT_EQ(recorder.inputs.size(), heldInputs) << "a button let go went on";
        EXPECT_FALSE(touch.held(row.control));
    }
    EXPECT_EQ(TouchControls::controlNamed("fire"), TouchControls::NO_CONTROL);
    TouchControls touch;
    Recorder recorder;
    EXPECT_TRUE(touch.press(TouchControls::NO_CONTROL, true, T0, recorder.carryOut()));
    EXPECT_TRUE(recorder.inputs.empty());
}

// Driving right while shooting and turning the canon: each button keeps its
// own pace; a second finger on a held button is no new press, and the button
// is let go as the page says, once its last finger has left.
TEST(TouchControls, SeveralButtonsAndFingersAtOnce) {
    TouchControls touch;
    Recorder recorder;
    ASSERT_TRUE(touch.press(TouchControls::RIGHT, true, T0, recorder.carryOut()));
    ASSERT_TRUE(touch.press(TouchControls::SHOOT, true, T0 + 20ms, recorder.carryOut()));
    ASSERT_TRUE(touch.press(TouchControls::CANON_UP, true, T0 + 30ms, recorder.carryOut()));
    ASSERT_TRUE(touch.press(TouchControls::RIGHT, true, T0 + 50ms, recorder.carryOut()));  // another finger
    ASSERT_TRUE(lookUntil(touch, recorder, T0, T0 + 1s));
    EXPECT_EQ(countOf(recorder.inputs, 'd'), 1 + 25);
    EXPECT_EQ(countOf(recorder.inputs, KeyMap::PAD_SHOOT), 1 + 24);  // its repeats from 60 ms on: the last at 980 ms
    EXPECT_EQ(countOf(recorder.inputs, 'k'), 1);
    ASSERT_TRUE(touch.press(TouchControls::RIGHT, false, T0 + 1s, recorder.carryOut()));
    recorder.inputs.clear();
    ASSERT_TRUE(lookUntil(touch, recorder, T0 + 1s, T0 + 1s + 400ms));
    EXPECT_EQ(countOf(recorder.inputs, 'd'), 0);
    EXPECT_EQ(countOf(recorder.inputs, KeyMap::PAD_SHOOT), 10);
    // The canon turns again only when touched again.
    ASSERT_TRUE(touch.press(TouchControls::CANON_UP, false, T0 + 2s, recorder.carryOut()));
    ASSERT_TRUE(touch.press(TouchControls::CANON_UP, true, T0 + 2s, recorder.carryOut()));
    EXPECT_EQ(countOf(recorder.inputs, 'k'), 1);
}

// A look that comes late (a stalled frame) catches up a few repeats, not the
// whole time missed, and the pace starts again from there.
TEST(TouchControls, ALateLookRepeatsAFewTimesOnly) {
    TouchControls touch;
    Recorder recorder;
    ASSERT_TRUE(touch.press(TouchControls::LEFT, true, T0, recorder.carryOut()));
    ASSERT_TRUE(touch.repeatHeld(T0 + 1s, recorder.carryOut()));
    EXPECT_EQ(recorder.inputs.size(), static_cast<size_t>(1 + Gamepad::MOST_REPEATS_PER_LOOK));
    ASSERT_TRUE(touch.repeatHeld(T0 + 1s + 39ms, recorder.carryOut()));
    EXPECT_EQ(recorder.inputs.size(), static_cast<size_t>(1 + Gamepad::MOST_REPEATS_PER_LOOK));
    ASSERT_TRUE(touch.repeatHeld(T0 + 1s + 40ms, recorder.carryOut()));
    EXPECT_EQ(recorder.inputs.size(), static_cast<size_t>(2 + Gamepad::MOST_REPEATS_PER_LOOK));
}

// An input that quits (Esc in a menu) is the caller's to carry out: press and
// the repeats say so, and stop there.
TEST(TouchControls, AnInputThatQuitsIsReported) {
    TouchControls touch;
    Recorder recorder;
    recorder.quitWith = KeyMap::KEY_ESCAPE;
    EXPECT_FALSE(touch.press(TouchControls::BACK, true, T0, recorder.carryOut()));
    recorder.quitWith = 'd';
    EXPECT_FALSE(touch.press(TouchControls::RIGHT, true, T0, recorder.carryOut()));
    EXPECT_FALSE(touch.repeatHeld(T0 + 40ms, recorder.carryOut()));
}

// Which buttons the page shows in each state.
TEST(TouchControls, ModeOfEachState) {
    struct ModeCase {
        Enums::GameState state;
        bool paused;
        std::string mode;
    };
    const ModeCase cases[] = {
        {Enums::STATE_INITIAL, false, "menu"},
        {Enums::STATE_INITIAL_TO_PLAYING, false, "play"},
        {Enums::STATE_PLAYING, false, "play"},
        {Enums::STATE_PLAYING, true, "paused"},
        {Enums::STATE_PLAYING_TO_DIED, false, "play"},
        {Enums::STATE_DIED, false, "died"},
        {Enums::STATE_PLAYING_TO_INITIAL, false, "leaving"},
    };
    for (const ModeCase& row : cases) {
        EXPECT_EQ(TouchControls::modeOf(row.state, row.paused), row.mode) << "state " << row.state << " paused " << row.paused;
    }
}
