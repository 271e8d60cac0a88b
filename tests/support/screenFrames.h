// The game core's frames drawn offscreen and read back, in the window or on a
// screen of another size with the picture scaled into it, and where the
// overlays lie in the picture.
#pragma once

#include "frameScript.h"
#include "modelManager.h"
#include "screenshot.h"

const Area PANEL = {128, 232, 1152, 488};        // PAUSED.png, centred, one texel a pixel
const Area VOLUME_MARK = {1088, 84, 1256, 132};  // the speaker and ten bars under the score

// Where the game draws: its own window, or full screen with the picture
// scaled into the largest centred 16:9 rectangle (as main.cpp's reshape sets it).
struct Screen {
    const char* name;
    int width, height;
    frameScript::Viewport picture;
};
const Screen SCREENS[] = {
    {"window", frameScript::WIDTH, frameScript::HEIGHT, {0, 0, frameScript::WIDTH, frameScript::HEIGHT}},
    {"16:10 screen", 1920, 1200, {0, 60, 1920, 1080}},  // bars of 60 above and below, the picture 1.5 times
};

// An area of the picture where a screen shows it, in the screen's pixels from the top.
Area onScreen(const Area& area, const Screen& screen);

bool inside(const Area& area, int x, int y);

// A framebuffer of a screen's size, and the game's frame drawn into it.
struct ScreenFrames {
    explicit ScreenFrames(const Screen& shown) : screen(shown), offscreen(shown.width, shown.height) {}
    Screenshot draw(ModelManager& game) const {
        frameScript::drawFrame(game, screen.picture);
        return read();
    }
    Screenshot read() const { return Screenshot(screen.width, screen.height, offscreen.readRows()); }

    const Screen& screen;
    const frameScript::Offscreen offscreen;
};

// The game's frame drawn into the window's framebuffer (bound) and read back.
Screenshot drawn(ModelManager& game, const frameScript::Offscreen& offscreen);

// The volume's bars lit in a frame of the window's size: the level the mark
// shows (none muted, or with no mark).
int litVolumeBars(const Screenshot& frame);
