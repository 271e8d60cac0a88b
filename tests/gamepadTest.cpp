// The gamepad: which of SDL's buttons and axes the game reads as what input
// (what each input does in each state is the key table's, tests/keyMapTest),
// and a virtual controller (SDL's, living in this process) played on the game core
// through the game's own pad input: plugged in, starting a game, driving,
// shooting, turning the canon, and pulled out mid-drive.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>

#include "frameScript.h"
#include "gamepad.h"
#include "glContext.h"
#include "padControls.h"
#include "pausePanel.h"
#include "scriptedGame.h"
#include "screenshot.h"

namespace {
const int STICK_FULL = 32767;
const int INSIDE_DEAD_ZONE = Gamepad::STICK_DEAD_ZONE - 1000;
}  // namespace

// SDL's buttons and axes as inputs: the stick's dead zone holds nothing, and
// every control is read as the browser's pads read the same control.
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
    // Every control of the standard layout, by SDL's numbers: each gives the
    // input the table shared with the browser's pads says (padControls.h).
    struct SdlWay {
        padControls::Control control;
        bool axis;
        int number;
        int value;  // the axis's end; 1 for a button
    };
    const SdlWay controls[padControls::CONTROL_COUNT] = {
        {padControls::FACE_SOUTH, false, SDL_CONTROLLER_BUTTON_A, 1},
        {padControls::FACE_EAST, false, SDL_CONTROLLER_BUTTON_B, 1},
        {padControls::FACE_WEST, false, SDL_CONTROLLER_BUTTON_X, 1},
        {padControls::FACE_NORTH, false, SDL_CONTROLLER_BUTTON_Y, 1},
        {padControls::LEFT_SHOULDER, false, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1},
        {padControls::RIGHT_SHOULDER, false, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1},
        {padControls::LEFT_TRIGGER, true, SDL_CONTROLLER_AXIS_TRIGGERLEFT, STICK_FULL},
        {padControls::RIGHT_TRIGGER, true, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, STICK_FULL},
        {padControls::BACK_BUTTON, false, SDL_CONTROLLER_BUTTON_BACK, 1},
        {padControls::START_BUTTON, false, SDL_CONTROLLER_BUTTON_START, 1},
        {padControls::LEFT_STICK_PRESSED, false, SDL_CONTROLLER_BUTTON_LEFTSTICK, 1},
        {padControls::RIGHT_STICK_PRESSED, false, SDL_CONTROLLER_BUTTON_RIGHTSTICK, 1},
        {padControls::DPAD_UP, false, SDL_CONTROLLER_BUTTON_DPAD_UP, 1},
        {padControls::DPAD_DOWN, false, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1},
        {padControls::DPAD_LEFT, false, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1},
        {padControls::DPAD_RIGHT, false, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1},
        {padControls::GUIDE_BUTTON, false, SDL_CONTROLLER_BUTTON_GUIDE, 1},
        {padControls::LEFT_STICK_LEFT, true, SDL_CONTROLLER_AXIS_LEFTX, -STICK_FULL},
        {padControls::LEFT_STICK_RIGHT, true, SDL_CONTROLLER_AXIS_LEFTX, STICK_FULL},
        {padControls::LEFT_STICK_UP, true, SDL_CONTROLLER_AXIS_LEFTY, -STICK_FULL},
        {padControls::LEFT_STICK_DOWN, true, SDL_CONTROLLER_AXIS_LEFTY, STICK_FULL},
        {padControls::RIGHT_STICK_LEFT, true, SDL_CONTROLLER_AXIS_RIGHTX, -STICK_FULL},
        {padControls::RIGHT_STICK_RIGHT, true, SDL_CONTROLLER_AXIS_RIGHTX, STICK_FULL},
        {padControls::RIGHT_STICK_UP, true, SDL_CONTROLLER_AXIS_RIGHTY, -STICK_FULL},
        {padControls::RIGHT_STICK_DOWN, true, SDL_CONTROLLER_AXIS_RIGHTY, STICK_FULL},
    };
    for (int i = 0; i < padControls::CONTROL_COUNT; ++i) {
        const SdlWay& way = controls[i];
        ASSERT_EQ(way.control, i) << "the controls in the order of padControls::Control";
        const padControls::Row& row = padControls::ROWS[i];
        const Gamepad::Input input =
            way.axis ? Gamepad::inputOfAxis(way.number, way.value) : Gamepad::inputOfButton(way.number);
        EXPECT_EQ(input, row.input) << row.name << (way.axis ? ": SDL's axis " : ": SDL's button ") << way.number;
    }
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
