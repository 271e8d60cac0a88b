// FrameLoop: the window's rules in one place. Every input the window system
// reports (keys pressed and let go, the pads, the keyboard focus, the window
// shown or hidden, a new size, a timer) becomes one call here that records
// it, and this class decides what follows: whether the game pauses, whether
// the frame loop runs, what is drawn and swapped, and how full screen is
// asked for and confirmed. GLUT and the drawing sit behind Host, so the rules
// run in-process without a window.
#pragma once

#include "fullScreen.h"
#include "windowVisibility.h"

class ModelManager;

class FrameLoop {
public:
    enum Timer { PAUSED_LOOK, FULL_SCREEN_CHECK };

    static const int PAUSED_LOOK_MS = 100;  // a paused game looks at the pads, the focus and the Pause key this often
    static const unsigned char PAUSE_KEY = 'p';

    // What the loop asks of the program around it: GLUT's calls and the
    // drawing in the game, a recorder in the tests.
    class Host {
    public:
        virtual      ~Host() = default;
        virtual void stepWorld() = 0;                // one step of the world (ModelManager::update)
        virtual void drawWorld() = 0;                // the world's frame, the board's chance with it
        virtual void rollBoard() = 0;                // the board's chance alone, for a frame nobody sees
        virtual void drawPaused() = 0;               // a paused game's picture (ModelManager::drawPaused)
        virtual void swap() = 0;
        virtual void runFrames(bool running) = 0;    // the idle callback installed or removed
        virtual void startTimer(int milliseconds, Timer timer, int number) = 0;
        virtual void redisplay() = 0;
        virtual void lookAround() = 0;               // polls the pads and the focus, which call back here
        virtual void placePicture(const FullScreen::Picture& picture) = 0;  // viewport and projection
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
    void             specialKey(int key);
    void             pauseKeyPressed();              // the keyboard's Pause key, which GLUT does not report
    void             focusChanged(bool lost);
    void             padsPlayed(bool keepGoing);     // the pads' inputs were carried out; false: one asked to quit
    void             windowStatus(int status);       // GLUT's window-status values
    void             reshape(int width, int height);
    void             timer(Timer timer, int number);

private:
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
