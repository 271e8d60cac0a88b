#define GL_GLEXT_PROTOTYPES
#include "frameScript.h"

#include <GL/glext.h>

#include <algorithm>
#include <chrono>

#include "gameView.h"
#include "pasen.h"

namespace frameScript {
namespace {
const int MOST_STEPS = 60 * 60;  // a minute of game time to reach any point
const int MENU_STEPS = 180;
const int BLAST_STEPS = 8;  // a blast grown to its full size
const int STEPS_PER_KEY = 9;

// The player's keys in play: drives, turns of the canon, jumps and shots, over and over.
const Enums::PlayerAction PLAY_KEYS[] = {
    Enums::PLAYER_SHOOT,      Enums::PLAYER_MOVE_RIGHT, Enums::PLAYER_SHOOT,      Enums::PLAYER_CANON_UP,
    Enums::PLAYER_SHOOT,      Enums::PLAYER_SHOOT,      Enums::PLAYER_JUMP,       Enums::PLAYER_CANON_UP,
    Enums::PLAYER_SHOOT,      Enums::PLAYER_MOVE_LEFT,  Enums::PLAYER_SHOOT,      Enums::PLAYER_CANON_DOWN,
    Enums::PLAYER_CANON_DOWN, Enums::PLAYER_SHOOT,      Enums::PLAYER_MOVE_RIGHT, Enums::PLAYER_SHOOT,
};

// Steps until the condition holds, pressing the keys in play; false when it
// does not hold within a minute of game time.
bool stepUntil(ModelManager& game, const std::function<bool()>& condition) {
    const int keys = static_cast<int>(sizeof(PLAY_KEYS) / sizeof(PLAY_KEYS[0]));
    for (int count = 0; count < MOST_STEPS; ++count) {
        if (condition()) return true;
        if (game.getState() == Enums::STATE_PLAYING && count % STEPS_PER_KEY == 0) {
            game.newPlayerAction(PLAY_KEYS[(count / STEPS_PER_KEY) % keys]);
        }
        step(game);
    }
    return condition();
}
}  // namespace

Offscreen::Offscreen(int width, int height) : width(width), height(height) {
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(2, renderbuffers);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers[1]);
}

Offscreen::~Offscreen() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(2, renderbuffers);
    glDeleteFramebuffers(1, &framebuffer);
}

bool Offscreen::complete() const { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

std::vector<unsigned char> Offscreen::readRows() const {
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    const size_t rowCount = static_cast<size_t>(height);
    std::vector<unsigned char> bottomUp(rowBytes * rowCount);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<unsigned char> rows(bottomUp.size());
    for (size_t y = 0; y < rowCount; ++y) {
        std::copy_n(&bottomUp[(rowCount - 1 - y) * rowBytes], rowBytes, &rows[y * rowBytes]);
    }
    return rows;
}

FullScreen::Picture pictureAt(const Viewport& viewport) {
    const double scale = static_cast<double>(viewport.width) / WIDTH;
    return {viewport.x, viewport.y, viewport.width, viewport.height, scale};
}

// The picture placed as a new size of the window places it, the camera at
// rest as the game sets it up, then the world's frame as the frame loop
// begins it, the scene as a page draws it (the desktop's help board rolls
// its chance before the scene).
void drawFrame(ModelManager& game, const Viewport& viewport) {
    GameView::placePicture(pictureAt(viewport));
    GameView::placeCamera(game.cameraPosition);
    GameView::startWorldFrame();
    game.draw();
    glFinish();
}

// The game's own step, on a clock of the test's: each step comes a whole
// nanosecond short of 1/60 s after the last, so the step counts the floor,
// 1/60 s exactly. The environment runs first on this thread, so the random
// draws come in one order.
void step(ModelManager& game) {
    const ModelManager::Clock::duration justUnderAFrame(std::chrono::nanoseconds(16666666));
    game.step(game.lastTime + justUnderAFrame, ModelManager::ENVIRONMENT_ON_THIS_THREAD);
}

std::string playThrough(ModelManager& game, const std::function<void(const std::string& name)>& visit) {
    // The first menu: the night and its clouds, no enemies yet.
    int menuSteps = 0;
    stepUntil(game, [&] { return ++menuSteps > MENU_STEPS; });
    visit("menu");

    game.setState(Enums::STATE_INITIAL_TO_PLAYING);
    if (!stepUntil(game, [&] { return game.menuTransition >= 0.5f; })) return "half way into play";
    visit("menu-to-play");

    // Play: shots, a blast grown with its sparks, enemies on the ground and in the air.
    int blastSteps = 0;
    if (!stepUntil(game, [&] {
            blastSteps = game.explosions.empty() ? 0 : blastSteps + 1;
            return game.getState() == Enums::STATE_PLAYING && blastSteps > BLAST_STEPS && game.particles.size() > 30 &&
                   !game.bullets.empty() && !game.airEnemies.empty() && game.groundEnemies.size() >= 2;
        })) {
        return "a busy moment of play";
    }
    visit("play");

    game.setState(Enums::STATE_PLAYING_TO_INITIAL);  // Escape
    if (!stepUntil(game, [&] { return game.menuTransition <= 0.5f; })) return "half way back to the menu";
    visit("play-to-menu");
    if (!stepUntil(game, [&] { return game.getState() == Enums::STATE_INITIAL; })) return "the menu again";

    // A second game, lost: the car rolls out burning, then the death menu.
    game.setState(Enums::STATE_INITIAL_TO_PLAYING);
    if (!stepUntil(game, [&] { return game.getState() == Enums::STATE_PLAYING && game.score > 0; })) {
        return "a point in the second game";
    }
    game.setState(Enums::STATE_PLAYING_TO_DIED);
    if (!stepUntil(game, [&] { return game.menuTransition <= 0.5f && !game.explosions.empty(); })) {
        return "half way to the death menu";
    }
    visit("play-to-death");
    if (!stepUntil(game, [&] { return game.getState() == Enums::STATE_DIED && game.explosions.empty(); })) {
        return "the death menu";
    }
    visit("death-menu");

    // Bunny mode: the near scene turns orange.
    Pasen::pasenEnabled = true;
    game.setState(Enums::STATE_INITIAL);
    game.setState(Enums::STATE_INITIAL_TO_PLAYING);
    const bool bunnyPlay = stepUntil(game, [&] {
        return game.getState() == Enums::STATE_PLAYING && !game.explosions.empty() && !game.airEnemies.empty();
    });
    if (bunnyPlay) visit("bunny");
    Pasen::pasenEnabled = false;
    return bunnyPlay ? "" : "a blast in bunny mode";
}

}  // namespace frameScript
