// FocusWatch: what the window system says of the game's window that GLUT does
// not pass on: the window losing the keyboard focus, and the keyboard's Pause
// key (which has no GLUT key code). It listens on a display connection of its
// own, so GLUT's own event handling is left as it is, and it never waits.
#pragma once

struct _XDisplay;

class FocusWatch {
public:
    enum Focus { FOCUS_UNCHANGED, FOCUS_LOST, FOCUS_GAINED };
    struct Events {
        Focus focus = FOCUS_UNCHANGED;  // the last change: lost to another window, or come back
        int   pauseKeyPresses = 0;        // presses, not the repeats of a held key
    };

                FocusWatch() = default;
                ~FocusWatch();
                FocusWatch(const FocusWatch&) = delete;
    FocusWatch& operator=(const FocusWatch&) = delete;

    // Watches the window (an X window id); false, and nothing watched,
    // without a display.
    bool        open(unsigned long window);
    void        close();
    // What happened since the last look, without waiting.
    Events      poll();

private:
    _XDisplay*  display = nullptr;
    bool        pauseKeyDown = false;
};
