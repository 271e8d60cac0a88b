// The browser build's entry and shell: the game core in a canvas of the page
// (web/index.html), drawn through Emscripten's OpenGL 1.x emulation on WebGL,
// a step and a frame on each of the browser's animation frames. What the
// desktop's main.cpp does with GLUT and X11 this does with the page: keys
// (as the desktop's, carried out through the key table), the tab or window
// left (blur, hidden) pausing a game in play, F11 for full screen, pads
// through the Gamepad API. Quitting, which a page cannot do, goes back to the
// page's first screen; a key or a click there starts again from the menu.
//
// Arguments (from the page's address, ?fixed-steps&hold-after=180): with
// --fixed-steps every animation frame steps exactly 1/60 s, and with
// --hold-after N the world stops after N steps, its last frame kept: a test
// compares that frame with the desktop's.
#include <GL/glut.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fullScreen.h"
#include "gameView.h"
#include "gamepad.h"
#include "hiddenCodes.h"
#include "keyMap.h"
#include "modelManager.h"
#include "pasen.h"
#include "traqueboule.h"

namespace {
using Clock = ModelManager::Clock;

const double STEP_SECONDS = 1.0 / 60;        // the shortest step, as on the desktop
const double LONGEST_STEP_SECONDS = 0.25;    // a longer pause slows the world down, as on the desktop
// A display faster than 60 frames a second steps on every other frame or so:
// a frame that comes more than this much before a step is due is skipped.
const double EARLY_FRAME_SECONDS = 0.004;
const int PAUSED_LOOK_MS = 100;              // how often a paused game looks at the pads and the volume's mark
const float INSPECTION_SHAKE = 0.5f;         // the camera jolts when inspection mode flips
const char* const CANVAS = "#canvas";

ModelManager* game = nullptr;
Gamepad gamepad;

bool started = false;          // past the first screen
bool loopRunning = false;      // the frame loop steps and draws; off while paused or on the first screen
bool pausedLookWaiting = false;
bool focusElsewhere = false;   // the window lost the keyboard's focus
bool pageHidden = false;       // the tab is in the background or the window minimized
bool pausedMarkShown = false;  // the volume's mark is on the paused picture
bool fixedSteps = false;
long holdAfterSteps = -1;      // -1: never
long steps = 0;
bool firstFrameShown = false;

bool held() { return holdAfterSteps >= 0 && steps >= holdAfterSteps; }

void drawFrame() {
    if (game->pause.paused) {
        const auto now = Volume::Clock::now();
        game->drawPaused(now);
        pausedMarkShown = game->volume.markShown(now);
        return;
    }
    GameView::startFrame();
    glLoadIdentity();
    tbVisuTransform();
    game->draw();
    if (!firstFrameShown) {
        firstFrameShown = true;
        EM_ASM({ zandrelPage.firstFrame(); });
    }
}

// The canvas's drawing buffer follows its size on the page (in device
// pixels), and the picture keeps 16:9 inside it, as in the desktop's full screen.
void fitCanvas() {
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size(CANVAS, &cssWidth, &cssHeight);
    const double pixelRatio = emscripten_get_device_pixel_ratio();
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * pixelRatio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * pixelRatio)));
    int bufferWidth = 0;
    int bufferHeight = 0;
    emscripten_get_canvas_element_size(CANVAS, &bufferWidth, &bufferHeight);
    static bool fitted = false;
    if (fitted && width == bufferWidth && height == bufferHeight) return;
    fitted = true;
    emscripten_set_canvas_element_size(CANVAS, width, height);
    const FullScreen::Picture picture = FullScreen::pictureIn(width, height);
    glViewport(picture.x, picture.y, picture.width, picture.height);
    tb_windowPixelsPerPicturePixel = picture.scale;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    GameView::loadFrustum();
    glMatrixMode(GL_MODELVIEW);
}

// The step this frame takes, or 0 when it comes early. Steps are never
// shorter than 1/60 s: the clock is moved on by the step, so a frame that
// came a little early is made up by the next.
double stepForFrame() {
    if (fixedSteps) return STEP_SECONDS;
    const Clock::time_point now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - game->lastTime).count();
    if (elapsed < STEP_SECONDS - EARLY_FRAME_SECONDS) return 0;
    const double step = std::clamp(elapsed, STEP_SECONDS, LONGEST_STEP_SECONDS);
    game->lastTime = step < elapsed ? now : game->lastTime + std::chrono::duration_cast<Clock::duration>(
                                                                 std::chrono::duration<double>(step));
    return step;
}

// One step as on the desktop, the environment on this thread (a page has
// no threads to spare): the clocks, the environment, then the actors.
void advance(double dt) {
    game->advanceClocks(dt);
    game->updateEnviroment(static_cast<float>(dt), game->worldDisplacement);
    game->advanceActors(dt);
    ++steps;
}

void frame();
void pausedLook(void*);

void startLoop() {
    if (loopRunning) return;
    loopRunning = true;
    emscripten_resume_main_loop();
}

void stopLoop() {
    if (!loopRunning) return;
    loopRunning = false;
    emscripten_pause_main_loop();
}

// While paused the frame loop stops and the page does nothing but look at
// the pads and the volume's mark now and then, as the desktop's paused game.
void followPause() {
    if (!started) return;
    if (!game->pause.paused) {
        startLoop();
        return;
    }
    const bool newlyPaused = loopRunning;
    stopLoop();
    if (newlyPaused) drawFrame();  // the paused picture at once
    if (!pausedLookWaiting) {
        pausedLookWaiting = true;
        emscripten_async_call(pausedLook, nullptr, PAUSED_LOOK_MS);
    }
}

void backToFirstScreen();

void lookAtGamepad() {
    if (!gamepad.play(*game, Gamepad::Clock::now())) {
        backToFirstScreen();
        return;
    }
    followPause();
}

void pausedLook(void*) {
    pausedLookWaiting = false;
    if (!started || !game->pause.paused) return;
    lookAtGamepad();
    if (pausedMarkShown && !game->volume.markShown(Volume::Clock::now())) drawFrame();
    if (started && game->pause.paused && !pausedLookWaiting) {
        pausedLookWaiting = true;
        emscripten_async_call(pausedLook, nullptr, PAUSED_LOOK_MS);
    }
}

// A game in play pauses while its player is away.
void pauseIfAway() {
    if (!started || !(focusElsewhere || pageHidden) || game->pause.paused) return;
    game->setPaused(true);  // in play only
    followPause();
}

void frame() {
    fitCanvas();
    if (held()) return;  // the held frame stays as drawn
    const double dt = stepForFrame();
    if (dt == 0) return;
    advance(dt);
    drawFrame();
    lookAtGamepad();
}

void start() {
    started = true;
    EM_ASM({ zandrelPage.hideStart(); });
    game->lastTime = Clock::now();  // the time on the first screen is no step
    followPause();
    startLoop();
}

// What quitting is in a page: the first screen again; the game waits in its menu.
void backToFirstScreen() {
    started = false;
    stopLoop();
    if (game->getState() == Enums::STATE_DIED) game->setState(Enums::STATE_INITIAL);
    drawFrame();
    EM_ASM({ zandrelPage.showStart(); });
}

void checkHiddenCodes(unsigned char key) {
    if (!flipHiddenModes(key)) return;
    glutMouseFunc(Pasen::spyEnabled ? tbMouseFunc : nullptr);
    game->camShaker.shake(INSPECTION_SHAKE);
}

// The key as the desktop's GLUT gives it: its character, or Esc; the Pause
// key acts as p. 0 for keys the game does not know.
unsigned char keyOf(const EmscriptenKeyboardEvent& event) {
    if (std::strcmp(event.key, "Escape") == 0) return KeyMap::KEY_ESCAPE;
    if (std::strcmp(event.key, "Pause") == 0) return 'p';
    const unsigned char first = static_cast<unsigned char>(event.key[0]);
    return first >= ' ' && first < 0x7f && event.key[1] == '\0' ? first : 0;
}

EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
    if (event->ctrlKey || event->altKey || event->metaKey) return EM_FALSE;  // the browser's own shortcuts
    focusElsewhere = false;  // a key came here: so has the focus
    if (std::strcmp(event->key, "F11") == 0) {
        EM_ASM({ zandrelPage.toggleFullScreen(); });
        return EM_TRUE;
    }
    if (!started) {
        start();  // the key that starts is no key of the game
        return EM_TRUE;
    }
    const unsigned char key = keyOf(*event);
    if (key == 0) return EM_FALSE;
    checkHiddenCodes(key);
    if (!KeyMap::carryOut(*game, key)) {
        backToFirstScreen();
        return EM_TRUE;
    }
    followPause();
    if (!loopRunning) drawFrame();  // a volume change shows on the paused picture
    return EM_TRUE;
}

EM_BOOL onFocusChange(int eventType, const EmscriptenFocusEvent*, void*) {
    focusElsewhere = eventType == EMSCRIPTEN_EVENT_BLUR;
    pauseIfAway();
    return EM_FALSE;
}

EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    pageHidden = event->hidden != 0;
    pauseIfAway();
    return EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    fitCanvas();
    if (!loopRunning) drawFrame();  // the kept picture at its new size
    return EM_FALSE;
}

void readArguments(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--fixed-steps") fixedSteps = true;
        if (argument == "--hold-after" && i + 1 < argc) holdAfterSteps = std::atol(argv[++i]);
    }
}
}  // namespace

// For the page's tests: where the game is, as JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zandrelStatus() {
    static char status[512];
    const Player& car = *game->player;
    std::snprintf(status, sizeof status,
                  "{\"started\":%s,\"state\":%d,\"paused\":%s,\"score\":%d,\"best\":%d,\"carX\":%.4f,"
                  "\"canonDegrees\":%.2f,\"shots\":%d,\"pads\":%d,\"steps\":%ld,\"fps\":%.1f,\"held\":%s,"
                  "\"volume\":%d,\"muted\":%s}",
                  started ? "true" : "false", static_cast<int>(game->getState()), game->pause.paused ? "true" : "false",
                  game->score, game->best, car.position[0], car.turretRotation, static_cast<int>(game->bullets.size()),
                  gamepad.padCount(), steps, game->fps, held() ? "true" : "false", game->volume.level,
                  game->volume.muted ? "true" : "false");
    return status;
}

// The page's first screen was clicked.
extern "C" EMSCRIPTEN_KEEPALIVE void zandrelStart() {
    if (!started) start();
}

int main(int argc, char** argv) {
    readArguments(argc, argv);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(GameView::PICTURE_WIDTH, GameView::PICTURE_HEIGHT);
    glutCreateWindow("Zandrel");
    glBindTexture(GL_TEXTURE_2D, 0);  // texture 0 draws as desktop OpenGL draws it (web/legacyGl.js)

    game = new ModelManager();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(game->cameraPosition[0], game->cameraPosition[1], game->cameraPosition[2]);
    tbInitTransform();
    glutMotionFunc(tbMotionFunc);

    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKeyDown);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onFocusChange);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onFocusChange);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, onVisibilityChange);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onResize);
    gamepad.open();

    // The menu as it stands, behind the first screen, until a key or a click.
    fitCanvas();
    drawFrame();
    emscripten_set_main_loop(frame, 0, 0);
    emscripten_pause_main_loop();
    EM_ASM({ zandrelPage.showStart(); });
    return 0;
}
