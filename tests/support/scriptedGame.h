// A game core driven by the game's own frame loop, but reproducibly: rand()
// seeded by the test, fixed 1/60 s steps with the environment on this thread,
// keys pressed and let go through the frame loop, and every sound the board
// is asked to play recorded in order. The loop's host records what it is
// asked: the pictures drawn, the lines printed, full screen. The frame loop
// draws the frames as it draws the window's; the world's scene is drawn for
// real only into a framebuffer the test gives (drawFramesInto); after each
// swap that framebuffer is cleared to a loud green, as a window system may
// leave the back buffer anything. Like the window system, a redisplay
// asked for is carried out after each word while the window can be seen.
// Needs an OpenGL context (the core loads its textures) and the game's
// assets in the working directory.
//
// A script is words separated by spaces, run in order:
//   space esc a d w k l p    press and let go of that key (as the keyboard callbacks get it)
//   p-down p-up              the p key held down (again: the window system's repeat) and let go
//   P-up                     p let go while Shift is held: the window system says P
//   pause-key                the keyboard's Pause key
//   focus-lost focus-back    the keyboard's focus going to another window and coming back
//   hide show                the window iconified (or covered) and shown again
//   display                  the window system asks for the picture
//   f11                      the F11 key
//   full-screen-left         full screen ended by the window system (a browser's own Esc)
//   covers                   from now on, full screen covers the screen when asked
//   timers                   the timers started so far go off, in order, whenever they were due
//   reshape=WxH              the window gets a new size
//   pad-quit                 a pad's button asked to quit
//   pad-start                a pad's Start pressed, as the pads' look carries it out
//   pad-out                  a pad pulled out, as the pads' look finds it
//   context-lost context-back  the GL context taken away and given back, as a browser may
//                            (here the context stays: given back, the game's objects are made again)
//   60                       60 frames' time, 1/60 s each: a frame of the frame loop
//                            (none while it is stopped), then the timers that came due
//   until-play until-menu until-dead   step until that state (a minute at most)
//   clear                    empty the world: enemies, shots, particles, blasts
//   score=N health=N         win points up to score N, set the car's health in percent
//   rabbit-ahead             a rabbit on the ground in the canon's line
//   rabbit-at-car            a rabbit touching the car
//   balloon-ahead            a balloon in the canon's line, three envelopes
//   worn-balloon-ahead       the same with its last envelope
//   balloon-at-car           a balloon touching the car
//   balloon-fires            a balloon high ahead that fires at the car
//   shot-at-car              a balloon's shot falling onto the car
//   shot-ahead               a balloon's shot flying at the car along the canon's line
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frameLoop.h"
#include "frameScript.h"
#include "modelManager.h"
#include "screenshot.h"

const unsigned RANDOM_SEED = 1;  // what the game runs with: it never seeds rand()
const std::string PLAY = "space until-play clear ";  // from the menu into a game with nothing in it yet

class ScriptedGame : private FrameLoop::Host {
public:
    static constexpr int MOST_WAIT_STEPS = 60 * 60;

    explicit ScriptedGame(unsigned int seed);

    ModelManager& core() { return *game; }
    FrameLoop& frameLoop() { return *loop; }

    // From now on the frames are drawn into target (bound by the test), the
    // picture placed in the viewport given, as a new size places it.
    void drawFramesInto(const frameScript::Offscreen& target, const frameScript::Viewport& picture);

    // Runs the script; returns what could not be done, or an empty string.
    std::string run(const std::string& script);
    void press(unsigned char key);
    void step();
    // Steps until the condition holds; false when it does not within mostSteps.
    bool stepUntil(const std::function<bool()>& condition, int mostSteps = MOST_WAIT_STEPS);

    // The numbers the score display shows, read back from its layout: each
    // label with the number nearest it ("SCORE 2 BEST 3"), then any number
    // without a label.
    std::string shown();

    std::string heard;    // the sounds played, by short name, space separated
    std::string display;  // the score display's pops and flashes as they started, space separated
    bool quitAsked = false;  // a key asked to end the game
    // Reads the pads, as the frame loop's look around does; false when one asked to quit.
    std::function<bool()> lookAtPads;
    // Called after every step, paused or not: what the test does as the frame
    // loop turns (its own clock, a mix rendered on).
    std::function<void()> afterStep;

    // What the frame loop asked of its host.
    std::string pictures;               // "world" or "paused", in order
    std::vector<std::string> printed;   // lines for standard output
    Screenshot lastWorld{0, 0, {}};     // the last world's frame drawn, before anything went over it
    Screenshot lastSwapped{0, 0, {}};   // the last picture swapped to the window
    bool fullScreenAsked = false;       // asked and not given back
    bool fullScreenCovers = false;      // what the window system does when asked

private:
    struct PendingTimer {
        int timer;          // as the frame loop gave it
        double dueSeconds;  // on the script's clock
    };

    bool place(const std::string& word);
    bool windowEvent(const std::string& word);
    void listen();
    void carryOutRedisplay();
    Screenshot readFrame() const;

    // FrameLoop::Host
    void stepWorld() override;
    void drawScene() override;
    void rollBoard() override {}
    void swap() override;
    void runFrames(bool) override {}
    void startTimer(int milliseconds, int timer) override { timers.push_back({timer, seconds + milliseconds / 1000.0}); }
    void redisplay() override { redisplayPosted = true; }
    void lookAround() override;
    void restoreWindowSize() override {}
    void enterFullScreen() override { fullScreenAsked = true; }
    void leaveFullScreen() override { fullScreenAsked = false; }
    bool coversScreen() override { return fullScreenCovers; }
    void print(const char* line) override { printed.push_back(line); }
    void quit() override { quitAsked = true; }

    std::unique_ptr<ModelManager> game;  // built after the seed: building draws random numbers
    std::unique_ptr<FrameLoop> loop;
    const frameScript::Offscreen* frames = nullptr;  // where frames are drawn; none when null
    std::vector<PendingTimer> timers;
    double seconds = 0.0;  // the script's clock: 1/60 s a frame
    void fireTimers(double upToSeconds);
    bool redisplayPosted = false;
    bool worldToSwap = false;  // the world's frame drawn for the window; else the swap shows the paused picture
    uint64_t playsHeard = 0;
    bool popping = false;
    bool flashing = false;
};

// A table row's name as a test's name: letters and digits kept, the rest '_'.
std::string rowTestName(const std::string& rowName);

// The short name of a sound event, as ScriptedGame::heard writes it.
const char* soundName(int event);

// Where a game's state can be told apart, for comparing two runs.
std::vector<float> fingerprint(ModelManager& game);
