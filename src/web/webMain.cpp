// The browser build's entry and shell: the game core in the page's canvas
// (web/index.html), drawn through Emscripten's OpenGL 1.x emulation on WebGL.
// The rules are the desktop's, in FrameLoop: this file is its Host for a page
// and hands it the page's events: a step and a frame on the browser's
// animation frames, the keys (carried out through the key table), the window
// losing the focus or the tab hidden (which pause a game in play), F11 and
// the page's button for full screen, the pads through the Gamepad API, the
// page's touch buttons (as a pad's inputs) and a phone held upright (as a
// hidden page: a game in play pauses).
// Quitting, which a page cannot do, goes back to the page's first screen; a
// key or a click there starts again in the menu.
//
// Arguments (from the page's address: ?fixed-steps&hold-after=180): with
// --fixed-steps every animation frame steps exactly 1/60 s, and with
// --hold-after N the world stops after N steps, its last frame kept: the
// browser's test compares that frame with the desktop's.
#include <GL/glut.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frameLoop.h"
#include "fullScreen.h"
#include "gameView.h"
#include "gamepad.h"
#include "hiddenCodes.h"
#include "keyMap.h"
#include "modelManager.h"
#include "stepPacer.h"
#include "touchControls.h"
#include "traqueboule.h"

namespace {
using Clock = ModelManager::Clock;

const Clock::duration FIXED_STEP = std::chrono::nanoseconds(16666666);  // 1/60 s, as the tests' steps
const char* const CANVAS = "#canvas";

ModelManager* game = nullptr;
FrameLoop* frameLoop = nullptr;
Gamepad gamepad;
StepPacer stepPacer;  // which animation frames step, on a display of any speed
TouchControls touchControls;

bool started = false;         // past the first screen
bool framesWanted = true;     // the frame loop asks for frames: not paused
bool displayWaiting = false;  // a redisplay is asked for and not yet drawn
bool fixedSteps = false;
long holdAfterSteps = -1;     // -1: never
long steps = 0;
bool firstFrameShown = false;
bool pageShown = true;        // the tab is not hidden
bool upright = false;         // a phone held upright: the page covers the game, which cannot be seen

bool carryOutInput(int input) { return KeyMap::carryOut(*game, input); }

// The touch buttons the page shows follow the game's state and pause.
void tellTouchMode() {
    static const char* told = nullptr;
    const char* mode = TouchControls::modeOf(game->getState(), game->pause.paused);
    if (mode == told) return;
    told = mode;
    EM_ASM({ zandrelPage.touchMode(UTF8ToString($0)); }, mode);
}

bool held() { return holdAfterSteps >= 0 && steps >= holdAfterSteps; }
long picturesShown = 0;  // frames drawn for the page, world or paused

double pageSeconds() { return emscripten_get_now() / 1000; }  // the page's clock, as the animation frames see it

// The time this frame's step counts: the pacer's, or exactly 1/60 s with fixed steps.
Clock::duration stepTime() {
    if (fixedSteps) return FIXED_STEP;
    return std::chrono::round<Clock::duration>(std::chrono::duration<double>(stepPacer.step(pageSeconds())));
}

// The page's animation frames run while the game is past the first screen and not paused.
void followFrames() {
    if (started && framesWanted) {
        emscripten_resume_main_loop();
    } else {
        emscripten_pause_main_loop();
    }
}

void displayNow(void*) {
    displayWaiting = false;
    frameLoop->display();
}

void timerFired(void* timer) { frameLoop->timer(static_cast<int>(reinterpret_cast<intptr_t>(timer))); }

void backToFirstScreen();

int canvasWidth() {
    int width = 0;
    int height = 0;
    emscripten_get_canvas_element_size(CANVAS, &width, &height);
    return width;
}

int canvasHeight() {
    int width = 0;
    int height = 0;
    emscripten_get_canvas_element_size(CANVAS, &width, &height);
    return height;
}

// What the frame loop asks of the page and the pads.
class PageHost : public FrameLoop::Host {
public:
    // A step of the frame's step time, the environment on this thread: a page has no threads to spare.
    void stepWorld() override {
        const Clock::time_point at = game->lastTime + stepTime();
        if (!game->pause.paused) ++steps;
        game->step(at, ModelManager::ENVIRONMENT_ON_THIS_THREAD);
    }
    void drawScene() override {
        game->draw();  // no help board: a page has no terminal
        if (!firstFrameShown) {
            firstFrameShown = true;
            EM_ASM({ zandrelPage.firstFrame(); });
        }
    }
    void rollBoard() override {}
    void swap() override { ++picturesShown; }  // the browser shows what was drawn when the callback returns
    void runFrames(bool running) override {
        if (running) stepPacer.restart(pageSeconds());  // the time paused is no step
        framesWanted = running;
        followFrames();
        tellTouchMode();
    }
    void startTimer(int milliseconds, int timer) override {
        emscripten_async_call(timerFired, reinterpret_cast<void*>(static_cast<intptr_t>(timer)), milliseconds);
    }
    void redisplay() override {
        if (displayWaiting) return;
        displayWaiting = true;
        emscripten_async_call(displayNow, nullptr, -1);  // at the next animation frame
    }
    void lookAround() override {
        const Gamepad::Clock::time_point now = Gamepad::Clock::now();
        frameLoop->padsPlayed(gamepad.play(*game, now) && touchControls.repeatHeld(now, carryOutInput));
    }
    // A page's canvas has the size the page gives it (16:9, as wide as the
    // page allows): there is no window size to go back to, and the picture
    // fills the canvas as full screen would.
    void restoreWindowSize() override {
        GameView::placePicture(FullScreen::pictureIn(canvasWidth(), canvasHeight()));
        if (!frameLoop->running) redisplay();
    }
    void enterFullScreen() override { EM_ASM({ zandrelPage.enterFullScreen(); }); }
    void leaveFullScreen() override { EM_ASM({ zandrelPage.leaveFullScreen(); }); }
    bool coversScreen() override { return EM_ASM_INT({ return document.fullscreenElement ? 1 : 0; }) != 0; }
    void print(const char* line) override {
        std::printf("%s\n", line);
        std::fflush(stdout);
    }
    void quit() override { backToFirstScreen(); }
};

PageHost pageHost;

// The canvas's drawing buffer follows its size on the page, in device
// pixels; on a screen of many pixels to the CSS pixel (a phone's three) no
// wider than MOST_BUFFER_WIDTH, nor narrower than in CSS pixels.
const double MOST_BUFFER_WIDTH = 1920;
void fitCanvas() {
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size(CANVAS, &cssWidth, &cssHeight);
    const double pixelRatio =
        std::min(emscripten_get_device_pixel_ratio(), std::max(1.0, MOST_BUFFER_WIDTH / std::max(1.0, cssWidth)));
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * pixelRatio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * pixelRatio)));
    static bool fitted = false;
    if (fitted && width == canvasWidth() && height == canvasHeight()) return;
    fitted = true;
    emscripten_set_canvas_element_size(CANVAS, width, height);
    frameLoop->reshape(width, height);
}

// An animation frame: the frame loop's idle, unless no step is due in it or the world is held.
void animationFrame() {
    fitCanvas();
    tellTouchMode();
    if (held()) return;
    if (!fixedSteps && stepPacer.dueSteps(pageSeconds()) == 0) return;
    frameLoop->idle();
}

void start() {
    started = true;
    EM_ASM({ zandrelPage.hideStart(); });
    game->lastTime = Clock::now();  // the time on the first screen is no step
    stepPacer.restart(pageSeconds());
    followFrames();
}

// What quitting is in a page: the first screen again, the game waiting in its menu.
void backToFirstScreen() {
    started = false;
    followFrames();
    if (game->getState() == Enums::STATE_DIED) game->setState(Enums::STATE_INITIAL);
    pageHost.redisplay();
    EM_ASM({ zandrelPage.showStart(); });
}

// The key as the desktop's GLUT gives it: its character, or Esc. 0 for keys
// the game does not know.
unsigned char keyOf(const EmscriptenKeyboardEvent& event) {
    if (std::strcmp(event.key, "Escape") == 0) return KeyMap::KEY_ESCAPE;
    const unsigned char first = static_cast<unsigned char>(event.key[0]);
    return first >= ' ' && first < 0x7f && event.key[1] == '\0' ? first : 0;
}

bool browserShortcut(const EmscriptenKeyboardEvent& event) { return event.ctrlKey || event.altKey || event.metaKey; }

// True where the key is the game's: the browser then does nothing else with
// it (no scrolling on Space, no browser full screen on F11).
EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
    if (browserShortcut(*event)) return EM_FALSE;
    if (std::strcmp(event->key, "F11") == 0) {
        frameLoop->fullScreenKey();
        return EM_TRUE;
    }
    if (!started) {
        if (!event->repeat) start();  // the key that starts is no key of the game; a held Esc does not start again
        return EM_TRUE;
    }
    if (std::strcmp(event->key, "Pause") == 0) {
        if (!event->repeat) frameLoop->pauseKeyPressed();  // the Pause key acts as p
        return EM_TRUE;
    }
    const unsigned char key = keyOf(*event);
    if (key == 0) return EM_FALSE;
    checkHiddenCodes(key, game->camShaker);
    frameLoop->key(key);
    return EM_TRUE;
}

EM_BOOL onKeyUp(int, const EmscriptenKeyboardEvent* event, void*) {
    const unsigned char key = keyOf(*event);
    if (key != 0) frameLoop->keyUp(key);
    return EM_FALSE;
}

EM_BOOL onFocusChange(int eventType, const EmscriptenFocusEvent*, void*) {
    frameLoop->focusChanged(eventType == EMSCRIPTEN_EVENT_BLUR);
    return EM_FALSE;
}

// A hidden page gets no animation frames: the frame it was hidden in is
// stepped and drawn here, unseen, so that a game in play pauses at once, as
// a minimized window's does on the desktop.
EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    pageShown = !event->hidden;
    frameLoop->visibilityChanged(pageShown && !upright);
    if (event->hidden && started && frameLoop->running && !held()) frameLoop->idle();
    return EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    fitCanvas();
    return EM_FALSE;
}

// Leaving full screen with the browser's own Esc is the game's leaving it too.
EM_BOOL onFullScreenChange(int, const EmscriptenFullscreenChangeEvent* event, void*) {
    if (!event->isFullscreen) frameLoop->fullScreenLeft();
    return EM_FALSE;
}

// ---- The WebGL context lost and given back ----
// A browser may take the page's context away (a reset of the graphics card,
// too many pages drawing) and give it back. Meanwhile nothing is drawn and a
// game in play pauses; the world stays in the program's memory. Given back,
// Emscripten's and the emulation's objects are made again (web/glContext.js),
// then the state the page set at the start and the game's own objects, and
// the picture is drawn again.
extern "C" void zandrelGlContextBack();

EM_BOOL onContextLost(int, const void*, void*) {
    frameLoop->contextLost();
    return EM_TRUE;  // the default would be never to give it back
}

EM_BOOL onContextRestored(int, const void*, void*) {
    zandrelGlContextBack();
    glBindTexture(GL_TEXTURE_2D, 0);  // as at the start (web/legacyGl.js)
    frameLoop->reshape(canvasWidth(), canvasHeight());  // the viewport
    frameLoop->contextRestored();
    return EM_TRUE;
}

void listenToContext() {
    emscripten_set_webglcontextlost_callback(CANVAS, nullptr, EM_TRUE, onContextLost);
    emscripten_set_webglcontextrestored_callback(CANVAS, nullptr, EM_TRUE, onContextRestored);
}
// ---- end of the WebGL context lost and given back ----

void readArguments(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--fixed-steps") fixedSteps = true;
        if (argument == "--hold-after" && i + 1 < argc) holdAfterSteps = std::atol(argv[++i]);
    }
}

void listen() {
    const char* const window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(window, nullptr, EM_TRUE, onKeyDown);
    emscripten_set_keyup_callback(window, nullptr, EM_TRUE, onKeyUp);
    emscripten_set_blur_callback(window, nullptr, EM_TRUE, onFocusChange);
    emscripten_set_focus_callback(window, nullptr, EM_TRUE, onFocusChange);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, onVisibilityChange);
    emscripten_set_resize_callback(window, nullptr, EM_TRUE, onResize);
    emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, onFullScreenChange);
    glutMotionFunc(tbMotionFunc);
    listenToContext();
}
}  // namespace

// For the page's tests: where the game is, as JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zandrelStatus() {
    static char status[512];
    const Player& car = *game->player;
    std::snprintf(status, sizeof status,
                  "{\"started\":%s,\"state\":%d,\"paused\":%s,\"score\":%d,\"best\":%d,\"carX\":%.4f,"
                  "\"canonDegrees\":%.2f,\"shots\":%d,\"pads\":%d,\"steps\":%ld,\"fps\":%.1f,\"held\":%s,"
                  "\"volume\":%d,\"muted\":%s,\"fullScreen\":%s}",
                  started ? "true" : "false", static_cast<int>(game->getState()), game->pause.paused ? "true" : "false",
                  game->score, game->best, car.position[0], car.turretRotation, static_cast<int>(game->bullets.size()),
                  gamepad.padCount(), steps, game->fps, held() ? "true" : "false", game->volume.level,
                  game->volume.muted ? "true" : "false", frameLoop->fullScreen.on ? "true" : "false");
    return status;
}

// For the page's tests: whether the WebGL context is gone, and the pictures
// shown so far, as JSON ({"lost":false,"pictures":12}).
extern "C" EMSCRIPTEN_KEEPALIVE const char* zandrelContext() {
    static char context[64];
    std::snprintf(context, sizeof context, "{\"lost\":%s,\"pictures\":%ld}",
                  frameLoop->contextGone ? "true" : "false", picturesShown);
    return context;
}

// The page's first screen was clicked.
extern "C" EMSCRIPTEN_KEEPALIVE void zandrelStart() {
    if (!started) start();
}

// The page's full-screen button: as F11.
extern "C" EMSCRIPTEN_KEEPALIVE void zandrelFullScreen() { frameLoop->fullScreenKey(); }

// ---- Touch: the page's buttons for fingers and a phone held upright (web/page.js).

// A touch button ("left", "shoot", ...: TouchControls) held down or let go.
extern "C" EMSCRIPTEN_KEEPALIVE void zandrelTouch(const char* control, int down) {
    if (!started && down != 0) return;  // the first screen's tap is no button; a let-go is always heard
    const TouchControls::Control touched = TouchControls::controlNamed(control);
    frameLoop->padsPlayed(touchControls.press(touched, down != 0, Gamepad::Clock::now(), carryOutInput));
    tellTouchMode();
}

// Upright, the page shows "turn your device" over the game: as a hidden
// page, a game in play pauses, and waits for its player when turned back.
extern "C" EMSCRIPTEN_KEEPALIVE void zandrelUpright(int isUpright) {
    upright = isUpright != 0;
    frameLoop->visibilityChanged(pageShown && !upright);
}

// For the page's tests: the touch buttons held and whether the car is in a jump, as JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zandrelTouchStatus() {
    static std::string status;
    status = "{\"held\":[";
    for (int i = 0; i < TouchControls::CONTROL_COUNT; ++i) {
        const TouchControls::Control control = static_cast<TouchControls::Control>(i);
        if (!touchControls.held(control)) continue;
        if (status.back() != '[') status += ",";
        status += "\"" + std::string(TouchControls::nameOf(control)) + "\"";
    }
    status += std::string("],\"upright\":") + (upright ? "true" : "false");
    status += std::string(",\"jumping\":") + (game->player->isNotJumping() ? "false" : "true") + "}";
    return status.c_str();
}

int main(int argc, char** argv) {
    readArguments(argc, argv);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(GameView::PICTURE_WIDTH, GameView::PICTURE_HEIGHT);
    if (glutCreateWindow("Zandrel") == 0) {  // no WebGL 2: the page says so
        EM_ASM({ zandrelPage.noWebGl(); });
        return 0;
    }
    glBindTexture(GL_TEXTURE_2D, 0);  // texture 0 draws as desktop OpenGL draws it (web/legacyGl.js)

    game = new ModelManager();
    frameLoop = new FrameLoop(*game, pageHost);
    GameView::placeCamera(game->cameraPosition);
    listen();
    gamepad.open();

    // The menu as it stands, behind the first screen, until a key or a click.
    emscripten_set_main_loop(animationFrame, 0, 0);
    followFrames();
    fitCanvas();
    frameLoop->display();
    EM_ASM({ zandrelPage.showStart(); });
    return 0;
}

// For the page's tests: the number of each of the game's states, by name, as
// JSON ({"STATE_INITIAL":0,...}), so that the tests compare with the game's
// own values.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zandrelGameStates() {
    struct NamedState {
        const char* name;
        Enums::GameState state;
    };
    // Each name written once, so a name and its value cannot part.
#define NAMED_STATE(state) {#state, Enums::state}
    static const NamedState STATES[] = {
        NAMED_STATE(STATE_INITIAL),
        NAMED_STATE(STATE_INITIAL_TO_PLAYING),
        NAMED_STATE(STATE_PLAYING),
        NAMED_STATE(STATE_PLAYING_TO_INITIAL),
        NAMED_STATE(STATE_PLAYING_TO_DIED),
        NAMED_STATE(STATE_DIED),
    };
#undef NAMED_STATE
    static const std::string json = [] {
        std::string text = "{";
        for (const NamedState& named : STATES) {
            if (text.size() > 1) text += ",";
            text += "\"" + std::string(named.name) + "\":" + std::to_string(static_cast<int>(named.state));
        }
        return text + "}";
    }();
    return json.c_str();
}
