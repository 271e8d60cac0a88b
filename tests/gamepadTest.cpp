// The gamepad: what each button and stick stands for in every state, and a
// virtual controller (SDL's, living in this process) played on the game core
// through the game's own pad input: plugged in, starting a game, driving,
// shooting, turning the canon, and pulled out mid-drive.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "frameScript.h"
#include "gamepad.h"
#include "glContext.h"
#include "keyMap.h"
#include "pausePanel.h"
#include "scriptedGame.h"
#include "screenshot.h"

namespace {
const int STICK_FULL = 32767;
const int INSIDE_DEAD_ZONE = Gamepad::STICK_DEAD_ZONE - 1000;

using S = Enums::GameState;
using A = Enums::PlayerAction;

struct Expected {
    KeyMap::Kind kind;
    S state = Enums::STATE_INITIAL;             // for SET_STATE
    A action = Enums::PLAYER_MOVE_LEFT;         // for PLAYER_ACTION
};

Expected does(A action) { return {KeyMap::PLAYER_ACTION, Enums::STATE_INITIAL, action}; }
Expected goesTo(S state) { return {KeyMap::SET_STATE, state}; }
Expected just(KeyMap::Kind kind) { return {kind}; }

struct Case {
    const char* what;
    Gamepad::Input input;
    S state;
    bool paused;
    Expected expected;
};

const S MENU = Enums::STATE_INITIAL;
const S IN_PLAY = Enums::STATE_PLAYING;
const S DIED = Enums::STATE_DIED;

const std::vector<Case> CASES = {
    {"south jumps", Gamepad::SOUTH, IN_PLAY, false, does(Enums::PLAYER_JUMP)},
    {"west shoots", Gamepad::WEST, IN_PLAY, false, does(Enums::PLAYER_SHOOT)},
    {"right trigger shoots", Gamepad::RIGHT_TRIGGER, IN_PLAY, false, does(Enums::PLAYER_SHOOT)},
    {"stick left drives left", Gamepad::STICK_LEFT, IN_PLAY, false, does(Enums::PLAYER_MOVE_LEFT)},
    {"stick right drives right", Gamepad::STICK_RIGHT, IN_PLAY, false, does(Enums::PLAYER_MOVE_RIGHT)},
    {"d-pad left drives left", Gamepad::DPAD_LEFT, IN_PLAY, false, does(Enums::PLAYER_MOVE_LEFT)},
    {"d-pad right drives right", Gamepad::DPAD_RIGHT, IN_PLAY, false, does(Enums::PLAYER_MOVE_RIGHT)},
    {"left shoulder turns the canon up", Gamepad::SHOULDER_LEFT, IN_PLAY, false, does(Enums::PLAYER_CANON_UP)},
    {"right shoulder turns it down", Gamepad::SHOULDER_RIGHT, IN_PLAY, false, does(Enums::PLAYER_CANON_DOWN)},
    {"right stick up turns it up", Gamepad::RIGHT_STICK_UP, IN_PLAY, false, does(Enums::PLAYER_CANON_UP)},
    {"right stick down turns it down", Gamepad::RIGHT_STICK_DOWN, IN_PLAY, false, does(Enums::PLAYER_CANON_DOWN)},
    {"start in the menu plays", Gamepad::START, MENU, false, goesTo(Enums::STATE_INITIAL_TO_PLAYING)},
    {"start in the death menu goes back", Gamepad::START, DIED, false, goesTo(Enums::STATE_INITIAL)},
    {"start in play pauses", Gamepad::START, IN_PLAY, false, just(KeyMap::TOGGLE_PAUSE)},
    {"start paused resumes", Gamepad::START, IN_PLAY, true, just(KeyMap::TOGGLE_PAUSE)},
    {"back in the menu quits", Gamepad::BACK, MENU, false, just(KeyMap::QUIT)},
    {"back in the death menu quits", Gamepad::BACK, DIED, false, just(KeyMap::QUIT)},
    {"back in play leaves it", Gamepad::BACK, IN_PLAY, false, goesTo(Enums::STATE_PLAYING_TO_INITIAL)},
    {"back paused leaves it", Gamepad::BACK, IN_PLAY, true, goesTo(Enums::STATE_PLAYING_TO_INITIAL)},
    {"paused, south does nothing", Gamepad::SOUTH, IN_PLAY, true, just(KeyMap::NOTHING)},
    {"paused, the stick does nothing", Gamepad::STICK_RIGHT, IN_PLAY, true, just(KeyMap::NOTHING)},
    {"in the menu, west does nothing", Gamepad::WEST, MENU, false, just(KeyMap::NOTHING)},
    {"in the death menu, the trigger does nothing", Gamepad::RIGHT_TRIGGER, DIED, false, just(KeyMap::NOTHING)},
    {"in the menu, the stick does nothing", Gamepad::STICK_LEFT, MENU, false, just(KeyMap::NOTHING)},
    {"rolling in, start does nothing", Gamepad::START, Enums::STATE_INITIAL_TO_PLAYING, false, just(KeyMap::NOTHING)},
    {"rolling out, back does nothing", Gamepad::BACK, Enums::STATE_PLAYING_TO_INITIAL, false, just(KeyMap::NOTHING)},
    {"dying, south does nothing", Gamepad::SOUTH, Enums::STATE_PLAYING_TO_DIED, false, just(KeyMap::NOTHING)},
};
}  // namespace

// Every input through the key table, in the states where it matters.
TEST(GamepadMapping, EachInputDoesWhatItsKeyDoes) {
    for (const Case& c : CASES) {
        const KeyMap::Effect effect = KeyMap::effectOf(c.state, Gamepad::keyOf(c.input, c.state), c.paused);
        EXPECT_EQ(effect.kind, c.expected.kind) << c.what;
        if (effect.kind == KeyMap::SET_STATE) {
            EXPECT_EQ(effect.state, c.expected.state) << c.what;
        }
        if (effect.kind == KeyMap::PLAYER_ACTION) {
            EXPECT_EQ(effect.action, c.expected.action) << c.what;
        }
    }
}

// SDL's buttons and axes as inputs: the stick's dead zone holds nothing.
TEST(GamepadMapping, ButtonsAndAxesAsInputs) {
    struct AxisCase {
        int axis, value;
        Gamepad::Input input;
    };
    const AxisCase axes[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, -STICK_FULL, Gamepad::STICK_LEFT},
        {SDL_CONTROLLER_AXIS_LEFTX, STICK_FULL, Gamepad::STICK_RIGHT},
        {SDL_CONTROLLER_AXIS_LEFTX, -INSIDE_DEAD_ZONE, Gamepad::NO_INPUT},
        {SDL_CONTROLLER_AXIS_LEFTX, INSIDE_DEAD_ZONE, Gamepad::NO_INPUT},
        {SDL_CONTROLLER_AXIS_LEFTY, STICK_FULL, Gamepad::NO_INPUT},  // up and down drive nothing
        {SDL_CONTROLLER_AXIS_RIGHTY, -STICK_FULL, Gamepad::RIGHT_STICK_UP},
        {SDL_CONTROLLER_AXIS_RIGHTY, STICK_FULL, Gamepad::RIGHT_STICK_DOWN},
        {SDL_CONTROLLER_AXIS_RIGHTY, INSIDE_DEAD_ZONE, Gamepad::NO_INPUT},
        {SDL_CONTROLLER_AXIS_RIGHTX, STICK_FULL, Gamepad::NO_INPUT},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, STICK_FULL, Gamepad::RIGHT_TRIGGER},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, Gamepad::TRIGGER_PRESSED - 1000, Gamepad::NO_INPUT},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, STICK_FULL, Gamepad::NO_INPUT},
    };
    for (const AxisCase& c : axes) {
        EXPECT_EQ(Gamepad::inputOfAxis(c.axis, c.value), c.input) << "axis " << c.axis << " at " << c.value;
    }
    const std::pair<int, Gamepad::Input> buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, Gamepad::SOUTH},
        {SDL_CONTROLLER_BUTTON_X, Gamepad::WEST},
        {SDL_CONTROLLER_BUTTON_START, Gamepad::START},
        {SDL_CONTROLLER_BUTTON_BACK, Gamepad::BACK},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Gamepad::SHOULDER_LEFT},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Gamepad::SHOULDER_RIGHT},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Gamepad::DPAD_LEFT},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Gamepad::DPAD_RIGHT},
        {SDL_CONTROLLER_BUTTON_B, Gamepad::NO_INPUT},
        {SDL_CONTROLLER_BUTTON_Y, Gamepad::NO_INPUT},
        {SDL_CONTROLLER_BUTTON_GUIDE, Gamepad::NO_INPUT},
    };
    for (const auto& button : buttons) EXPECT_EQ(Gamepad::inputOfButton(button.first), button.second) << button.first;
}

namespace {
// A controller of SDL's standard layout that exists only in this process.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc description;
        SDL_zero(description);
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        description.naxes = SDL_CONTROLLER_AXIS_MAX;
        description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        description.name = "Test Pad";
        deviceIndex = SDL_JoystickAttachVirtualEx(&description);
        if (deviceIndex >= 0) joystick = SDL_JoystickOpen(deviceIndex);
    }
    ~VirtualPad() { pullOut(); }

    bool attached() const { return joystick != nullptr; }
    void button(SDL_GameControllerButton which, bool down) { SDL_JoystickSetVirtualButton(joystick, which, down); }
    void axis(SDL_GameControllerAxis which, int value) {
        SDL_JoystickSetVirtualAxis(joystick, which, static_cast<Sint16>(value));
    }
    void pullOut() {
        if (joystick == nullptr) return;
        SDL_JoystickClose(joystick);
        SDL_JoystickDetachVirtual(deviceIndex);
        joystick = nullptr;
    }

private:
    int deviceIndex = -1;
    SDL_Joystick* joystick = nullptr;
};

// The game core and the game's pad input, read by the frame loop as the
// game reads them (each frame, and while paused on the loop's timer), on a
// clock of the test's own.
class PadPlay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gamepad.open()) << SDL_GetError();
        run.lookAtPads = [this] {
            now += std::chrono::microseconds(16667);
            return gamepad.play(run.core(), now);
        };
    }

    // Frames' time: the world steps, then the pads are read.
    void frames(int count) {
        for (int i = 0; i < count; ++i) run.step();
        ASSERT_FALSE(run.quitAsked);
    }
    // Reads the pads without a step: the press's own key.
    bool look() { return gamepad.play(run.core(), now); }

    const bool context = (glContext::ensure(), true);  // before the game core, which loads its textures
    ScriptedGame run{RANDOM_SEED};
    Gamepad gamepad;
    Gamepad::Clock::time_point now;
};
}  // namespace

TEST_F(PadPlay, APadPlaysAGameAndPulledOutMidDriveStopsTheCarAndPauses) {
    frameScript::Offscreen offscreen;
    ASSERT_TRUE(offscreen.complete());
    ModelManager& game = run.core();
    testing::internal::CaptureStdout();
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    ASSERT_TRUE(look());
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Gamepad connected: Test Pad\n"), std::string::npos);
    ASSERT_EQ(gamepad.padCount(), 1);

    pad.button(SDL_CONTROLLER_BUTTON_START, true);
    ASSERT_TRUE(look());
    EXPECT_EQ(game.getState(), Enums::STATE_INITIAL_TO_PLAYING);
    pad.button(SDL_CONTROLLER_BUTTON_START, false);
    ASSERT_TRUE(run.stepUntil([&] { return game.getState() == Enums::STATE_PLAYING; }));
    ASSERT_EQ(run.run("clear health=100"), "");

    // Held, the stick drives as a held key does: one step at once, then 25 a second.
    const float start = game.player->position[0];
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, STICK_FULL);
    frames(30);  // half a second
    EXPECT_NEAR(game.player->position[0] - start, 13 * game.player->playerSpeed, game.player->playerSpeed);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, INSIDE_DEAD_ZONE);
    frames(1);
    const float let = game.player->position[0];
    frames(30);
    EXPECT_EQ(game.player->position[0], let) << "the stick back in its dead zone still drives";

    const size_t bullets = game.bullets.size();
    pad.button(SDL_CONTROLLER_BUTTON_X, true);
    ASSERT_TRUE(look());
    EXPECT_EQ(game.bullets.size(), bullets + 1);
    frames(1);  // the step that plays it
    EXPECT_NE(run.heard.find("car-fires"), std::string::npos) << run.heard;
    pad.button(SDL_CONTROLLER_BUTTON_X, false);

    const float level = game.player->turretRotation;
    pad.button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    frames(30);  // held, the canon turns one step
    EXPECT_EQ(game.player->turretRotation, level + game.player->turretRotationStepsize);
    pad.button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
    pad.axis(SDL_CONTROLLER_AXIS_RIGHTY, STICK_FULL);
    frames(1);
    EXPECT_EQ(game.player->turretRotation, level);
    pad.axis(SDL_CONTROLLER_AXIS_RIGHTY, 0);

    const size_t fired = game.bullets.size();
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, STICK_FULL);
    frames(1);
    EXPECT_GT(game.bullets.size(), fired) << "the right trigger does not shoot";
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);

    // Start pauses once the frame it came in is drawn; paused, the loop's
    // timer reads the pads, and Start resumes.
    for (const bool paused : {true, false}) {
        pad.button(SDL_CONTROLLER_BUTTON_START, true);
        EXPECT_TRUE(run.stepUntil([&] { return game.pause.paused == paused; }, 10));
        pad.button(SDL_CONTROLLER_BUTTON_START, false);
        frames(10);
    }

    // Pulled out while driving left: the car stops, and the game pauses.
    run.drawFramesInto(offscreen, {0, 0, frameScript::WIDTH, frameScript::HEIGHT});
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -STICK_FULL);
    frames(10);
    run.lastWorld.save(std::string(FRAME_DIR) + "/gamepad-driving.png");
    pad.pullOut();
    EXPECT_TRUE(run.stepUntil([&] { return game.pause.paused; }, 2));
    const float pulled = game.player->position[0];
    EXPECT_LT(pulled, let);
    EXPECT_EQ(gamepad.padCount(), 0);
    run.lastSwapped.save(std::string(FRAME_DIR) + "/gamepad-pulled-out.png");
    EXPECT_TRUE(pausedPanelShows(run.lastSwapped));
    run.press('p');
    frames(30);
    EXPECT_EQ(game.getState(), Enums::STATE_PLAYING);
    EXPECT_EQ(game.player->position[0], pulled) << "the car drives on after its pad is gone";
}

// Back in the menu quits, as Escape does; with no pad nothing is printed.
TEST_F(PadPlay, BackInTheMenuQuitsAndNoPadSaysNothing) {
    testing::internal::CaptureStdout();
    ASSERT_TRUE(look());
    frames(5);
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("Gamepad"), std::string::npos);
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    ASSERT_TRUE(look());
    pad.button(SDL_CONTROLLER_BUTTON_BACK, true);
    EXPECT_FALSE(look());
}
