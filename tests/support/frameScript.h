// A fixed scripted run of the game core through every state, each frame drawn
// whole into an offscreen framebuffer of the window's size through the calls
// the frame loop draws the window's frames with (GameView's). The frame
// reference test compares the frames with pictures; the frame drawing
// benchmark times them.
#pragma once

#include <GL/gl.h>

#include <functional>
#include <string>
#include <vector>

#include "fullScreen.h"
#include "gameView.h"
#include "modelManager.h"

namespace frameScript {

const int WIDTH = GameView::PICTURE_WIDTH;
const int HEIGHT = GameView::PICTURE_HEIGHT;

// A framebuffer of the window's size (or another: a screen's) with a depth
// buffer, bound while it lives.
class Offscreen {
public:
    explicit Offscreen(int width = WIDTH, int height = HEIGHT);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    bool complete() const;
    std::vector<unsigned char> readRows() const;  // RGB, rows from the top

    const int width;
    const int height;

private:
    GLuint framebuffer = 0;
    GLuint renderbuffers[2] = {0, 0};
};

// The window's picture placed and its camera at rest, then one frame as the
// frame loop draws it; by default the picture fills the window, else it is
// drawn in the viewport given (x, y, width, height), the whole framebuffer
// cleared first.
struct Viewport {
    int x, y, width, height;
};
// The viewport as GameView::placePicture takes it, scaled by its width.
FullScreen::Picture pictureAt(const Viewport& viewport);
void drawFrame(ModelManager& game, const Viewport& viewport = {0, 0, WIDTH, HEIGHT});

// One step of the game, 1/60 s, its environment run on this thread; nothing
// while the game is paused.
void step(ModelManager& game);

// From a game core just built (after srand(1), as the game runs): steps
// through the script and calls visit at each of its points, named menu,
// menu-to-play, play, play-to-menu, play-to-death, death-menu and bunny.
// Returns what was not reached, or an empty string.
std::string playThrough(ModelManager& game, const std::function<void(const std::string& name)>& visit);

}  // namespace frameScript
