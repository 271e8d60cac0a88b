// Gamepad: every controller SDL's game-controller database knows, read through
// SDL's joystick and game-controller parts only (no SDL window, video or
// audio). A pad's buttons and sticks stand for inputs of the key table (keys,
// and Start and the shooting buttons of its own), so a pad plays by the
// keyboard's rules and both can be used at once. Held, the drive
// and the shot repeat as a held key does. Pads may come and go while the game
// runs: one plugged in is named on standard output, one pulled out lets go of
// all it held and pauses a game in play. The browser build reads the pads
// through the browser's Gamepad API instead (gamepadWeb.cpp), its buttons and
// axes in the standard layout, into the same inputs and keys (gamepadKeys.cpp).
#pragma once

#include <chrono>
#include <map>

class ModelManager;
struct _SDL_GameController;
union SDL_Event;

class Gamepad {
public:
    using Clock = std::chrono::steady_clock;

    // What the game reads of a pad: buttons, and sticks and a trigger pushed past their dead zone.
    enum Input {
        SOUTH, WEST, START, BACK, SHOULDER_LEFT, SHOULDER_RIGHT, DPAD_LEFT, DPAD_RIGHT,
        STICK_LEFT, STICK_RIGHT, RIGHT_STICK_UP, RIGHT_STICK_DOWN, RIGHT_TRIGGER,
        INPUT_COUNT,
        NO_INPUT = INPUT_COUNT
    };

    static constexpr int AXIS_MAX = 32767;        // a stick or trigger pushed all the way, as SDL gives it
    static const int    STICK_DEAD_ZONE = 10000;  // of SDL's 32767: a resting stick's drift stays inside
    static const int    TRIGGER_PRESSED = 16000;  // of 32767: the trigger half pulled
    static const int    MOST_REPEATS_PER_LOOK = 3;  // after a stalled frame, no burst of steps
    static const double REPEAT_SECONDS;           // a held drive or shot: 25 times a second, as a held key

                        Gamepad() = default;
                        ~Gamepad();
                        Gamepad(const Gamepad&) = delete;
    Gamepad&            operator=(const Gamepad&) = delete;

    // SDL's button (SDL_GameControllerButton; in the browser, the standard
    // layout's button number) as an input; NO_INPUT for buttons the game leaves alone.
    static Input        inputOfButton(int button);
    // The input an axis (SDL_GameControllerAxis; in the browser, the standard
    // layout's axis number) at this value (of AXIS_MAX) holds down; NO_INPUT inside the dead zone.
    static Input        inputOfAxis(int axis, int value);
    // The key-table input an input stands for (0 for none): a key, or the
    // table's own PAD_START and PAD_SHOOT, whose deeds the state decides.
    static int          keyOf(Input input);
    // Whether the input repeats its key while held (driving and shooting do).
    static bool         repeats(Input input);

    // Starts SDL's game-controller part; false, quietly, where it cannot start.
    bool                open();
    void                close();
    // Reads what the pads did since the last look and carries it out on the
    // game through the key table. False when a key asks to quit.
    bool                play(ModelManager& game, Clock::time_point now);
    int                 padCount() const { return static_cast<int>(pads.size()); }

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        bool                 held[INPUT_COUNT] = {};
        Clock::time_point    nextRepeat[INPUT_COUNT] = {};
    };

    bool                handle(const SDL_Event& event, ModelManager& game, Clock::time_point now);
    void                plugIn(int deviceIndex);
    void                pullOut(int instanceId, ModelManager& game);
    bool                press(Pad& pad, Input input, bool down, ModelManager& game, Clock::time_point now);
    bool                moveAxis(Pad& pad, int axis, int value, ModelManager& game, Clock::time_point now);
    bool                repeatHeld(ModelManager& game, Clock::time_point now);

    bool                started = false;
    std::map<int, Pad>  pads;  // by SDL's instance id
};
