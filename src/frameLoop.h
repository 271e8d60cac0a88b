// FrameLoop: the window's rules in one place. Every input the window system
// reports (keys pressed and let go, the pads, the keyboard focus, the window
// shown or hidden, a new size, full screen asked for or left, a timer, the GL
// context lost and given back)
// becomes one call here, in the loop's own words, that records it, and this
// class decides what follows: whether the game pauses, whether the frame loop
// runs, what is drawn and swapped, where the picture lies, and how full screen
// is asked for and confirmed. The frames are drawn here, through GameView, as
// the tests draw them; what differs between a desktop window and a page sits
// behind Host, so the rules run in-process without a window.
#pragma once

#include "fullScreen.h"
#include "windowVisibility.h"

class ModelManager;

class FrameLoop {
public:
    static const int PAUSED_LOOK_MS = 100;  // a paused game looks at the pads, the focus and the Pause key this often
    static const unsigned char PAUSE_KEY = 'p';

    // What the loop asks of the program around it, where a window and a page
    // differ: GLUT's calls on the desktop, the browser's in a page, a
    // recorder in the tests.
    class Host {
    public:
        virtual      ~Host() = default;
        virtual void stepWorld() = 0;                // one step of the world, paced as the host's frames come
        virtual void drawScene() = 0;                // the world (ModelManager::draw), the board's chance before it
        virtual void rollBoard() = 0;                // the board's chance alone, for a frame nobody sees
        virtual void swap() = 0;
        virtual void runFrames(bool running) = 0;    // the frames asked for, or no more of them
        // timer: a number to give back to FrameLoop::timer after the time
        virtual void startTimer(int milliseconds, int timer) = 0;
        virtual void redisplay() = 0;
        virtual void lookAround() = 0;               // polls the pads and the focus, which call back here
        virtual void restoreWindowSize() = 0;
        virtual void enterFullScreen() = 0;
        virtual void leaveFullScreen() = 0;          // the window's own size, centred
        virtual bool coversScreen() = 0;
        virtual void print(const char* line) = 0;    // one line on standard output
        virtual void quit() = 0;
    };

    bool             running = true;          // the frame loop runs: not paused
    bool             focusElsewhere = false;  // the keyboard's focus went to another window
    bool             pauseKeyHeld = false;    // p is down: its repeats do not toggle the pause
    bool             pausedMarkShown = false; // the volume's mark is on the paused picture
    bool             contextGone = false;     // the GL context was taken away: nothing is drawn until it is back
    int              pauses = 0;              // pauses begun, numbering their timers
    int              fullScreenRequests = 0;  // F11 presses that asked for full screen, numbering their checks
    WindowVisibility visibility;              // no picture while nobody can see the window
    FullScreen       fullScreen;              // F11: the picture scaled to the whole screen

                     FrameLoop(ModelManager& game, Host& host);
                     FrameLoop(const FrameLoop&) = delete;
    FrameLoop&       operator=(const FrameLoop&) = delete;

    // The inputs, one call each.
    void             idle();                         // a frame: the world's step, then its picture
    void             display();                      // the window wants its picture
    void             key(unsigned char key);         // after the hidden sequences have seen it
    void             keyUp(unsigned char key);
    void             fullScreenKey();                // F11, or the page's full-screen button
    void             otherKey();                     // a key the game has no use for (arrows, other function keys)
    void             pauseKeyPressed();              // the keyboard's Pause key
    void             focusChanged(bool lost);
    void             padsPlayed(bool keepGoing);     // the pads' inputs were carried out; false: one asked to quit
    void             visibilityChanged(bool visible);  // false: iconified, fully covered, a hidden tab
    void             fullScreenLeft();               // the browser or the window manager ended full screen
    void             reshape(int width, int height);
    void             timer(int timer);               // a timer of startTimer went off
    // A browser may take the GL context away, and give it back.
    void             contextLost();
    void             contextRestored();

private:
    enum Timer { PAUSED_LOOK, FULL_SCREEN_CHECK };

    // A timer is one int for the host to keep: its kind in the lowest bit, its number above.
    static int       packTimer(Timer timer, int number);
    void             drawWorld();
    void             carryOut(unsigned char key);
    void             hiddenFrame();
    void             showPaused();
    void             followPause();
    void             pauseIfAway();
    void             toggleFullScreen();
    void             leaveFullScreen();
    void             checkFullScreenReached(int request);

    ModelManager&    game;
    Host&            host;
};
