/*
 * Feeds SDL's game controller events to the game as its own inputs. play() drains SDL's queue, and
 * handle() sorts each event: plugging in or pulling out changes the map of open pads, while a
 * button or axis event goes to the pad it came from. Pads are keyed by SDL's instance id, which
 * stays the same while a pad is connected. Nothing is polled until open() has succeeded, and
 * close() releases the pads before SDL itself.
 */
#include "gamepad.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "modelManager.h"

Gamepad::~Gamepad() { close(); }

Gamepad::Input Gamepad::inputOfButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return SOUTH;
        case SDL_CONTROLLER_BUTTON_X: return WEST;
        case SDL_CONTROLLER_BUTTON_START: return START;
        case SDL_CONTROLLER_BUTTON_BACK: return BACK;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return SHOULDER_LEFT;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return SHOULDER_RIGHT;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return DPAD_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return DPAD_RIGHT;
        default: return NO_INPUT;
    }
}

// The comparisons are strict, so a value exactly on a threshold still gives NO_INPUT. Each stick
// counts along one axis only.
Gamepad::Input Gamepad::inputOfAxis(int axis, int value) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            if (value < -STICK_DEAD_ZONE) return STICK_LEFT;
            if (value > STICK_DEAD_ZONE) return STICK_RIGHT;
            return NO_INPUT;
        case SDL_CONTROLLER_AXIS_RIGHTY:  // SDL's y grows downward
            if (value < -STICK_DEAD_ZONE) return RIGHT_STICK_UP;
            if (value > STICK_DEAD_ZONE) return RIGHT_STICK_DOWN;
            return NO_INPUT;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return value > TRIGGER_PRESSED ? RIGHT_TRIGGER : NO_INPUT;
        default: return NO_INPUT;
    }
}

bool Gamepad::open() {
    // A second open() first gives back what the first one took, since SDL counts the starts of a
    // subsystem and close() quits it once.
    close();
    // SIGINT and SIGTERM keep ending the game as they always did.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return started;
}

void Gamepad::close() {
    // The controllers must be closed while their subsystem still runs, so this comes before the
    // quit calls.
    for (auto& entry : pads) SDL_GameControllerClose(entry.second.controller);
    pads.clear();
    if (!started) return;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_Quit();
    started = false;
}

bool Gamepad::play(ModelManager& game, Clock::time_point now) {
    // True means keep playing: without SDL the game simply goes on with no pads.
    if (!started) return true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // Asking to quit ends the look at once: later events stay queued and held inputs are not
        // repeated.
        if (!handle(event, game, now)) return false;
    }
    return repeatHeld(game, now);
}

bool Gamepad::handle(const SDL_Event& event, ModelManager& game, Clock::time_point now) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        plugIn(event.cdevice.which);  // a device index, where the other events carry an instance id
        return true;
    }
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        pullOut(event.cdevice.which, game);
        return true;
    }
    // The id sits at the same place in SDL's controller device, button and axis events, so it can
    // be read before the type is known. Other types end at the last return, whatever is found
    // here.
    const auto found = pads.find(event.cdevice.which);
    if (found == pads.end()) return true;
    if (event.type == SDL_CONTROLLERBUTTONDOWN || event.type == SDL_CONTROLLERBUTTONUP) {
        return press(found->second, inputOfButton(event.cbutton.button), event.cbutton.state == SDL_PRESSED, game, now);
    }
    if (event.type == SDL_CONTROLLERAXISMOTION) {
        return moveAxis(found->second, event.caxis.axis, event.caxis.value, game, now);
    }
    return true;
}

void Gamepad::plugIn(int deviceIndex) {
    SDL_GameController* const controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) return;
    const int instanceId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // The instance id is known only once the device is open, so a duplicate can be noticed only
    // after opening it.
    if (pads.count(instanceId) != 0) {
        SDL_GameControllerClose(controller);  // already open: SDL counts the second opening
        return;
    }
    pads[instanceId].controller = controller;
    const char* const name = SDL_GameControllerName(controller);
    printf("Gamepad connected: %s\n", name != nullptr ? name : "unnamed controller");
    fflush(stdout);
}

// What the pad held is let go with it, so a car it drove stops.
void Gamepad::pullOut(int instanceId, ModelManager& game) {
    const auto found = pads.find(instanceId);
    if (found == pads.end()) return;
    SDL_GameControllerClose(found->second.controller);
    pads.erase(found);
    game.setPaused(true);  // in play only
}
