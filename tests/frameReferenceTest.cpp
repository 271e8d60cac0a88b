// The whole frame, pixel for pixel. The game core is driven through a fixed
// script of 1/60 s steps and key actions from a fixed random seed into each
// state, drawn at 1280 x 720 into an offscreen framebuffer exactly as the
// window's display callback draws it, and compared with the reference
// pictures in tests/reference. A change meant to draw the same picture more
// cheaply must leave every pixel within 1 of 255 per channel.
//
// After a change that is meant to alter the picture (new art, say), renew the
// references from the build folder, under a display, and look at them:
//   ZANDREL_RENEW_REFERENCES=1 ../scripts/with-xvfb.sh tests/frameReferenceTests
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "glContext.h"
#include "modelManager.h"
#include "pasen.h"
#include "screenshot.h"

namespace {
const int WIDTH = 1280;
const int HEIGHT = 720;
const double STEP_SECONDS = 1.0 / 60;
const unsigned RANDOM_SEED = 1;  // what the game runs with: it never seeds rand()
const int TOLERANCE = 1;         // of 255, per channel
// Edge pixels whose rounding may differ where the software rasterizer takes
// another code path on another processor; a real change moves thousands.
const int MOST_STRAY_PIXELS = 64;
const int MOST_STEPS = 60 * 60;  // a minute of game time to reach any state
const int MENU_STEPS = 180;
const int BLAST_STEPS = 8;  // a blast grown to its full size

// A framebuffer of the window's size with a depth buffer, drawn into instead of a window.
class Offscreen {
public:
    Offscreen() {
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(2, renderbuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, WIDTH, HEIGHT);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, WIDTH, HEIGHT);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers[1]);
    }
    ~Offscreen() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(2, renderbuffers);
        glDeleteFramebuffers(1, &framebuffer);
    }
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    bool complete() const { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

    Screenshot read() const {
        std::vector<unsigned char> bottomUp(static_cast<size_t>(WIDTH) * HEIGHT * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
        std::vector<unsigned char> rows(bottomUp.size());
        const size_t rowBytes = static_cast<size_t>(WIDTH) * 3;
        for (int y = 0; y < HEIGHT; ++y) {
            std::copy_n(&bottomUp[static_cast<size_t>(HEIGHT - 1 - y) * rowBytes], rowBytes, &rows[y * rowBytes]);
        }
        return Screenshot(WIDTH, HEIGHT, std::move(rows));
    }

private:
    GLuint framebuffer = 0;
    GLuint renderbuffers[2] = {0, 0};
};

// The window's projection (5 degrees of view, depths 100 to 200) and its
// camera, then one frame as the display callback draws it.
Screenshot drawFrame(ModelManager& game, const Offscreen& target) {
    glViewport(0, 0, WIDTH, HEIGHT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double front = 100;
    const double halfHeight = front * std::tan(2.5 * M_PI / 180);
    const double halfWidth = halfHeight * WIDTH / HEIGHT;
    glFrustum(-halfWidth, halfWidth, -halfHeight, halfHeight, front, 200);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(game.cameraPosition[0], game.cameraPosition[1], game.cameraPosition[2]);

    glEnable(GL_DEPTH_TEST);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    game.draw();
    glFinish();
    return target.read();
}

// One step of the frame loop, its environment run on this thread after the
// clocks and before the actors, so the random draws come in one order.
void step(ModelManager& game) {
    game.advanceClocks(STEP_SECONDS);
    game.updateEnviroment(static_cast<float>(STEP_SECONDS), game.worldDisplacement);
    game.advanceActors(STEP_SECONDS);
}

// The player's keys in play: a drive, a turn of the canon and shots, over and over.
const Enums::PlayerAction PLAY_SCRIPT[] = {
    Enums::PLAYER_SHOOT,       Enums::PLAYER_MOVE_RIGHT, Enums::PLAYER_SHOOT,     Enums::PLAYER_CANON_UP,
    Enums::PLAYER_SHOOT,       Enums::PLAYER_SHOOT,      Enums::PLAYER_JUMP,      Enums::PLAYER_CANON_UP,
    Enums::PLAYER_SHOOT,       Enums::PLAYER_MOVE_LEFT,  Enums::PLAYER_SHOOT,     Enums::PLAYER_CANON_DOWN,
    Enums::PLAYER_CANON_DOWN,  Enums::PLAYER_SHOOT,      Enums::PLAYER_MOVE_RIGHT, Enums::PLAYER_SHOOT,
};
const int STEPS_PER_KEY = 9;

// Steps until the condition holds, pressing the script's keys in play; false
// when it does not hold within a minute of game time.
bool stepUntil(ModelManager& game, const std::function<bool()>& condition) {
    const int keys = static_cast<int>(sizeof(PLAY_SCRIPT) / sizeof(PLAY_SCRIPT[0]));
    for (int count = 0; count < MOST_STEPS; ++count) {
        if (condition()) return true;
        if (game.getState() == Enums::STATE_PLAYING && count % STEPS_PER_KEY == 0) {
            game.newPlayerAction(PLAY_SCRIPT[(count / STEPS_PER_KEY) % keys]);
        }
        step(game);
    }
    return condition();
}

bool renewing() { return std::getenv("ZANDREL_RENEW_REFERENCES") != nullptr; }

std::string referencePath(const std::string& name) { return std::string(REFERENCE_DIR) + "/" + name + ".png"; }

// Compares the frame with its reference (or writes it as the reference);
// a frame that differs is kept in the build tree to look at.
void expectReference(const Screenshot& frame, const std::string& name) {
    if (renewing()) {
        ASSERT_TRUE(frame.save(referencePath(name))) << referencePath(name);
        return;
    }
    const Screenshot reference(referencePath(name));
    ASSERT_FALSE(reference.empty()) << referencePath(name) << " cannot be read";
    ASSERT_EQ(reference.width(), WIDTH);
    ASSERT_EQ(reference.height(), HEIGHT);
    const int differing = frame.countChanged(reference, {0, 0, WIDTH, HEIGHT}, TOLERANCE);
    if (differing > 0) {
        mkdir(FRAME_DIR, 0755);
        frame.save(std::string(FRAME_DIR) + "/" + name + ".png");
    }
    EXPECT_LE(differing, MOST_STRAY_PIXELS) << name << ": " << differing << " pixels differ by more than "
                                            << TOLERANCE << "; the frame is in " << FRAME_DIR;
}

// Bunny mode is process-wide; it is off again whatever happens.
struct BunnyModeOff {
    ~BunnyModeOff() { Pasen::pasenEnabled = false; }
};
}  // namespace

TEST(FrameReference, EveryStateDrawsItsReferencePicture) {
    glContext::ensure();
    const Offscreen target;
    ASSERT_TRUE(target.complete());
    Pasen::pasenEnabled = false;
    Pasen::spyEnabled = false;
    const BunnyModeOff bunnyModeOff;
    srand(RANDOM_SEED);
    ModelManager game;

    // The first menu: the night and its clouds, no enemies yet.
    int menuSteps = 0;
    ASSERT_TRUE(stepUntil(game, [&] { return ++menuSteps > MENU_STEPS; }));
    expectReference(drawFrame(game, target), "menu");

    game.setState(Enums::STATE_INITIAL_TO_PLAYING);
    ASSERT_TRUE(stepUntil(game, [&] { return game.menuTransition >= 0.5f; }));
    expectReference(drawFrame(game, target), "menu-to-play");

    // Play: shots, a blast with its sparks, enemies on the ground and in the air.
    int blastSteps = 0;  // how long a blast has been burning
    ASSERT_TRUE(stepUntil(game, [&] {
        blastSteps = game.explosions.empty() ? 0 : blastSteps + 1;
        return game.getState() == Enums::STATE_PLAYING && blastSteps > BLAST_STEPS && game.particles.size() > 30 &&
               !game.bullets.empty() && !game.airEnemies.empty() && game.groundEnemies.size() >= 2;
    }));
    expectReference(drawFrame(game, target), "play");

    game.setState(Enums::STATE_PLAYING_TO_INITIAL);  // Escape
    ASSERT_TRUE(stepUntil(game, [&] { return game.menuTransition <= 0.5f; }));
    expectReference(drawFrame(game, target), "play-to-menu");
    ASSERT_TRUE(stepUntil(game, [&] { return game.getState() == Enums::STATE_INITIAL; }));

    // A second game, lost: the car rolls out burning, then the death menu.
    game.setState(Enums::STATE_INITIAL_TO_PLAYING);
    ASSERT_TRUE(stepUntil(game, [&] { return game.getState() == Enums::STATE_PLAYING && game.score > 0; }));
    game.setState(Enums::STATE_PLAYING_TO_DIED);
    ASSERT_TRUE(stepUntil(game, [&] { return game.menuTransition <= 0.5f && !game.explosions.empty(); }));
    expectReference(drawFrame(game, target), "play-to-death");
    ASSERT_TRUE(stepUntil(game, [&] { return game.getState() == Enums::STATE_DIED && game.explosions.empty(); }));
    expectReference(drawFrame(game, target), "death-menu");

    // Bunny mode: the near scene turns orange.
    Pasen::pasenEnabled = true;
    game.setState(Enums::STATE_INITIAL);
    game.setState(Enums::STATE_INITIAL_TO_PLAYING);
    ASSERT_TRUE(stepUntil(game, [&] {
        return game.getState() == Enums::STATE_PLAYING && !game.explosions.empty() && !game.airEnemies.empty();
    }));
    expectReference(drawFrame(game, target), "bunny");
}
