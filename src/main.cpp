// Process entry, the GLUT window and its callbacks, and the console help board.
#include <GL/freeglut.h>
#include <GL/glx.h>

#include <cstdio>
#include <cstdlib>

#include "focusWatch.h"
#include "fullScreen.h"
#include "gameView.h"
#include "gamepad.h"
#include "helper.h"
#include "hiddenCodes.h"
#include "keyMap.h"
#include "modelManager.h"
#include "pasen.h"
#include "traqueboule.h"
#include "windowVisibility.h"

ModelManager* modelManager = nullptr;
WindowVisibility windowVisibility;  // no picture while nobody can see the window
FocusWatch focusWatch;              // the keyboard focus leaving, and the Pause key
Gamepad gamepad;                    // controllers, through SDL's game-controller part
FullScreen fullScreen;              // F11: the picture scaled to the whole screen

namespace {
const float HELP_BOARD_CHANCE = 0.1f;  // about six boards a second at 60 frames
const float INSPECTION_SHAKE = 0.5f;   // the camera jolts when inspection mode flips
const int PAUSED_LOOK_MS = 100;        // how often a paused game looks for the Pause key
bool loopStopped = false;              // no idle function: the game is paused
int pauses = 0;                        // pauses begun, numbering their timers
bool focusElsewhere = false;           // the keyboard's focus went to another window
bool pausedMarkShown = false;          // the volume's mark is on the paused picture
int fullScreenRequests = 0;            // F11 presses that asked for full screen, numbering their checks
}  // namespace

void animate();

// Sees every key first. Inspection mode hands the mouse buttons to the
// trackball while it is on, and shakes the camera whenever it flips.
void checkEasterEgg(unsigned char key) {
    if (!flipHiddenModes(key)) {
        return;
    }
    glutMouseFunc(Pasen::spyEnabled ? tbMouseFunc : nullptr);
    modelManager->camShaker.shake(INSPECTION_SHAKE);
}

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

void rollHelpBoard() {
    if (Helper::randBool(HELP_BOARD_CHANCE)) {
        printCommands();
    }
}

void mainDraw() {
    rollHelpBoard();
    modelManager->draw();
}

// A paused game draws the picture kept when it paused, never the world.
void drawPausedPicture() {
    const auto now = Volume::Clock::now();
    modelManager->drawPaused(now);
    pausedMarkShown = modelManager->volume.markShown(now);
    glutSwapBuffers();
}

void display() {
    if (modelManager->pause.paused) {
        drawPausedPicture();
        return;
    }
    GameView::startFrame();
    glLoadIdentity();
    tbVisuTransform();
    mainDraw();
    glutSwapBuffers();
}

void lookAtFocusWatch();
void lookAtGamepad();

// While paused the frame loop stops: no idle function, so the process sleeps
// until the window system or this timer wakes it. A timer of an earlier pause
// finds its number out of date and ends.
void pausedLook(int pauseNumber) {
    if (!loopStopped || pauseNumber != pauses) return;
    lookAtFocusWatch();
    lookAtGamepad();
    if (pausedMarkShown && !modelManager->volume.markShown(Volume::Clock::now())) glutPostRedisplay();
    if (loopStopped) glutTimerFunc(PAUSED_LOOK_MS, pausedLook, pauseNumber);
}

// Starts or stops the frame loop as the pause asks; a new pause is shown at once.
void followPause() {
    const bool paused = modelManager->pause.paused;
    if (paused == loopStopped) return;
    loopStopped = paused;
    glutIdleFunc(paused ? nullptr : animate);
    if (paused) {
        glutTimerFunc(PAUSED_LOOK_MS, pausedLook, ++pauses);
        glutPostRedisplay();
    }
}

// A game in play pauses while its player is away: the window hidden, or the
// keyboard's focus in another window. Looked at every frame, so leaving on
// the way into play pauses the game as it arrives.
void pauseIfAway() {
    const bool away = !windowVisibility.visible || focusElsewhere;
    if (!away || modelManager->pause.paused) return;
    modelManager->setPaused(true);  // in play only
    followPause();
}

void lookAtFocusWatch() {
    const FocusWatch::Events events = focusWatch.poll();
    if (events.focus != FocusWatch::FOCUS_UNCHANGED) focusElsewhere = events.focus == FocusWatch::FOCUS_LOST;
    for (int i = 0; i < events.pauseKeyPresses; ++i) {
        KeyMap::carryOut(*modelManager, 'p');  // the Pause key acts as p
        followPause();
    }
    pauseIfAway();
}

// A pad's buttons are keys carried out through the key table, as the keyboard's are.
void lookAtGamepad() {
    if (!gamepad.play(*modelManager, Gamepad::Clock::now())) exit(0);
    followPause();
}

void animate() {
    modelManager->update();
    windowVisibility.frame(display, rollHelpBoard);
    lookAtFocusWatch();
    lookAtGamepad();
}

void windowStatus(int status) {
    windowVisibility.onWindowStatus(status);
    pauseIfAway();
}

// The top-left corner, on the screen, of the game's own window centred there.
struct WindowCorner {
    int x, y;
};
WindowCorner centredWindowCorner() {
    return {(glutGet(GLUT_SCREEN_WIDTH) - GameView::PICTURE_WIDTH) / 2,
            (glutGet(GLUT_SCREEN_HEIGHT) - GameView::PICTURE_HEIGHT) / 2};
}

// Windowed, the window has a fixed size: any other size is undone. Full
// screen takes the size it is given and shows the picture, 16:9 as ever, in
// the largest centred rectangle of that shape; display() clears the bars.
void reshape(int w, int h) {
    if (!fullScreen.on && (w != GameView::PICTURE_WIDTH || h != GameView::PICTURE_HEIGHT)) {
        glutReshapeWindow(GameView::PICTURE_WIDTH, GameView::PICTURE_HEIGHT);
        return;
    }
    const FullScreen::Picture picture = FullScreen::pictureIn(w, h);
    glViewport(picture.x, picture.y, picture.width, picture.height);
    tb_windowPixelsPerPicturePixel = picture.scale;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    GameView::loadFrustum();
    glMatrixMode(GL_MODELVIEW);
    if (loopStopped) glutPostRedisplay();  // the paused picture at its new size
}

// The game's own window again: its size, centred on the screen as at start.
void leaveFullScreen() {
    fullScreen.on = false;
    glutLeaveFullScreen();
    glutReshapeWindow(GameView::PICTURE_WIDTH, GameView::PICTURE_HEIGHT);
    const WindowCorner corner = centredWindowCorner();
    glutPositionWindow(corner.x, corner.y);
}

// A window system may refuse full screen without a word (or, without a window
// manager, give the window the screen's size off its place): if the window
// has not covered the screen in time, the game says so and stays in its window.
void checkFullScreenReached(int request) {
    if (request != fullScreenRequests || !fullScreen.on) return;
    if (FullScreen::covers(glutGet(GLUT_WINDOW_X), glutGet(GLUT_WINDOW_Y), glutGet(GLUT_WINDOW_WIDTH),
                           glutGet(GLUT_WINDOW_HEIGHT), glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT))) {
        return;
    }
    printf("Fullscreen is not available here; the game stays in its window.\n");
    fflush(stdout);
    leaveFullScreen();
}

void toggleFullScreen() {
    if (fullScreen.on) {
        leaveFullScreen();
        return;
    }
    fullScreen.on = true;
    glutFullScreen();
    glutTimerFunc(FullScreen::REACH_MS, checkFullScreenReached, ++fullScreenRequests);
}

// Keys GLUT reports apart from characters: F11 flips full screen in every state.
void specialKey(int key, int /*x*/, int /*y*/) {
    focusElsewhere = false;  // a key came here: so has the focus
    if (key == GLUT_KEY_F11) toggleFullScreen();
}

// The hidden sequences see every key first; then the key does what the
// key map says for the current state.
void keyboard(unsigned char key, int /*x*/, int /*y*/) {
    fflush(stdout);
    focusElsewhere = false;  // a key came here: so has the focus
    checkEasterEgg(key);
    if (!KeyMap::carryOut(*modelManager, key)) exit(0);
    followPause();
    if (loopStopped) glutPostRedisplay();  // a volume change shows on the paused picture
}

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    const WindowCorner corner = centredWindowCorner();
    glutInitWindowPosition(corner.x, corner.y);
    glutInitWindowSize(GameView::PICTURE_WIDTH, GameView::PICTURE_HEIGHT);
    glutCreateWindow(argv[0]);
    glutSetWindowTitle("Zandrel");

    modelManager = new ModelManager();
    atexit(closeSound);  // the game ends by exit(0): let the audio device go cleanly

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(modelManager->cameraPosition[0], modelManager->cameraPosition[1], modelManager->cameraPosition[2]);
    tbInitTransform();

    glutReshapeFunc(reshape);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(specialKey);
    glutDisplayFunc(display);
    glutMotionFunc(tbMotionFunc);
    glutIdleFunc(animate);
    glutWindowStatusFunc(windowStatus);
    focusWatch.open(glXGetCurrentDrawable());
    gamepad.open();
    glutMainLoop();
    return 0;
}
