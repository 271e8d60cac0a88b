#include "modelManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <future>
#include <utility>
#include <thread>

#include "gameView.h"
#include "helper.h"
#include "hsv.h"
#include "memoryTrim.h"
#include "myReferences.h"
#include "textureFile.h"
#include "textureSlots.h"

namespace {
const double MIN_STEP_SECONDS = 1.0 / 60.0;
// A stopped process (Ctrl-Z, a debugger, a stalled X server) must not turn
// its whole pause into one step; below 4 frames a second the world slows down.
const double MAX_STEP_SECONDS = 0.25;
const float HUE_DEGREES_PER_SECOND = 90.0f;
const float MENU_TRANSITION_PER_SECOND = 0.5f;  // a game start takes 2 s
const float CAR_OFF_SCREEN_X = -4.0f;          // where the car rolls in from and back to
const float CAR_START_X = 0.0f;
const float INITIAL_MAX_AIR_ENEMIES = 2.0f;
const float DEATH_SHAKE = 2.0f;
const float LIST_DEPTH_STEP = 0.00001f;  // keeps overlapping sprites of one list apart
// The field around the camera (x 10 -/+ 15) that actors stay alive in: wider
// than the window (x 10 -/+ 11.6 on the actors' plane), so they come and go
// off screen.
const float SCREEN_HALF_WIDTH = 15.0f;
const float SCREEN_HALF_HEIGHT = 10.0f;
const float MOON_SIZE = 2.0f;  // its width and height at full health
const Vec3Df GRAVITY(0.0f, -9.0f, 0.0f);
// Enemies start at SPAWN_X - cameraPosition x: world x 24 with the camera's
// translation of -10, 2.4 units beyond the window's right edge (21.6), so
// they come in from off screen, and one unit inside the field (x -5 to 25).
const float SPAWN_X = 14.0f;
const float GROUND_ENEMY_SPAWN_RATE = 0.5f;  // rabbits per unit of scroll
const float MAX_AIR_ENEMIES_GROWTH = 0.005f;  // per second of play
const float PLAYER_BULLET_MARGIN = 0.5f;
const float ENEMY_BULLET_MARGIN = 0.0f;
const float DEATH_EXPLOSION_RATE = 0.5f;   // per second, times the roll-back speed-up
const float AIR_ENEMY_SPAWN_RATE = 0.2f;   // balloons per unit of scroll, while there is room
const float AIR_ENEMY_FIRE_RATE = 0.05f;   // shots per unit of scroll
const float AIR_ENEMY_DRIFT = 0.1f;        // share of the world's speed a balloon drifts with
const float AIR_ENEMY_SCALE = 0.5f;
const float AIR_ENEMY_LEFT_SIDE = 1.0f;    // where balloons turn back
const float AIR_ENEMY_RIGHT_SIDE = 19.0f;
const float AIR_ENEMY_DEPTH = 0.03f;
const int meshResolutions[] = {5, 4, 3};  // the balloon's grids, finest first
const double DEGREES_PER_RADIAN = 180 / Helper::PI_EIGHT_DECIMALS;

// Removes the element at index i and steps i back, so the loop goes on with
// the element that moved into its place and the survivors keep their order.
template <typename T>
void eraseAt(std::vector<T>& list, int& i) {
    list.erase(list.begin() + i);
    --i;
}

int count(size_t size) { return static_cast<int>(size); }
}  // namespace

ModelManager::ModelManager()
    : state(Enums::STATE_INITIAL),
      textures{},
      fps(0.0f),
      score(0),
      best(0),
      last(0),
      played(false),
      worldDisplacement(0.0),
      speed(0.0),
      acceleration(0.0),
      mountainSize(0),
      mountainDepth(0),
      mountainOffset(0.0f),
      maxAirEnemies(0.0f),
      colorLooper(0.0f),
      player(new Player()),
      lighting(nullptr),
      balloonLighting(nullptr),
      oldMountains(nullptr),
      newMountains(nullptr),
      clouds(nullptr),
      menuTransition(0.0f),
      playerTransitionFrom(0.0f),
      playerTransitionTo(0.0f) {
    cameraPosition = Vec3Df(GameView::CAMERA_X, GameView::CAMERA_Y, GameView::CAMERA_Z);
    mountainSize = 50;
    mountainDepth = 30;
    mountainOffset = -20.0f;
    acceleration = 0.01f;  // a single-precision constant, widened
    colorLooper = 0.0f;
    makeGlObjects();
    lighting = new Lighting();
    lighting->addLight(Vec3Df(0.5f, -1.0f, -1.0f), Vec3Df(0.7f, 0.7f, 0.7f));
    lighting->setSpecularity(11);
    lighting->setAmbientLight(Vec3Df(1.0f, 1.0f, 1.0f), 0.0f);
    balloonLighting = new Lighting();
    balloonLighting->addLight(Vec3Df(1.0f, -1.0f, -1.0f), Vec3Df(1.0f, 1.0f, 1.0f));
    balloonLighting->setAmbientLight(Vec3Df(1.0f, 1.0f, 1.0f), 0.5f);
    buildBalloonMeshes();
    oldMountains = new Mountains(lighting, mountainSize, mountainDepth, 8, 4, 4, 10,
                                 Vec3Df(0.234375f, 0.21875f, 0.2265625f), Refs::model(MyReferences::kernel_mountain1));
    newMountains = oldMountains->createNew();
    // The two cloud textures are neighbouring slots of the table.
    clouds = new Clouds(-4, 24, 1, 6, 1 - mountainDepth, -mountainDepth, 0.5f, 1, 2, 5, 5, &textures[Enums::T_CLOUD1]);
    lastTime = Clock::now();
    menuTransition = 0.0f;
    speed = 0.75;
    worldDisplacement = 0.0;
    oldMountainsLoc = Vec3Df(mountainOffset, 0.0f, 0.0f);
    newMountainsLoc = Vec3Df(mountainSize + mountainOffset, 0.0f, 0.0f);
    resetGame();
    sound.open(Refs::SOUND_FOLDER);
    releaseFreedMemory();  // the buffers every picture and model was decoded into
}

ModelManager::~ModelManager() {
    delete player;
    delete oldMountains;
    delete newMountains;
    delete clouds;
    delete lighting;
    delete balloonLighting;
    particleAtlas.release();
    scoreDisplay.release();
    pause.release();
    volume.release();
    skyCopy.release();
}

// The balloon at three resolutions; every hit shows the next, cruder one.
// Per-triangle colours show only in bunny mode.
void ModelManager::buildBalloonMeshes() {
    Mesh originalAirEnemy;
    const std::string balloonFile = Refs::model(MyReferences::model_enemy_air);
    if (!originalAirEnemy.loadMesh(balloonFile)) {
        // The reader is silent about a file it cannot open; the player should know.
        printf("ModelManager: %s cannot be opened; the balloons fly without their envelope\n", balloonFile.c_str());
    }
    originalAirEnemy.color = Vec3Df(1.0f, 0.0f, 0.0f);
    originalAirEnemy.colorType = TRIANGLE;
    originalAirEnemy.setLighting(balloonLighting);
    for (const int resolution : meshResolutions) {
        Mesh simplified = originalAirEnemy.simplify(resolution);
        simplified.backfaceCulling(Vec3Df(0.0f, 0.0f, -1.0f), 0.1f);
        for (size_t j = 0; j < simplified.triangles.size(); ++j) {
            simplified.triangles[j].color = j % 4 == 0 ? Vec3Df(0.0f, 0.0f, 0.0f) : Vec3Df(1.0f, 1.0f, 1.0f);
        }
        airEnemySimplifiedMeshes.push_back(simplified);
    }
}

void ModelManager::resetGame() {
    player->reset();
    score = 0;
    maxAirEnemies = INITIAL_MAX_AIR_ENEMIES;
    particles = std::vector<Particle>();
    explosions = std::vector<Explosion>();
    groundEnemies = std::vector<GroundEnemy>();
    bullets = std::vector<Bullet>();
    enemyBullets = std::vector<Bullet>();
}

void ModelManager::setState(Enums::GameState newState) {
    const bool gameEnds = newState == Enums::STATE_INITIAL && gameOn();
    if (newState != Enums::STATE_INITIAL) best = std::max(best, score);  // a game's start keeps what it starts with
    if (gameEnds) {
        last = score;
        played = true;
    }
    scoreDisplay.onState(newState);
    const Enums::GameState previous = state;
    state = newState;
    switch (newState) {
        case Enums::STATE_INITIAL:
            if (previous == Enums::STATE_DIED) sound.play(SOUND_BACK_TO_MENU, -cameraPosition[0]);
            player->reset();
            score = 0;
            maxAirEnemies = INITIAL_MAX_AIR_ENEMIES;
            break;
        case Enums::STATE_INITIAL_TO_PLAYING:
            playerTransitionFrom = CAR_OFF_SCREEN_X;
            playerTransitionTo = CAR_START_X;
            sound.play(SOUND_GAME_STARTS, -cameraPosition[0]);
            break;
        case Enums::STATE_PLAYING_TO_INITIAL:
            playerTransitionFrom = player->position[0];
            playerTransitionTo = CAR_OFF_SCREEN_X;
            sound.play(SOUND_BACK_TO_MENU, player->position[0]);
            break;
        case Enums::STATE_PLAYING_TO_DIED:
            playerTransitionFrom = player->position[0];
            playerTransitionTo = CAR_OFF_SCREEN_X;
            camShaker.shake(DEATH_SHAKE);
            sound.play(SOUND_CAR_DIES, player->position[0]);
            break;
        case Enums::STATE_PLAYING:
        case Enums::STATE_DIED:
            break;
    }
}

Enums::GameState ModelManager::getState() const { return state; }

void ModelManager::newPlayerAction(Enums::PlayerAction action) {
    if (action == Enums::PLAYER_SHOOT && player->canFire()) {
        bullets.push_back(Bullet(player, textures));
        const Vec3Df mount = player->getTurretPosition();
        pewParticle(mount[0] + 0.2f, mount[1]);
        player->fire();
        sound.play(SOUND_CAR_FIRES, mount[0]);  // the same step as its bullet
    }
    const bool grounded = player->isNotJumping();
    player->newPlayerAction(action);
    if (grounded && !player->isNotJumping()) sound.play(SOUND_CAR_JUMPS, player->position[0]);
}

void ModelManager::setPaused(bool paused) {
    if (!paused) {
        pause.asked = false;
        if (!pause.paused) return;
        pause.paused = false;
        sound.resumeEffects();
        lastTime = Clock::now();  // the time paused is no step
        return;
    }
    if (!pause.paused && Pause::allowedIn(state)) pause.asked = true;
}

bool ModelManager::takeAskedPause(const std::function<void()>& drawHidden) {
    if (!askedPauseAllowed()) return false;
    if (drawHidden) {
        pause.drawKeptPicture(drawHidden);
    } else {
        pause.keepPicture();
    }
    pause.keptWithMark = volume.markInLastFrame;
    beginPause();
    return true;
}

bool ModelManager::takeAskedPauseWithoutPicture() {
    if (!askedPauseAllowed()) return false;
    beginPause();
    return true;
}

void ModelManager::drawPausedPictureAgain(const std::function<void()>& drawFrame) {
    if (!pause.paused) return;
    pause.drawKeptPicture(drawFrame);
    pause.keptWithMark = volume.markInLastFrame;
}

// An asked pause is taken once, if play still allows it.
bool ModelManager::askedPauseAllowed() {
    if (!pause.asked) return false;
    pause.asked = false;
    return !pause.paused && Pause::allowedIn(state);  // the step it was asked in may have left play
}

void ModelManager::beginPause() {
    pause.paused = true;
    sound.pauseEffects();
}

// A short step sleeps the rest of 1/60 s away and counts exactly 1/60 s; the
// sleep is no part of the next step's measure.
void ModelManager::update() {
    if (pause.paused) return;  // a paused world does not step
    const Clock::time_point now = Clock::now();
    const double dt = stepLength(now);
    const double wait = paceStep(now);
    if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long>(wait * 1000)));
    lastTime = Clock::now();
    advance(dt);
}

double ModelManager::paceStep(Clock::time_point now) const {
    const double sinceLast = std::chrono::duration<double>(now - lastTime).count();
    return std::max(MIN_STEP_SECONDS - sinceLast, 0.0);
}

double ModelManager::stepLength(Clock::time_point now) const {
    const double sinceLast = std::chrono::duration<double>(now - lastTime).count();
    return std::min(std::max(sinceLast, MIN_STEP_SECONDS), MAX_STEP_SECONDS);
}

void ModelManager::step(Clock::time_point now, Environment where) {
    if (pause.paused) return;
    const double dt = stepLength(now);
    lastTime = now;
    advance(dt, where);
}

void ModelManager::advance(double dt, Environment where) {
    advanceClocks(dt);
    if (where == ENVIRONMENT_ON_THIS_THREAD) {
        updateEnviroment(static_cast<float>(dt), worldDisplacement);
        advanceActors(dt);
        return;
    }
    // The worker gets the displacement by value: the leaving transitions add to
    // it on this thread while the worker runs.
    const std::future<void> environment = std::async(std::launch::async, &ModelManager::updateEnviroment, this,
                                                     static_cast<float>(dt), worldDisplacement);
    advanceActors(dt);
}  // the future's destructor waits for the environment task

void ModelManager::advanceClocks(double dt) {
    camShaker.update(static_cast<float>(dt));
    colorLooper += HUE_DEGREES_PER_SECOND * static_cast<float>(dt);
    if (colorLooper > 360) {
        colorLooper = 0.0f;
    }
    fps = static_cast<float>(1 / dt);
    speed += dt * acceleration;
    worldDisplacement += dt * speed;
}

void ModelManager::advanceActors(double dt) {
    const float transitionSpeedup = (playerTransitionFrom - playerTransitionTo) * 0.5f;
    scoreDisplay.update(static_cast<float>(dt));  // first: a point of this step pops for its whole time
    updateStateDependent(dt, transitionSpeedup);
    sound.setPlayShare(menuTransition);  // the night crossfades with the menu
    sound.watchDevice(dt);               // a lost audio device is found, and another taken, without waiting
}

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
            generatePlayerGroundParticle();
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
                // The dying car bursts into explosions until it has rolled out.
                if (dying && Helper::randBool(ts * (step * DEATH_EXPLOSION_RATE))) {
                    const float y = Helper::randFloat(player->getBottom(), player->getTop());
                    const float blastX = Helper::randFloat(player->getLeft(), player->getRight());
                    explosion(blastX, y, 1.0f);
                    sound.play(SOUND_SMALL_BLAST, blastX);
                }
            }
            break;
        }
    }
}

// Runs on the worker: only it touches the clouds and the ranges meanwhile.
void ModelManager::updateEnviroment(float dt, double worldDisplacementAtLaunch) {
    clouds->update(dt, static_cast<float>(speed / 10));
    // Hand over once the view lies wholly inside the right-hand range.
    const float threshold = newMountainsLoc[0] + static_cast<float>(mountainSize / 2);
    if (worldDisplacementAtLaunch > threshold) {
        oldMountainsLoc = newMountainsLoc;
        delete oldMountains;
        oldMountains = newMountains;
        newMountainsLoc[0] += mountainSize;
        newMountains = newMountains->createNew();
        releaseFreedMemory();
    }
}

// glibc keeps freed memory for reuse; with hand-overs coming ever faster it
// would hold more and more of what the ranges, threads and effects freed.
// Giving it back once per hand-over keeps the footprint at what is in use.
void ModelManager::releaseFreedMemory() {
    MemoryTrim::giveBackFreedMemory();
}

void ModelManager::updatePlayingObjects(float dt, float transitionSpeedup, bool playerIsAlive) {
    if (playerIsAlive) {
        generatePlayerGroundParticle();
        spawnEnemies(dt);
    }
    updateEffects(dt);
    updateEnemies(dt, transitionSpeedup, playerIsAlive);
    updateBullets(bullets, dt);
    updateBullets(enemyBullets, dt);
    if (!playerIsAlive) {
        return;
    }
    player->update(static_cast<float>(worldDisplacement), dt);
    checkPlayerContacts();
    checkBulletsAgainstBullets();
    checkBulletCollisions(&bullets, PLAYER_BULLET_MARGIN, false);
    checkBulletCollisions(&enemyBullets, ENEMY_BULLET_MARGIN, true);
    if (player->getHealthPercentage() <= 0) {
        setState(Enums::STATE_PLAYING_TO_DIED);
    }
}

// Rabbits come about 0.5 x speed per second, from just beyond the window's right edge.
void ModelManager::spawnEnemies(float dt) {
    const float u = Helper::randFloat();
    if (dt * speed * GROUND_ENEMY_SPAWN_RATE > u) {
        groundEnemies.push_back(GroundEnemy(Vec3Df(SPAWN_X - cameraPosition[0], -0.01f, 0.01f), textures));
    }
    maxAirEnemies += MAX_AIR_ENEMIES_GROWTH * dt;
    if (maxAirEnemies > static_cast<float>(airEnemies.size()) && Helper::randBool(dt * speed * AIR_ENEMY_SPAWN_RATE)) {
        const float y = Helper::randFloat() * 5 + 4;
        airEnemies.push_back(AirEnemy(Vec3Df(SPAWN_X - cameraPosition[0], y, AIR_ENEMY_DEPTH), textures,
                                      &airEnemySimplifiedMeshes, AIR_ENEMY_SCALE, AIR_ENEMY_LEFT_SIDE,
                                      AIR_ENEMY_RIGHT_SIDE));
    }
}

void ModelManager::updateEffects(float dt) {
    const float worldSpeed = -static_cast<float>(speed);
    for (int i = 0; i < count(particles.size()); ++i) {
        particles[i].update(dt, worldSpeed, GRAVITY);
        if (particles[i].dead) eraseAt(particles, i);
    }
    for (int i = 0; i < count(explosions.size()); ++i) {
        explosions[i].update(dt, worldSpeed);
        if (explosions[i].done) eraseAt(explosions, i);
    }
}

// During play a balloon either fires or drifts with the world in a frame.
void ModelManager::updateEnemies(float dt, float transitionSpeedup, bool playerIsAlive) {
    const float worldSpeed = -static_cast<float>(speed);
    for (int i = 0; i < count(groundEnemies.size()); ++i) {
        groundEnemies[i].update(dt, worldSpeed);
        if (!isInScreen(groundEnemies[i].position)) eraseAt(groundEnemies, i);
    }
    for (int i = 0; i < count(airEnemies.size()); ++i) {
        AirEnemy& balloon = airEnemies[i];
        balloon.update(dt);
        if (!isInScreen(balloon.position)) {
            eraseAt(airEnemies, i);
            continue;
        }
        if (!playerIsAlive) continue;
        if (Helper::randBool(AIR_ENEMY_FIRE_RATE * dt * static_cast<float>(speed))) {
            airEnemyFires(balloon);
        } else {
            balloon.position[0] -= static_cast<float>(AIR_ENEMY_DRIFT * transitionSpeedup * speed * dt);
        }
    }
}

// Aimed at the car's centre; a car above the basket is shot at straight away from it.
void ModelManager::airEnemyFires(const AirEnemy& balloon) {
    const Vec3Df target = player->getCenter();
    const Vec3Df from = balloon.getFirePosition();
    const float dx = target[0] - from[0];
    const float dy = target[1] - from[1];
    const float angle = static_cast<float>(270 - std::atan(static_cast<double>(dx / dy)) * DEGREES_PER_RADIAN);
    enemyBullets.push_back(Bullet(from, angle, textures));
    pewParticle(from[0], from[1]);
    sound.play(SOUND_BALLOON_FIRES, from[0]);
}

// Bullets fly on in every state, leave a fire trail and leave the world at
// the screen's edges.
void ModelManager::updateBullets(std::vector<Bullet>& flying, float dt) {
    const Vec3Df towardViewer(0.0f, 0.0f, 1.0f);
    for (int i = 0; i < count(flying.size()); ++i) {
        Bullet& bullet = flying[i];
        bullet.update(dt, -static_cast<float>(speed));
        const Vec3Df trail =
            bullet.position + 0.4f * bullet.direction + 0.23f * Vec3Df::crossProduct(towardViewer, bullet.direction);
        fireParticle(trail[0], trail[1], -bullet.direction[0], -bullet.direction[1]);
        if (!isInScreen(bullet.position)) eraseAt(flying, i);
    }
}

// The car's box catches a corner of an enemy's: the enemy blows up and the car is hurt.
void ModelManager::checkPlayerContacts() {
    const float left = player->getLeft();
    const float right = player->getRight();
    const float top = player->getTop();
    const float bottom = player->getBottom();
    for (int i = 0; i < count(groundEnemies.size()); ++i) {
        const GroundEnemy& enemy = groundEnemies[i];
        const Vec3Df real = enemy.getRealPosition();
        if (Helper::isColliding(left, right, top, bottom, real[0] + enemy.collisionMarginX,
                                real[0] + enemy.xsize - enemy.collisionMarginX,
                                real[1] + enemy.ysize - enemy.collisionMarginY, real[1] + enemy.collisionMarginY)) {
            explosion(real[0] + enemy.xsize / 2, real[1] + enemy.ysize / 2, 1.0f);
            sound.play(SOUND_SMALL_BLAST, real[0] + enemy.xsize / 2);
            sound.play(SOUND_CAR_HIT, player->getCenter()[0]);
            eraseAt(groundEnemies, i);
            player->onHit();
            losePoint();
        }
    }
    for (int i = 0; i < count(airEnemies.size()); ++i) {
        const AirEnemy& balloon = airEnemies[i];
        const Vec3Df real = balloon.getRealPosition();
        if (Helper::isColliding(left, right, top, bottom, balloon.getLeft(), balloon.getRight(), balloon.getTop(),
                                balloon.getBottom())) {
            explosion(real[0] + balloon.xsize / 2, real[1] + balloon.ysize / 2, 1.0f);
            sound.play(SOUND_BIG_BLAST, real[0] + balloon.xsize / 2);
            sound.play(SOUND_CAR_HIT, player->getCenter()[0]);
            eraseAt(airEnemies, i);
            player->onHit();
            player->onHit();
            losePoint();
        }
    }
}

// A shot that meets an enemy shot takes it out of the air; nobody scores.
void ModelManager::checkBulletsAgainstBullets() {
    for (int j = 0; j < count(bullets.size()); ++j) {
        const Bullet& mine = bullets[j];
        for (int i = 0; i < count(enemyBullets.size()); ++i) {
            const Bullet& theirs = enemyBullets[i];
            const float x = theirs.position[0];
            const float y = theirs.position[1];
            if (Helper::isColliding(mine.position[0], mine.position[0] + mine.xsize, mine.position[1] + mine.ysize,
                                    mine.position[1], x, x + theirs.xsize, y + theirs.ysize, y)) {
                explosion(x + theirs.xsize / 2, y + theirs.ysize / 2, 1.0f);
                sound.play(SOUND_BULLETS_CANCEL, x + theirs.xsize / 2);
                eraseAt(enemyBullets, i);
                eraseAt(bullets, j);
                break;
            }
        }
    }
}

// Each bullet hits at most one thing: the ground, then the car, then a rabbit,
// then a balloon.
void ModelManager::checkBulletCollisions(std::vector<Bullet>* flying, float bulletMargin, bool checkPlayer) {
    std::vector<Bullet>& list = *flying;
    for (int i = 0; i < count(list.size()); ++i) {
        const Bullet& bullet = list[i];
        const float left = bullet.position[0] - bulletMargin;
        const float right = bullet.position[0] + bullet.xsize + bulletMargin;
        const float top = bullet.position[1] + bullet.ysize + bulletMargin;
        const float bottom = bullet.position[1] - bulletMargin;
        if (bulletHitsGround(right, bottom) ||
            (checkPlayer && bulletHitsPlayer(left, right, top, bottom)) ||
            bulletHitsGroundEnemy(left, right, top, bottom) || bulletHitsAirEnemy(left, right, top, bottom)) {
            eraseAt(list, i);
        }
    }
}

// A burst on the ground lands at the bullet's right edge.
bool ModelManager::bulletHitsGround(float right, float bottom) {
    if (bottom >= 0) return false;
    explosion(right, 0.0f, 1.0f);
    sound.play(SOUND_SMALL_BLAST, right);
    return true;
}

bool ModelManager::bulletHitsPlayer(float left, float right, float top, float bottom) {
    if (!Helper::isColliding(player->getLeft(), player->getRight(), player->getTop(), player->getBottom(), left,
                             right, top, bottom)) {
        return false;
    }
    const Vec3Df centre = player->getCenter();
    explosion(centre[0], centre[1], 1.0f);
    sound.play(SOUND_CAR_HIT, centre[0]);
    player->onHit();
    losePoint();
    return true;
}

bool ModelManager::bulletHitsGroundEnemy(float left, float right, float top, float bottom) {
    for (int i = 0; i < count(groundEnemies.size()); ++i) {
        const GroundEnemy& enemy = groundEnemies[i];
        const Vec3Df real = enemy.getRealPosition();
        if (Helper::isColliding(real[0] + enemy.collisionMarginX, real[0] + enemy.xsize - enemy.collisionMarginX,
                                real[1] + enemy.ysize - enemy.collisionMarginY, real[1] + enemy.collisionMarginY,
                                left, right, top, bottom)) {
            explosion(real[0] + enemy.xsize / 2, real[1] + enemy.ysize / 2, 1.0f);
            sound.play(SOUND_SMALL_BLAST, real[0] + enemy.xsize / 2);
            groundEnemies.erase(groundEnemies.begin() + i);
            winPoints(1);
            return true;
        }
    }
    return false;
}

// A balloon takes one hit per envelope; the last one brings it down in a bigger blast.
bool ModelManager::bulletHitsAirEnemy(float left, float right, float top, float bottom) {
    for (int i = 0; i < count(airEnemies.size()); ++i) {
        AirEnemy& balloon = airEnemies[i];
        if (!Helper::isColliding(balloon.getLeft(), balloon.getRight(), balloon.getTop(), balloon.getBottom(), left,
                                 right, top, bottom)) {
            continue;
        }
        balloon.onHit();
        const Vec3Df real = balloon.getRealPosition();
        const float blastX = real[0] + balloon.xsize / 2;
        const float blastY = real[1] + balloon.ysize / 2;
        float blastSize = 1.0f;
        if (balloon.isDead()) {
            airEnemies.erase(airEnemies.begin() + i);
            winPoints(4);
            blastSize = 2.0f;
        }
        explosion(blastX, blastY, blastSize);
        sound.play(blastSize > 1.0f ? SOUND_BIG_BLAST : SOUND_BALLOON_HIT, blastX);
        return true;
    }
    return false;
}

void ModelManager::winPoints(int points) {
    score += points;
    if (!gameOn()) return;
    best = std::max(best, score);
    scoreDisplay.pointWon();
}

void ModelManager::losePoint() {
    if (score == 0) return;
    score -= 1;
    if (gameOn()) scoreDisplay.pointLost();
}

bool ModelManager::gameOn() const { return state != Enums::STATE_INITIAL; }

ScoreDisplay::Facts ModelManager::scoreFacts() const { return {state, score, best, last, played}; }

void ModelManager::changeVolume(Volume::Change change) {
    if (sound.device == nullptr) return;
    const Volume::Clock::time_point now = Volume::Clock::now();
    switch (change) {
        case Volume::STEP_DOWN: volume.lower(now); break;
        case Volume::STEP_UP: volume.raise(now); break;
        case Volume::TOGGLE_MUTE: volume.toggleMute(now); break;
    }
    sound.setMasterGain(volume.gain());
}

void ModelManager::explosion(float x, float y, float size) {
    const float blastSize = Helper::randFloat(1.0f, 3.0f) * size;
    explosions.push_back(Explosion(Vec3Df(x, y, 0.0f), blastSize, &particles, textures, &camShaker));
}

// Two burning puffs behind a bullet, the first already 0.02 s along its way.
void ModelManager::fireParticle(float px, float py, float dx, float dy) {
    const Vec3Df direction(dx, dy, 0.0f);
    px += Helper::randFloat(0.02f);
    py += Helper::randFloat(0.02f);
    AnimatedQuad burning = AnimatedQuad::createFireParticle(textures, Helper::randFloat(0.1f, 0.5f));
    float size = Helper::randFloat(0.02f, 0.12f);
    particles.push_back(Particle(direction, Vec3Df(px, py, 0.0f), size, 1.0f, true, burning));
    particles.back().update(0.02f, -static_cast<float>(speed), GRAVITY);
    particles.back().rotationSpeed = Helper::randFloat(180.0f, 720.0f);

    px += Helper::randFloat(0.02f);
    py += Helper::randFloat(0.02f);
    burning = AnimatedQuad::createFireParticle(textures, Helper::randFloat(0.1f, 0.5f));
    size = Helper::randFloat(0.02f, 0.12f);
    particles.push_back(Particle(direction, Vec3Df(px, py, 0.0f), size, 1.0f, true, burning));
    particles.back().rotationSpeed = Helper::randFloat(180.0f, 720.0f);
}

// The "PEW" pops up, falls back, turns slowly and fades over its lifetime.
void ModelManager::pewParticle(float px, float py) {
    const float dx = Helper::randFloat(1.0f);
    const float dy = Helper::randFloat(2.5f, 4.5f);
    const float lifetime = Helper::randFloat(0.6f, 1.5f);
    const AnimatedQuad pew = AnimatedQuad::createPew(textures, lifetime);
    const float size = Helper::randFloat(0.3f, 0.6f);
    particles.push_back(Particle(Vec3Df(dx, dy, 0.0f), Vec3Df(px, py, 0.0f), size, 0.0f, false, pew));
    Particle& appended = particles.back();
    appended.rotationSpeed = Helper::randFloat(-45.0f, 45.0f);
    appended.fadeOut = true;
    appended.totalTime = lifetime;
}

// Grass and earth thrown up and back behind both wheels while the car is on the ground.
void ModelManager::generatePlayerGroundParticle() {
    if (!player->isNotJumping()) {
        return;
    }
    const float behindWheel[2] = {player->getCenterWheel1Y() - 0.1f, player->getCenterWheel2Y() - 0.2f};
    for (const float offsetX : behindWheel) {
        const bool grass = Helper::randBool();
        const float lifetime = Helper::randFloat(0.3f, 1.3f);
        const AnimatedQuad dust = grass ? AnimatedQuad::createGrassParticle(textures, lifetime)
                                        : AnimatedQuad::createGroundParticle(textures, lifetime);
        const float size = Helper::randFloat(0.01f, 0.09f);
        const Vec3Df position = player->position + Vec3Df(offsetX, 0.0f, 0.0f);
        const float vy = Helper::randFloat(0.6f, 2.0f);
        const float vx = -Helper::randFloat(0.6f, 2.0f);
        particles.push_back(Particle(Vec3Df(vx, vy, 0.0f), position, size, dust));
    }
    particles.back().rotationSpeed = Helper::randFloat(180.0f, 720.0f);  // only the large wheel's spins
}

void ModelManager::makeGlObjects() {
    releaseGlObjects();
    loadTextures();
    buildParticleAtlas();
    measureLayerCovers();
    scoreDisplay.load(Refs::texture(MyReferences::texture_score_glyphs));
    pause.load(Refs::texture(MyReferences::texture_paused));
    volume.load(Refs::texture(MyReferences::texture_volume_mark));
}

// Nothing to release at the start: every name is 0 until made. The slots'
// textures are not released but loaded again under their names.
void ModelManager::releaseGlObjects() {
    particleAtlas.release();
    scoreDisplay.release();
    pause.release();
    volume.release();
    skyCopy.release();
}

void ModelManager::loadTextures() {
    for (const TextureSlots::Slot& slot : TextureSlots::LOAD_ORDER) {
        loadTexture(slot.index, Refs::texture(*slot.file));
    }
}

// Every sprite a particle can show: fire, wheel dust and the muzzle "pew".
void ModelManager::buildParticleAtlas() {
    using namespace Enums;
    std::vector<GLuint> sprites(&textures[T_FIRE1], &textures[T_FIRE9] + 1);
    sprites.insert(sprites.end(), {textures[T_PARTICLE_GRASS], textures[T_PARTICLE_GROUND], textures[T_PEW]});
    particleAtlas.build(sprites);
}

// The sky and the menu overlays each cover the whole window: the opaque sky is
// drawn without blending, the overlays only where they show.
void ModelManager::measureLayerCovers() {
    using namespace Enums;
    // The stars show faintly all over, so they stay one quad.
    for (const TextureIndex layer : {T_SKY, MENU_INITIAL, MENU_DEATH, MENU_PLAYING_TO_INITIAL, MENU_PLAYING_TO_DEATH}) {
        layerCovers[layer].measure(textures[layer]);
    }
}

// A file that is missing or cannot be decoded costs only its slot. Loaded
// again, a slot keeps its name: the world's sprites hold the names they show.
void ModelManager::loadTexture(Enums::TextureIndex index, std::string reference) {
    const GLuint before = textures[index];
    textures[index] = TextureFile::load(reference, before);
    if (textures[index] == 0) {
        if (before != 0) glDeleteTextures(1, &before);
        printf("ERROR: Could not load Texture Index %d \n", static_cast<int>(index));
        return;
    }
    glBindTexture(GL_TEXTURE_2D, textures[index]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);  // ground and menus repeat across
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void ModelManager::draw() {
    camShaker.doShakeStart();
    glDisable(GL_LIGHTING);
    glDepthMask(GL_TRUE);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth writes stay on for transparent pixels too, so this order decides
    // what covers what.
    switch (state) {
        case Enums::STATE_INITIAL:
            drawEnviroment1();
            drawPlayingElements();
            drawBullets();
            drawEnviroment2();
            drawMenu(Enums::MENU_INITIAL);
            break;
        case Enums::STATE_INITIAL_TO_PLAYING:
            drawEnviroment1();
            player->draw(textures, false);
            drawPlayingElements();
            drawBullets();
            drawEnviroment2();
            drawMenu(Enums::MENU_INITIAL);
            break;
        case Enums::STATE_PLAYING:
            drawEnviroment1();
            drawParticles();
            player->draw(textures, false);
            drawPlayingElements();
            drawBullets();
            drawEnviroment2();
            drawExplosions();
            break;
        case Enums::STATE_PLAYING_TO_INITIAL:
        case Enums::STATE_PLAYING_TO_DIED:
            drawEnviroment1();
            drawParticles();
            player->draw(textures, true);
            drawPlayingElements();
            drawBullets();
            drawEnviroment2();
            drawExplosions();
            drawMenu(state == Enums::STATE_PLAYING_TO_DIED ? Enums::MENU_PLAYING_TO_DEATH
                                                            : Enums::MENU_PLAYING_TO_INITIAL);
            break;
        case Enums::STATE_DIED:
            drawEnviroment1();
            drawPlayingElements();
            drawEnviroment2();
            drawBullets();
            drawMenu(Enums::MENU_DEATH);
            break;
    }
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    camShaker.doShakeCancel();
    // Last, steady while the world shakes, with the menus' fades.
    scoreDisplay.draw(menuTransition, scoreFacts());
    volume.draw(Volume::Clock::now());
}

void ModelManager::drawPaused(Volume::Clock::time_point now) {
    // The whole window first: bars that a change of size left are black.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    pause.draw();
    if (pause.keptWithMark) volume.drawUnderMark(Pause::DIM);
    volume.draw(now, false);  // the frame under it is the kept one's
}

// The sky layers are fixed to the screen; the moon shrinks with the car's health.
void ModelManager::drawEnviroment1() {
    const float d = static_cast<float>(mountainDepth);
    const SkyCopy::Layer sky = {-4.0f, 24.0f, 12.0f, -2.0f, -d};
    const SkyCopy::Layer stars = {-4.0f, 24.0f, 12.0f, 5.0f, -d + 0.05f};
    if (!skyCopy.drawCopy(sky, stars)) {
        const Vec3Df white(1.0f, 1.0f, 1.0f);
        layerCovers[Enums::T_SKY].draw(textures[Enums::T_SKY], sky.left, sky.right, sky.top, sky.bottom, sky.depth,
                                       white, 1.0f);
        layerCovers[Enums::T_SKY_STARS].draw(textures[Enums::T_SKY_STARS], stars.left, stars.right, stars.top,
                                             stars.bottom, stars.depth, white, 1.0f);
        skyCopy.afterDrawingAfresh(sky);
    }
    // The moon loses size with the car's health, each side moving in by half
    // the size lost: it shrinks about its centre, (0, 9).
    const float lostSize = (1.0f - player->getHealthPercentage()) * MOON_SIZE;
    const float shrink = lostSize / 2.0f;
    Helper::drawQuad(textures[Enums::T_SKY_MOON], -1.0f + shrink, 1.0f - shrink, 10.0f - shrink, 8.0f + shrink,
                     -d + 0.1f);

    // The mountains scroll with the world; the clouds move by themselves.
    glPushMatrix();
    glTranslatef(-static_cast<float>(worldDisplacement), 0.0f, 0.0f);
    const float viewerX = static_cast<float>(-cameraPosition[0] + worldDisplacement);
    oldMountains->draw(oldMountainsLoc, Vec3Df(viewerX, -cameraPosition[1] - oldMountainsLoc[1], 10.0f));
    newMountains->draw(newMountainsLoc, Vec3Df(viewerX, -cameraPosition[1] - newMountainsLoc[1], 10.0f));
    glPopMatrix();
    clouds->draw();
}

// Two ground strips, one under each mountain range, scrolling with the world.
void ModelManager::drawEnviroment2() {
    glPushMatrix();
    glTranslatef(-static_cast<float>(worldDisplacement), 0.0f, 0.0f);
    for (const Vec3Df& loc : {oldMountainsLoc, newMountainsLoc}) {
        Helper::drawQuad(textures[Enums::T_EARTH], loc[0], loc[0] + mountainSize, loc[1] + 0.4f, loc[1] - 3.0f, 1.0f,
                         1.8f);
    }
    glPopMatrix();
}

void ModelManager::drawPlayingElements() {
    for (int i = 0; i < count(groundEnemies.size()); ++i) {
        groundEnemies[i].draw(sprites, static_cast<float>(i) * LIST_DEPTH_STEP);
    }
    sprites.flush();  // before the balloons, which come after every rabbit
    const Vec3Df viewer(-cameraPosition[0], -cameraPosition[1], 2.0f);
    for (int i = 0; i < count(airEnemies.size()); ++i) {
        airEnemies[i].draw(viewer, static_cast<float>(i) * LIST_DEPTH_STEP);
    }
}

// Hundreds of particles a frame: drawn one by one, each would be a draw call.
void ModelManager::drawParticles() { particleAtlas.draw(particles, LIST_DEPTH_STEP); }

// The car's shots step backward in depth, the balloons' forward.
void ModelManager::drawBullets() {
    for (int i = 0; i < count(bullets.size()); ++i) {
        bullets[i].draw(sprites, -static_cast<float>(i) * LIST_DEPTH_STEP);
    }
    for (int i = 0; i < count(enemyBullets.size()); ++i) {
        enemyBullets[i].draw(sprites, static_cast<float>(i) * LIST_DEPTH_STEP);
    }
    sprites.flush();
}

void ModelManager::drawExplosions() {
    for (int i = 0; i < count(explosions.size()); ++i) {
        explosions[i].draw(sprites, static_cast<float>(i) * LIST_DEPTH_STEP);
    }
    sprites.flush();
}

// During the death transition the overlay stays fully shown.
float ModelManager::menuAlpha() const {
    return state == Enums::STATE_PLAYING_TO_DIED ? 1.0f : 1.0f - menuTransition;
}

void ModelManager::drawMenu(Enums::TextureIndex index) {
    glPushMatrix();
    const Vec3Df color = hsv2rgb(Vec3Df(colorLooper, 1.0f, 1.0f));
    layerCovers[index].draw(textures[index], -2.0f, 22.0f, 11.0f, -2.5f, 3.0f, color, menuAlpha());
    glPopMatrix();
}

bool ModelManager::isInScreen(Vec3Df position) const {
    const Vec3Df& cam = cameraPosition;
    return position[0] > -cam[0] - SCREEN_HALF_WIDTH && position[0] < SCREEN_HALF_WIDTH - cam[0] &&
           position[1] < SCREEN_HALF_HEIGHT - cam[1] && position[1] > -cam[1] - SCREEN_HALF_HEIGHT;
}
