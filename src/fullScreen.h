// FullScreen: the game's picture on the whole screen, toggled by F11. The
// picture keeps its 16:9 shape: it fills the largest centred rectangle of
// that shape in the window, and black bars fill the rest. Windowed, the
// window keeps the picture's own size.
#pragma once

class FullScreen {
public:
    static constexpr int REACH_MS = 2000;       // the window system has this long to cover the screen

    // Where the picture lands in a window: window pixels from the lower-left
    // corner, as glViewport takes them, and window pixels per picture pixel.
    struct Picture {
        int x, y, width, height;
        double scale;
    };

    bool on = false;  // asked for and not refused

    static Picture pictureIn(int windowWidth, int windowHeight);
    // Whether the window, its top-left corner at (windowX, windowY) on the
    // screen, covers the whole screen: full screen reached.
    static bool covers(int windowX, int windowY, int windowWidth, int windowHeight, int screenWidth, int screenHeight);
};
