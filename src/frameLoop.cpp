#include "frameLoop.h"

#include <cctype>

#include "gameView.h"
#include "keyMap.h"
#include "modelManager.h"

FrameLoop::FrameLoop(ModelManager& game, Host& host) : game(game), host(host) {}

// The step, then the frame: drawn while the window can be seen, with an asked
// pause taken before its swap. Then the other inputs are looked at.
void FrameLoop::idle() {
    if (contextGone) return;
    host.stepWorld();
    visibility.frame([this] { display(); }, [this] { hiddenFrame(); });
    followPause();
    host.lookAround();
    pauseIfAway();
}

// A paused game shows its kept picture, never the world; otherwise the world's
// frame, which an asked pause keeps before it is swapped.
void FrameLoop::display() {
    if (contextGone) return;
    if (game.pause.paused) {
        showPaused();
        return;
    }
    drawWorld();
    game.takeAskedPause();
    host.swap();
}

// The world's frame: its state, the camera, then the host's scene.
void FrameLoop::drawWorld() {
    GameView::startWorldFrame();
    host.drawScene();
}

// Unseen, a frame only takes the board's chance; but an asked pause draws its
// frame straight into the kept picture, as a frame in view would be drawn, so
// the game takes the same random draws either way.
void FrameLoop::hiddenFrame() {
    if (!game.takeAskedPause([this] { drawWorld(); })) host.rollBoard();
}

void FrameLoop::showPaused() {
    game.drawPaused(Volume::Clock::now());
    pausedMarkShown = game.volume.markInLastFrame;
    host.swap();
}

// p acts once per press: the window system's repeats of a held p are not presses.
void FrameLoop::key(unsigned char key) {
    focusElsewhere = false;  // a key came here: so has the focus
    if (key == PAUSE_KEY) {
        if (pauseKeyHeld) return;
        pauseKeyHeld = true;
    }
    carryOut(key);
    if (!running) host.redisplay();  // a volume change shows on the paused picture
}

// A p let go while Shift is held comes up as P: it lets p go all the same.
void FrameLoop::keyUp(unsigned char key) {
    if (std::tolower(key) == PAUSE_KEY) pauseKeyHeld = false;
}

// F11 flips full screen in every state.
void FrameLoop::fullScreenKey() {
    focusElsewhere = false;
    toggleFullScreen();
}

void FrameLoop::otherKey() { focusElsewhere = false; }

// The Pause key comes from the window the player is in, as any key does.
void FrameLoop::pauseKeyPressed() {
    focusElsewhere = false;
    carryOut(PAUSE_KEY);
}

void FrameLoop::focusChanged(bool lost) {
    focusElsewhere = lost;
    pauseKeyHeld = false;  // a p let go in another window sends this one no key-up
    pauseIfAway();
}

void FrameLoop::padsPlayed(bool keepGoing) {
    if (!keepGoing) {
        host.quit();
        return;
    }
    followPause();
}

void FrameLoop::visibilityChanged(bool visible) {
    const bool wasVisible = visibility.visible;
    visibility.visible = visible;
    pauseIfAway();
    if (visibility.visible && !wasVisible && !running) host.redisplay();  // the paused picture
}

// Already out of full screen: there is nothing to leave, only to know.
void FrameLoop::fullScreenLeft() { fullScreen.on = false; }

// Windowed, the window has a fixed size: any other size is undone. Full
// screen takes the size it is given and shows the 16:9 picture in the largest
// centred rectangle of that shape.
void FrameLoop::reshape(int width, int height) {
    if (!fullScreen.on && (width != GameView::PICTURE_WIDTH || height != GameView::PICTURE_HEIGHT)) {
        host.restoreWindowSize();
        return;
    }
    GameView::placePicture(FullScreen::pictureIn(width, height));
    if (!running) host.redisplay();  // the paused picture at its new size
}

int FrameLoop::packTimer(Timer timer, int number) { return number * 2 + static_cast<int>(timer); }

// A timer of an earlier pause or request finds its number out of date and ends.
void FrameLoop::timer(int packed) {
    const Timer timer = static_cast<Timer>(packed % 2);
    const int number = packed / 2;
    if (timer == FULL_SCREEN_CHECK) {
        checkFullScreenReached(number);
        return;
    }
    if (running || number != pauses) return;
    game.sound.watchDevice(PAUSED_LOOK_MS / 1000.0);  // a device lost while paused is found again meanwhile
    host.lookAround();
    pauseIfAway();
    if (pausedMarkShown && !game.volume.markShown(Volume::Clock::now())) host.redisplay();
    if (!running) host.startTimer(PAUSED_LOOK_MS, packTimer(PAUSED_LOOK, number));
}

void FrameLoop::carryOut(unsigned char key) {
    if (!KeyMap::carryOut(game, key)) {
        host.quit();
        return;
    }
    followPause();
}

// While paused the frame loop stops: no idle function, so the process sleeps
// until the window system or the paused look's timer wakes it. A new pause is
// shown at once.
void FrameLoop::followPause() {
    const bool paused = game.pause.paused;
    if (paused != running) return;
    running = !paused;
    host.runFrames(running && !contextGone);
    if (!paused) return;
    host.startTimer(PAUSED_LOOK_MS, packTimer(PAUSED_LOOK, ++pauses));
    host.redisplay();
}

// A game in play pauses while its player is away: the window hidden, or the
// keyboard's focus in another window. Looked at every frame, so leaving on
// the way into play pauses the game as it arrives.
void FrameLoop::pauseIfAway() {
    const bool away = !visibility.visible || focusElsewhere;
    if (away && !game.pause.paused) game.setPaused(true);  // in play only; begins with the next frame
}

void FrameLoop::toggleFullScreen() {
    if (fullScreen.on) {
        leaveFullScreen();
        return;
    }
    fullScreen.on = true;
    host.enterFullScreen();
    host.startTimer(FullScreen::REACH_MS, packTimer(FULL_SCREEN_CHECK, ++fullScreenRequests));
}

void FrameLoop::leaveFullScreen() {
    fullScreen.on = false;
    host.leaveFullScreen();
}

// A window system may refuse full screen without a word (or, without a window
// manager, give the window the screen's size off its place): if the window
// has not covered the screen in time, the game says so and stays in its window.
void FrameLoop::checkFullScreenReached(int request) {
    if (request != fullScreenRequests || !fullScreen.on || host.coversScreen()) return;
    host.print("Fullscreen is not available here; the game stays in its window.");
    leaveFullScreen();
}

// Without a context nothing is drawn, and the world, which could not be seen,
// is not stepped either. A game in play pauses at once, with no picture to
// keep: it is drawn from the world when the context is back.
void FrameLoop::contextLost() {
    contextGone = true;
    host.runFrames(false);
    game.setPaused(true);  // in play only
    game.takeAskedPauseWithoutPicture();
    followPause();
}

// The objects were lost with the context: the game makes them again as it
// made them at its start, and a paused game's picture again from the world.
void FrameLoop::contextRestored() {
    contextGone = false;
    game.makeGlObjects();
    game.drawPausedPictureAgain([this] { drawWorld(); });
    host.runFrames(running);
    host.redisplay();
}
