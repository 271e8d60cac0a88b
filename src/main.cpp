// Process entry, the GLUT window and its callbacks, and the console help board.
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/XKBlib.h>

#include <cstdio>
#include <cstdlib>

#include "focusWatch.h"
#include "frameLoop.h"
#include "fullScreen.h"
#include "gameView.h"
#include "gamepad.h"
#include "helper.h"
#include "hiddenCodes.h"
#include "keyMap.h"
#include "modelManager.h"
#include "traqueboule.h"
#include "windowStatus.h"

const unsigned int W_fen = GameView::PICTURE_WIDTH;  // the window's size in pixels; never changes
const unsigned int H_fen = GameView::PICTURE_HEIGHT;
ModelManager* modelManager = nullptr;
FocusWatch focusWatch;  // the keyboard focus leaving, and the Pause key
Gamepad gamepad;        // controllers, through SDL's game-controller part

namespace {
const float HELP_BOARD_CHANCE = 0.1f;  // about six boards a second at 60 frames
}  // namespace

void animate();
void frameLoopTimer(int timer);

// Sees every key first: the hidden sequences, as the page sees them.
void checkEasterEgg(unsigned char key) { checkHiddenCodes(key, modelManager->camShaker); }

void printCommands() {
    printf("\n");
    printf("+------------- KEYBOARD KEYS -------------+ \n");
    printf("|                         Exit / Back     | \n");
    printf("|                           ______        | \n");
    printf("|  MOVEMENT CONTROLS       /\\ Esc \\       | \n");
    printf("|                          \\ \\_____\\      | \n");
    printf("|       Jump                \\/_____/      | \n");
    printf("|      ______                             | \n");
    printf("|     /\\  W  \\            TURRET CONTROLS | \n");
    printf("|  ___\\_\\_____\\______      ____________   | \n");
    printf("| /\\  A  \\____/\\  D  \\    /\\  K  \\  L  \\  | \n");
    printf("| \\ \\_____\\   \\ \\_____\\   \\ \\_____\\_____\\ | \n");
    printf("|  \\/_____/    \\/_____/    \\/_____/_____/ | \n");
    printf("|    Drive       Drive      Rotate Rotate | \n");
    printf("|    left        right        up    down  | \n");
    printf("|                                         | \n");
    printf("|         Play / Continue / Shoot         | \n");
    printf("|  ____________________________________   | \n");
    printf("| /\\             SPACEBAR              \\  | \n");
    printf("| \\ \\___________________________________\\ | \n");
    printf("|  \\/___________________________________/ | \n");
    printf("+-----------------------------------------+ \n");
    printf("+ Fps:   %f \n", modelManager->fps);
    printf("+ Score: %d \n", modelManager->score);
    printf("+ By: the Zandrel developers \n");
}

void closeSound() { modelManager->sound.close(); }

// The board goes out whole when printed: through a pipe, standard output
// would otherwise hold it until the next key flushes it.
void rollHelpBoard() {
    if (Helper::randBool(HELP_BOARD_CHANCE)) {
        printCommands();
        fflush(stdout);
    }
}

void mainDraw() {
    rollHelpBoard();
    modelManager->draw();
}

// A symmetric perspective frustum from a vertical field of view in degrees:
// the view's own, which GameView::placePicture sets for every new size.
void makeFrustum(double fovY, double aspectRatio, double front, double back) {
    GameView::loadFrustum(fovY, aspectRatio, front, back);
}

// The top-left corner, on the screen, of the game's own window centred there.
struct WindowCorner {
    int x, y;
};
WindowCorner centredWindowCorner() {
    return {(glutGet(GLUT_SCREEN_WIDTH) - static_cast<int>(W_fen)) / 2,
            (glutGet(GLUT_SCREEN_HEIGHT) - static_cast<int>(H_fen)) / 2};
}

// What the frame loop asks of GLUT, the help board and the other input sources.
class GlutHost : public FrameLoop::Host {
public:
    void stepWorld() override { modelManager->update(); }
    void drawScene() override { mainDraw(); }
    void rollBoard() override { rollHelpBoard(); }
    void swap() override { glutSwapBuffers(); }
    void runFrames(bool running) override { glutIdleFunc(running ? animate : nullptr); }
    void startTimer(int milliseconds, int timer) override {
        glutTimerFunc(static_cast<unsigned>(milliseconds), frameLoopTimer, timer);
    }
    void redisplay() override { glutPostRedisplay(); }
    void lookAround() override;
    void restoreWindowSize() override { glutReshapeWindow(static_cast<int>(W_fen), static_cast<int>(H_fen)); }
    void enterFullScreen() override { glutFullScreen(); }
    void leaveFullScreen() override {
        glutLeaveFullScreen();
        restoreWindowSize();
        const WindowCorner corner = centredWindowCorner();
        glutPositionWindow(corner.x, corner.y);
    }
    bool coversScreen() override {
        return FullScreen::covers(glutGet(GLUT_WINDOW_X), glutGet(GLUT_WINDOW_Y), glutGet(GLUT_WINDOW_WIDTH),
                                  glutGet(GLUT_WINDOW_HEIGHT), glutGet(GLUT_SCREEN_WIDTH),
                                  glutGet(GLUT_SCREEN_HEIGHT));
    }
    void print(const char* line) override {
        printf("%s\n", line);
        fflush(stdout);
    }
    void quit() override { exit(0); }
};

GlutHost glutHost;
FrameLoop* frameLoop = nullptr;  // built with the game core

// The pads' buttons are keys carried out through the key table, as the
// keyboard's are; the focus watch tells the focus and the Pause key.
void GlutHost::lookAround() {
    // The Pause key is pressed in this window: a focus lost since came after it.
    const FocusWatch::Events events = focusWatch.poll();
    for (int i = 0; i < events.pauseKeyPresses; ++i) frameLoop->pauseKeyPressed();
    if (events.focus != FocusWatch::FOCUS_UNCHANGED) frameLoop->focusChanged(events.focus == FocusWatch::FOCUS_LOST);
    frameLoop->padsPlayed(gamepad.play(*modelManager, Gamepad::Clock::now()));
}

void frameLoopTimer(int timer) { frameLoop->timer(timer); }

// One frame: the world's step, then its picture (or, while nobody can see
// the window, only the board's chance).
void animate() { frameLoop->idle(); }

// The world's frame, or a paused game's kept picture; swapped.
void display() { frameLoop->display(); }

void reshape(int w, int h) { frameLoop->reshape(w, h); }

void windowStatus(int status) { frameLoop->visibilityChanged(windowShown(status)); }

// Keys GLUT reports apart from characters: F11 flips full screen.
void specialKey(int key, int /*x*/, int /*y*/) {
    if (key == GLUT_KEY_F11) {
        frameLoop->fullScreenKey();
    } else {
        frameLoop->otherKey();
    }
}

// The hidden sequences see every key first; then the key does what the key
// table says for the current state.
void keyboard(unsigned char key, int /*x*/, int /*y*/) {
    fflush(stdout);
    checkEasterEgg(key);
    frameLoop->key(key);
}

void keyboardUp(unsigned char key, int /*x*/, int /*y*/) { frameLoop->keyUp(key); }

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    const WindowCorner corner = centredWindowCorner();
    glutInitWindowPosition(corner.x, corner.y);
    glutInitWindowSize(static_cast<int>(W_fen), static_cast<int>(H_fen));
    glutCreateWindow(argv[0]);
    glutSetWindowTitle("Zandrel");

    modelManager = new ModelManager();
    frameLoop = new FrameLoop(*modelManager, glutHost);
    atexit(closeSound);  // the game ends by exit(0): let the audio device go cleanly

    GameView::placeCamera(modelManager->cameraPosition);

    glutReshapeFunc(reshape);
    glutKeyboardFunc(keyboard);
    glutKeyboardUpFunc(keyboardUp);
    glutSpecialFunc(specialKey);
    glutDisplayFunc(display);
    glutMotionFunc(tbMotionFunc);
    glutIdleFunc(animate);
    glutWindowStatusFunc(windowStatus);
    // A held key then repeats its presses alone, with no release between,
    // so the frame loop can tell a held p from pressing it again.
    XkbSetDetectableAutoRepeat(glXGetCurrentDisplay(), True, nullptr);
    focusWatch.open(glXGetCurrentDrawable());
    gamepad.open();
    glutMainLoop();
    return 0;
}
