// A game core driven as the frame loop drives it, but reproducibly: rand()
// seeded by the test, fixed 1/60 s steps with the environment on this thread,
// keys carried out through the key table, and every sound the board is asked
// to play recorded in order. Needs an OpenGL context (the core loads its
// textures) and the game's assets in the working directory.
//
// A script is words separated by spaces, run in order:
//   space esc a d w k l      press that key (as the keyboard callback does)
//   60                       step 60 frames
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

#include "modelManager.h"

class ScriptedGame {
public:
    static constexpr int MOST_WAIT_STEPS = 60 * 60;

    explicit ScriptedGame(unsigned int seed);

    ModelManager& core() { return *game; }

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
    bool quit = false;    // a key asked to end the game
    // Called after every step, paused or not: what the test does as the frame
    // loop turns (its own clock, a mix rendered on).
    std::function<void()> afterStep;

private:
    bool place(const std::string& word);
    void listen();

    std::unique_ptr<ModelManager> game;  // built after the seed: building draws random numbers
    uint64_t playsHeard = 0;
    bool popping = false;
    bool flashing = false;
};

// The short name of a sound event, as ScriptedGame::heard writes it.
const char* soundName(int event);
