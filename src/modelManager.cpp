#include "modelManager.h"

#include <future>
#include <thread>

#include "helper.h"

namespace {
const double MIN_STEP_SECONDS = 1.0 / 60.0;
const float HUE_DEGREES_PER_SECOND = 90.0f;
const float MENU_TRANSITION_PER_SECOND = 0.5f;  // a game start takes 2 s
const float CAR_OFF_SCREEN_X = -4.0f;          // where the car rolls in from and back to
const float CAR_START_X = 0.0f;
const float INITIAL_MAX_AIR_ENEMIES = 2.0f;
const float DEATH_SHAKE = 2.0f;
}  // namespace

ModelManager::ModelManager()
    : state(Enums::STATE_INITIAL),
      textures{},
      fps(0.0f),
      score(0),
      worldDisplacement(0.0),
      speed(0.0),
      acceleration(0.0),
      mountainSize(0),
      mountainDepth(0),
      mountainOffset(0.0f),
      maxAirEnemies(0.0f),
      colorLooper(0.0f),
      player(new Player()),
      menuTransition(0.0f),
      playerTransitionFrom(0.0f),
      playerTransitionTo(0.0f) {
    cameraPosition = Vec3Df(-10.0f, -4.0f, -150.0f);
    mountainSize = 50;
    mountainDepth = 30;
    mountainOffset = -20.0f;
    acceleration = 0.01f;  // a single-precision constant, widened
    colorLooper = 0.0f;
    lastTime = Clock::now();
    menuTransition = 0.0f;
    speed = 0.75;
    worldDisplacement = 0.0;
    oldMountainsLoc = Vec3Df(mountainOffset, 0.0f, 0.0f);
    newMountainsLoc = Vec3Df(mountainSize + mountainOffset, 0.0f, 0.0f);
    resetGame();
}

ModelManager::~ModelManager() { delete player; }

void ModelManager::resetGame() {
    player->reset();
    score = 0;
    maxAirEnemies = INITIAL_MAX_AIR_ENEMIES;
}

void ModelManager::setState(Enums::GameState newState) {
    state = newState;
    switch (newState) {
        case Enums::STATE_INITIAL:
            player->reset();
            score = 0;
            maxAirEnemies = INITIAL_MAX_AIR_ENEMIES;
            break;
        case Enums::STATE_INITIAL_TO_PLAYING:
            playerTransitionFrom = CAR_OFF_SCREEN_X;
            playerTransitionTo = CAR_START_X;
            break;
        case Enums::STATE_PLAYING_TO_INITIAL:
            playerTransitionFrom = player->position[0];
            playerTransitionTo = CAR_OFF_SCREEN_X;
            break;
        case Enums::STATE_PLAYING_TO_DIED:
            playerTransitionFrom = player->position[0];
            playerTransitionTo = CAR_OFF_SCREEN_X;
            camShaker.shake(DEATH_SHAKE);
            break;
        case Enums::STATE_PLAYING:
        case Enums::STATE_DIED:
            break;
    }
}

Enums::GameState ModelManager::getState() const { return state; }

void ModelManager::newPlayerAction(Enums::PlayerAction action) { player->newPlayerAction(action); }

void ModelManager::update() { advance(paceStep()); }

double ModelManager::paceStep() {
    double dt = std::chrono::duration<double>(Clock::now() - lastTime).count();
    if (dt < MIN_STEP_SECONDS) {
        const auto sleepMs = static_cast<long>((MIN_STEP_SECONDS - dt) * 1000);
        std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
        dt = MIN_STEP_SECONDS;
    }
    lastTime = Clock::now();
    return dt;
}

void ModelManager::advance(double dt) {
    camShaker.update(static_cast<float>(dt));
    colorLooper += HUE_DEGREES_PER_SECOND * static_cast<float>(dt);
    if (colorLooper > 360) {
        colorLooper = 0.0f;
    }
    fps = static_cast<float>(1 / dt);
    speed += dt * acceleration;
    worldDisplacement += dt * speed;
    const float transitionSpeedup = (playerTransitionFrom - playerTransitionTo) * 0.5f;
    // The worker gets the displacement by value: the leaving transitions add to
    // it on this thread while the worker runs.
    const std::future<void> environment = std::async(std::launch::async, &ModelManager::updateEnviroment, this,
                                                     static_cast<float>(dt), worldDisplacement);
    updateStateDependent(dt, transitionSpeedup);
}  // the future's destructor waits for the environment task

void ModelManager::updateStateDependent(double dt, float transitionSpeedup) {
    const float step = static_cast<float>(dt);
    const float ts = transitionSpeedup;
    float& x = player->position[0];
    switch (state) {
        case Enums::STATE_INITIAL:
        case Enums::STATE_DIED:
            updatePlayingObjects(step, 1.0f, false);
            break;
        case Enums::STATE_INITIAL_TO_PLAYING:
            updatePlayingObjects(step, 1.0f, false);
            player->update(static_cast<float>(worldDisplacement), step);
            menuTransition += MENU_TRANSITION_PER_SECOND * step;
            if (menuTransition >= 1) {
                menuTransition = 1.0f;
                setState(Enums::STATE_PLAYING);
            } else {
                x = playerTransitionFrom + (playerTransitionTo - playerTransitionFrom) * menuTransition;
            }
            break;
        case Enums::STATE_PLAYING:
            updatePlayingObjects(step, 1.0f, true);
            break;
        case Enums::STATE_PLAYING_TO_INITIAL:
        case Enums::STATE_PLAYING_TO_DIED: {
            const bool dying = state == Enums::STATE_PLAYING_TO_DIED;
            worldDisplacement += ts * (speed * dt);
            updatePlayingObjects((1 + ts) * step, ts, false);
            player->updateJump(step);
            if (menuTransition <= 0) {
                menuTransition = 0.0f;
                setState(dying ? Enums::STATE_DIED : Enums::STATE_INITIAL);
            } else {
                x -= static_cast<float>((1 + ts) * (speed * dt));
                menuTransition = (x - playerTransitionTo) / (playerTransitionFrom - playerTransitionTo);
            }
            break;
        }
    }
}

void ModelManager::updateEnviroment(float /*dt*/, double worldDisplacementAtLaunch) {
    // Hand over once the view lies wholly inside the right-hand range.
    const float threshold = newMountainsLoc[0] + static_cast<float>(mountainSize / 2);
    if (worldDisplacementAtLaunch > threshold) {
        oldMountainsLoc = newMountainsLoc;
        newMountainsLoc[0] += mountainSize;
    }
}

void ModelManager::updatePlayingObjects(float dt, float /*transitionSpeedup*/, bool playerIsAlive) {
    if (!playerIsAlive) {
        return;
    }
    player->update(static_cast<float>(worldDisplacement), dt);
    if (player->getHealthPercentage() <= 0) {
        setState(Enums::STATE_PLAYING_TO_DIED);
    }
}

void ModelManager::draw() {
    camShaker.doShakeStart();
    glDisable(GL_LIGHTING);
    glDepthMask(GL_TRUE);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    camShaker.doShakeCancel();
}
