// The browser's pads (src/web/gamepadWeb.cpp with the shared gamepadKeys.cpp),
// compiled for this machine against a stand-in for Emscripten's html5.h
// whose calls this file answers from a scripted pad of the standard layout.
// Played on the game core as the page plays them: the pads looked at every
// frame, at 60 frames a second, whether anything changed or not. A held
// button is one press, a held direction repeats 25 times a second whichever
// way it is held, every control of the standard layout does what the same
// control does on the desktop (padControls.h), and the right trigger is read
// by how far it is pulled.
#include <gtest/gtest.h>

#include <emscripten/html5.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "gamepad.h"
#include "glContext.h"
#include "keyMap.h"
#include "padControls.h"
#include "scriptedGame.h"

using padControls::Control;

namespace {
// The standard layout (the W3C Gamepad API's standard mapping):
// buttons 0 to 16, axes 0 to 3, each stick's y growing downward.
const int STANDARD_BUTTONS = 17;
const int STANDARD_AXES = 4;

// How a control of the standard layout is worked: a button pressed, or an
// axis pushed all the way to one end.
struct StandardWay {
    Control control;
    bool axis;
    int number;
    double value;  // the axis's end; 1 for a button
};

const StandardWay STANDARD[padControls::CONTROL_COUNT] = {
    {padControls::FACE_SOUTH, false, 0, 1.0},
    {padControls::FACE_EAST, false, 1, 1.0},
    {padControls::FACE_WEST, false, 2, 1.0},
    {padControls::FACE_NORTH, false, 3, 1.0},
    {padControls::LEFT_SHOULDER, false, 4, 1.0},
    {padControls::RIGHT_SHOULDER, false, 5, 1.0},
    {padControls::LEFT_TRIGGER, false, 6, 1.0},
    {padControls::RIGHT_TRIGGER, false, 7, 1.0},
    {padControls::BACK_BUTTON, false, 8, 1.0},
    {padControls::START_BUTTON, false, 9, 1.0},
    {padControls::LEFT_STICK_PRESSED, false, 10, 1.0},
    {padControls::RIGHT_STICK_PRESSED, false, 11, 1.0},
    {padControls::DPAD_UP, false, 12, 1.0},
    {padControls::DPAD_DOWN, false, 13, 1.0},
    {padControls::DPAD_LEFT, false, 14, 1.0},
    {padControls::DPAD_RIGHT, false, 15, 1.0},
    {padControls::GUIDE_BUTTON, false, 16, 1.0},
    {padControls::LEFT_STICK_LEFT, true, 0, -1.0},
    {padControls::LEFT_STICK_RIGHT, true, 0, 1.0},
    {padControls::LEFT_STICK_UP, true, 1, -1.0},
    {padControls::LEFT_STICK_DOWN, true, 1, 1.0},
    {padControls::RIGHT_STICK_LEFT, true, 2, -1.0},
    {padControls::RIGHT_STICK_RIGHT, true, 2, 1.0},
    {padControls::RIGHT_STICK_UP, true, 3, -1.0},
    {padControls::RIGHT_STICK_DOWN, true, 3, 1.0},
};

std::string wayName(const StandardWay& way) {
    if (!way.axis) return "button " + std::to_string(way.number);
    return "axis " + std::to_string(way.number) + (way.value < 0 ? " at -1" : " at +1");
}

// The pads as the page's browser shows them: the slots of
// navigator.getGamepads(), and the snapshot the last sample took of them.
struct ScriptedBrowser {
    std::vector<EmscriptenGamepadEvent> slots;
    std::vector<EmscriptenGamepadEvent> sampled;

    // A pad of the standard layout in the first slot, at rest.
    void plugInStandardPad(const char* id) {
        EmscriptenGamepadEvent pad{};
        pad.numButtons = STANDARD_BUTTONS;
        pad.numAxes = STANDARD_AXES;
        pad.connected = 1;
        std::snprintf(pad.id, sizeof pad.id, "%s", id);
        std::snprintf(pad.mapping, sizeof pad.mapping, "standard");
        slots = {pad};
    }
    // Pressed or let go, pushed all the way or back to rest.
    void work(const StandardWay& way, bool down) {
        if (way.axis) {
            slots.at(0).axis[way.number] = down ? way.value : 0.0;
            return;
        }
        pull(way, down ? 1.0 : 0.0, down);
    }
    // A button pressed part way: its value, and whether the browser counts it pressed.
    void pull(const StandardWay& button, double value, bool pressed) {
        slots.at(0).analogButton[button.number] = value;
        slots.at(0).digitalButton[button.number] = pressed ? 1 : 0;
    }
};
ScriptedBrowser browser;
}  // namespace

// The three calls of html5.h that gamepadWeb.cpp reads the pads with, as Emscripten answers them.
extern "C" EMSCRIPTEN_RESULT emscripten_sample_gamepad_data(void) {
    browser.sampled = browser.slots;
    return EMSCRIPTEN_RESULT_SUCCESS;
}

extern "C" int emscripten_get_num_gamepads(void) { return static_cast<int>(browser.sampled.size()); }

extern "C" EMSCRIPTEN_RESULT emscripten_get_gamepad_status(int index, EmscriptenGamepadEvent* gamepadState) {
    if (index < 0 || index >= emscripten_get_num_gamepads()) return EMSCRIPTEN_RESULT_INVALID_PARAM;
    *gamepadState = browser.sampled[static_cast<size_t>(index)];
    return EMSCRIPTEN_RESULT_SUCCESS;
}

namespace {
const Gamepad::Clock::duration FRAME =
    std::chrono::duration_cast<Gamepad::Clock::duration>(std::chrono::duration<double>(1.0 / 60));
const char* const PAD_NAME = "Test Pad (STANDARD GAMEPAD Vendor: 045e Product: 028e)";

const char* stateName(Enums::GameState state) {
    switch (state) {
        case Enums::STATE_INITIAL: return "menu";
        case Enums::STATE_INITIAL_TO_PLAYING: return "starting";
        case Enums::STATE_PLAYING: return "playing";
        case Enums::STATE_PLAYING_TO_INITIAL: return "leaving";
        case Enums::STATE_PLAYING_TO_DIED: return "dying";
        case Enums::STATE_DIED: return "dead";
    }
    return "?";
}

// What a key-table input does in play, in the words of DeedLog.
std::string deedOf(int key) {
    switch (key) {
        case 'a': return "drives-left";
        case 'd': return "drives-right";
        case 'k': return "canon-up";
        case 'l': return "canon-down";
        case 'w': return "jumps";
        case KeyMap::PAD_SHOOT: return "shoots";
        case KeyMap::PAD_START: return "pauses";
        case KeyMap::KEY_ESCAPE: return "leaving";
        default: return "";
    }
}

// How often the sound was heard: ScriptedGame::heard's words.
size_t timesHeard(const std::string& heard, SoundEvent sound) {
    std::istringstream words(heard);
    size_t count = 0;
    for (std::string word; words >> word;) count += word == soundName(sound) ? 1 : 0;
    return count;
}

// What the game did, frame by frame, in words: a new state by its name,
// pausing and resuming, asking to quit; and in play the car driving (once a
// frame whatever its steps), its canon turning, and its jumps and shots as
// they are heard.
class DeedLog {
public:
    explicit DeedLog(ScriptedGame& run) : run(run) { look(); }

    void afterStep() {
        const Look was = last;
        look();
        ModelManager& game = run.core();
        if (last.state != was.state) say(stateName(last.state));
        if (last.paused != was.paused) say(last.paused ? "pauses" : "resumes");
        if (last.quit && !was.quit) say("quits");
        if (game.getState() != Enums::STATE_PLAYING) return;
        if (last.x != was.x) say(last.x < was.x ? "drives-left" : "drives-right");
        if (last.canon != was.canon) say(last.canon > was.canon ? "canon-up" : "canon-down");
        for (size_t n = was.jumps; n < last.jumps; ++n) say("jumps");
        for (size_t n = was.shots; n < last.shots; ++n) say("shoots");
    }
    // What was said since the last take.
    std::string take() {
        std::string said;
        said.swap(words);
        return said;
    }

private:
    struct Look {
        Enums::GameState state;
        bool paused, quit;
        float x, canon;
        size_t jumps, shots;
    };

    void look() {
        ModelManager& game = run.core();
        const Player& car = *game.player;
        last = {game.getState(), game.pause.paused, run.quitAsked, car.position[0], car.turretRotation,
                timesHeard(run.heard, SOUND_CAR_JUMPS), timesHeard(run.heard, SOUND_CAR_FIRES)};
    }
    void say(const char* word) { words += (words.empty() ? "" : " ") + std::string(word); }

    ScriptedGame& run;
    Look last{};
    std::string words;
};

// The game core with the browser's pads looked at by the frame loop as the
// page's loop looks at them (each frame; paused, on the loop's timer), on a
// clock of the test's own that moves on 1/60 s a frame.
class BrowserPadPlay : public ::testing::Test {
protected:
    void SetUp() override {
        browser = ScriptedBrowser{};
        browser.plugInStandardPad(PAD_NAME);
        ASSERT_TRUE(gamepad.open());
        run.lookAtPads = [this] { return gamepad.play(run.core(), now); };
        run.afterStep = [this] {
            now += FRAME;
            deeds.afterStep();
        };
    }

    // A game in play with nothing in the world, the car on the ground with
    // its canon level at the start line, able to shoot, not paused.
    void freshPlay() {
        ModelManager& game = run.core();
        if (game.pause.paused) run.press('p');
        if (game.getState() != Enums::STATE_PLAYING) {
            ASSERT_EQ(run.run("until-menu space until-play"), "");
        }
        ASSERT_TRUE(run.stepUntil([&] { return game.player->isNotJumping() && game.player->canFire(); }));
        ASSERT_EQ(run.run("clear health=100"), "");
        game.player->position[0] = 0.0f;
        game.player->turretRotation = 0.0f;
        run.step();
        deeds.take();
    }

    void toMenu() {
        ModelManager& game = run.core();
        if (game.pause.paused) run.press('p');
        if (game.getState() == Enums::STATE_PLAYING) run.press(KeyMap::KEY_ESCAPE);
        ASSERT_EQ(run.run("until-menu"), "");
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) run.step();
    }

    const bool context = (glContext::ensure(), true);  // before the game core, which loads its textures
    ScriptedGame run{RANDOM_SEED};
    Gamepad gamepad;
    Gamepad::Clock::time_point now;
    DeedLog deeds{run};
};
}  // namespace

// Each control of the standard layout, worked for one look in play, does what
// the same control does on the desktop: the shared table's input, standing
// for its key. The browser's numbers are read as that input by the web's
// own mapping (the right trigger, an analog button, by its value).
TEST_F(BrowserPadPlay, EveryControlOfTheStandardLayoutDoesWhatTheDesktopsDoes) {
    std::set<std::pair<int, int>> buttons;
    std::set<std::pair<int, int>> axisEnds;
    for (int i = 0; i < padControls::CONTROL_COUNT; ++i) {
        const StandardWay& way = STANDARD[i];
        ASSERT_EQ(way.control, i) << "STANDARD lists the controls in the order of padControls::Control";
        if (way.axis) {
            ASSERT_LT(way.number, STANDARD_AXES) << wayName(way);
            axisEnds.insert({way.number, way.value < 0 ? -1 : 1});
        } else {
            ASSERT_LT(way.number, STANDARD_BUTTONS) << wayName(way);
            buttons.insert({way.number, 1});
        }
    }
    EXPECT_EQ(buttons.size(), static_cast<size_t>(STANDARD_BUTTONS)) << "a standard button left out or listed twice";
    EXPECT_EQ(axisEnds.size(), static_cast<size_t>(2 * STANDARD_AXES)) << "an axis's end left out or listed twice";

    const int RIGHT_TRIGGER_BUTTON = 7;
    for (const StandardWay& way : STANDARD) {
        const padControls::Row& row = padControls::ROWS[way.control];
        const std::string name = std::string(row.name) + " (" + wayName(way) + ")";
        EXPECT_EQ(Gamepad::keyOf(row.input), row.key) << name;
        if (way.axis) {
            EXPECT_EQ(Gamepad::inputOfAxis(way.number, static_cast<int>(way.value * Gamepad::AXIS_MAX)), row.input)
                << name;
        } else if (way.number != RIGHT_TRIGGER_BUTTON) {
            EXPECT_EQ(Gamepad::inputOfButton(way.number), row.input) << name;
        }
        ASSERT_NO_FATAL_FAILURE(freshPlay()) << name;
        browser.work(way, true);
        frames(1);
        browser.work(way, false);
        frames(1);  // an asked pause is taken with the next frame
        EXPECT_EQ(deeds.take(), deedOf(row.key)) << name;
        ASSERT_FALSE(run.quitAsked) << name;
    }
}

// Looked at every frame, a button held down is still one press: whatever it
// did, it does once until it is let go.
TEST_F(BrowserPadPlay, AHeldButtonIsOnePress) {
    struct HeldCase {
        const char* name;
        std::string from;  // the script that gets the game there
        Control held;
        int frames;
        const char* said;  // what the game did meanwhile (DeedLog)
    };
    const HeldCase cases[] = {
        {"Start held in play pauses once", PLAY, padControls::START_BUTTON, 120, "pauses"},
        {"Start held in the menu starts one game, unpaused", "", padControls::START_BUTTON, 240,
         "starting playing"},  // a game start takes 2 s
        {"A held jumps once", PLAY, padControls::FACE_SOUTH, 120, "jumps"},
        {"the right stick held up turns the canon one step up", PLAY, padControls::RIGHT_STICK_UP, 120,
         "canon-up"},
        {"the right stick held down turns it one step down", PLAY, padControls::RIGHT_STICK_DOWN, 120,
         "canon-down"},
        {"Back held in play goes back to the menu, and no further", PLAY, padControls::BACK_BUTTON, 600,
         "leaving menu"},
    };
    for (const HeldCase& c : cases) {
        ASSERT_NO_FATAL_FAILURE(toMenu()) << c.name;
        ASSERT_EQ(run.run(c.from), "") << c.name;
        if (!c.from.empty()) {
            ASSERT_NO_FATAL_FAILURE(freshPlay()) << c.name;
        }
        deeds.take();
        browser.work(STANDARD[c.held], true);
        frames(c.frames);
        browser.work(STANDARD[c.held], false);
        frames(10);
        EXPECT_EQ(deeds.take(), c.said) << c.name;
        ASSERT_FALSE(run.quitAsked) << c.name;
    }
}

// Held, a direction drives one step at once and then 25 steps a second, as
// a held key does, whichever way and with whichever control: a second of
// frames at 60 Hz drives 25 steps; let go, the car stops.
TEST_F(BrowserPadPlay, AHeldDirectionRepeats25TimesASecondEitherWay) {
    struct RepeatCase {
        const char* name;
        Control held;
        float fromX;      // the far end of the road, so that a second's drive fits
        float direction;  // -1 left, +1 right
    };
    ASSERT_EQ(run.run(PLAY), "");
    Player& car = *run.core().player;
    const RepeatCase cases[] = {
        {"the left stick held left", padControls::LEFT_STICK_LEFT, car.playerLocMax, -1.0f},
        {"the left stick held right", padControls::LEFT_STICK_RIGHT, car.playerLocMin, 1.0f},
        {"the d-pad held left", padControls::DPAD_LEFT, car.playerLocMax, -1.0f},
        {"the d-pad held right", padControls::DPAD_RIGHT, car.playerLocMin, 1.0f},
    };
    const int SECOND_FRAMES = 60;
    const long STEPS_A_SECOND = 25;
    for (const RepeatCase& c : cases) {
        ASSERT_NO_FATAL_FAILURE(freshPlay()) << c.name;
        car.position[0] = c.fromX;
        browser.work(STANDARD[c.held], true);
        frames(SECOND_FRAMES);
        const double steps = (car.position[0] - c.fromX) / (c.direction * car.playerSpeed);
        EXPECT_EQ(std::lround(steps), STEPS_A_SECOND) << c.name << ": steps in a second held";
        browser.work(STANDARD[c.held], false);
        frames(1);
        const float letGo = car.position[0];
        frames(SECOND_FRAMES);
        EXPECT_EQ(car.position[0], letGo) << c.name << ": let go, the car drives on";
    }
}

// The right trigger, an analog button, is read by how far it is pulled, as
// SDL's trigger axis is on the desktop: past half way it shoots, short of it
// nothing, whatever the browser says of the button being pressed.
TEST_F(BrowserPadPlay, TheRightTriggerShootsPulledPastHalfWay) {
    struct PullCase {
        double pulled;  // of all the way
        bool pressed;   // the browser's own verdict
        const char* said;
    };
    const double halfWay = static_cast<double>(Gamepad::TRIGGER_PRESSED) / Gamepad::AXIS_MAX;
    const PullCase cases[] = {
        {1.0, true, "shoots"},
        {halfWay + 0.03, true, "shoots"},
        {halfWay - 0.03, true, ""},
        {0.1, false, ""},
    };
    const StandardWay& trigger = STANDARD[padControls::RIGHT_TRIGGER];
    ASSERT_EQ(run.run(PLAY), "");
    for (const PullCase& c : cases) {
        ASSERT_NO_FATAL_FAILURE(freshPlay()) << c.pulled;
        browser.pull(trigger, c.pulled, c.pressed);
        frames(1);
        browser.work(trigger, false);
        frames(1);
        EXPECT_EQ(deeds.take(), c.said) << "pulled " << c.pulled << (c.pressed ? ", pressed" : ", not pressed");
    }
}
