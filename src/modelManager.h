// ModelManager: the game core. Owns the whole world, runs the six game states
// and the per-frame step, and draws the scene.
#pragma once

#include <GL/gl.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "Enums.h"
#include "Vec3D.h"
#include "airEnemy.h"
#include "bullet.h"
#include "cameraShaker.h"
#include "clouds.h"
#include "explosion.h"
#include "groundEnemy.h"
#include "lighting.h"
#include "mesh.h"
#include "mountains.h"
#include "particle.h"
#include "particleAtlas.h"
#include "pause.h"
#include "player.h"
#include "scoreDisplay.h"
#include "soundBoard.h"
#include "spriteBatch.h"
#include "skyCopy.h"
#include "spriteCover.h"
#include "volume.h"

class ModelManager {
public:
    using Clock = std::chrono::steady_clock;

    Enums::GameState state;
    GLuint textures[Enums::TEXTURE_COUNT];  // texture names by slot; 0 where nothing loaded
    Vec3Df cameraPosition;                  // the fixed camera translation
    float fps;                              // 1 / length of the last step
    int score;                              // the game on's, or the last game's until the menu clears it
    int best;                               // BEST: the highest score of any game this run, in memory only
    int last;                               // LAST: the score the last game ended with
    bool played;                            // a game has ended since the start: the menu shows LAST and BEST
    double worldDisplacement;               // how far the world has scrolled left
    double speed;                           // scroll speed, units per second
    double acceleration;                    // growth of speed per second
    int mountainSize;                       // width of a range and distance between ranges
    int mountainDepth;                      // the sky layers stand at z = -mountainDepth
    float mountainOffset;                   // x of the first range
    float maxAirEnemies;
    float colorLooper;                      // menu hue in degrees
    cameraShaker camShaker;
    Player* player;
    std::vector<Bullet> bullets;            // the car's shots
    std::vector<Bullet> enemyBullets;       // the balloons' shots
    std::vector<Mesh> airEnemySimplifiedMeshes;  // the balloon at three resolutions, finest first
    std::vector<AirEnemy> airEnemies;       // live balloons
    std::vector<GroundEnemy> groundEnemies; // live rabbits
    std::vector<Particle> particles;        // live particles; explosions add theirs here
    std::vector<Explosion> explosions;      // live blasts
    SpriteBatch sprites;                    // rabbits, shots and blasts, a layer at a time
    ParticleAtlas particleAtlas;            // the particle sprites in one texture, for drawing
    SpriteCover layerCovers[Enums::TEXTURE_COUNT];  // where each layer's texture shows; found for the window-sized ones
    SkyCopy skyCopy;                        // the sky and stars as drawn, drawn back while the camera rests
    Lighting* lighting;                     // the mountains' light set
    Lighting* balloonLighting;              // the balloons' light set
    Mountains* oldMountains;                // the range under the view
    Vec3Df oldMountainsLoc;                 // and its origin
    Mountains* newMountains;                // the next range to the right
    Vec3Df newMountainsLoc;
    Clouds* clouds;                         // the cloud layer in front of the sky
    Clock::time_point lastTime;             // end of the previous step's measurement
    float menuTransition;                   // 0: menu fully shown, 1: play
    float playerTransitionFrom;             // the car's x where a transition starts
    float playerTransitionTo;               // and where it ends
    ScoreDisplay scoreDisplay;              // the score in the window
    SoundBoard sound;                       // effects at the events, the night ambience
    Pause pause;                            // the world held still in play
    Volume volume;                          // the player's volume and mute, and its mark

    ModelManager();
    ~ModelManager();
    ModelManager(const ModelManager&) = delete;
    ModelManager& operator=(const ModelManager&) = delete;

    void buildBalloonMeshes();
    void resetGame();
    void setState(Enums::GameState newState);
    Enums::GameState getState() const;
    void newPlayerAction(Enums::PlayerAction action);
    // Asks for the world to hold still (in play only), or lets it go on at
    // once; the step after a pause is a normal step. An asked pause begins
    // when the frame loop has drawn the frame it was asked in.
    void setPaused(bool paused);
    // Begins an asked pause, if play still allows it, keeping the frame just
    // drawn and not yet swapped; or, for a window nobody can see, the frame
    // drawHidden draws into the kept picture. False when no pause began.
    bool takeAskedPause(const std::function<void()>& drawHidden = nullptr);
    // Begins an asked pause, if play still allows it, with no picture: there
    // is nothing to draw with (the GL context is gone). False when no pause began.
    bool takeAskedPauseWithoutPicture();
    // A paused game's picture drawn again, from the world as it stands,
    // through drawFrame, as for a window nobody can see: the kept one was lost
    // with the GL context.
    void drawPausedPictureAgain(const std::function<void()>& drawFrame);

    // Where the step runs the environment: on a worker, as the game does, or
    // on the calling thread (the tests' fixed steps, a browser's single thread).
    enum Environment { ENVIRONMENT_ON_WORKER, ENVIRONMENT_ON_THIS_THREAD };

    // One frame of the game: measure the step, sleep the wait away, advance.
    void update();
    // How long to wait at now before the next step, in seconds: the rest of
    // 1/60 s since the previous step, or 0.
    double paceStep(Clock::time_point now) const;
    // The step at now: the time since the previous step, at least 1/60 s
    // (a shorter one waits the rest) and at most 0.25 s.
    double stepLength(Clock::time_point now) const;
    // One step at now, with no waiting (a clock of the caller's: the tests'
    // fixed steps, a browser's frames); nothing while paused.
    void step(Clock::time_point now, Environment where);
    // Everything a step does after measuring: the clocks, then the
    // environment (on a worker while this thread runs the actors, or before them).
    void advance(double dt, Environment where = ENVIRONMENT_ON_WORKER);
    void advanceClocks(double dt);  // shake, menu hue, speed and the world's scroll
    void advanceActors(double dt);  // the state's rules, the score display, the ambience's mix, the audio device
    void updateStateDependent(double dt, float transitionSpeedup);
    void updateEnviroment(float dt, double worldDisplacementAtLaunch);
    static void releaseFreedMemory();
    void updatePlayingObjects(float dt, float transitionSpeedup, bool playerIsAlive);
    void spawnEnemies(float dt);
    void updateEffects(float dt);
    void updateEnemies(float dt, float transitionSpeedup, bool playerIsAlive);
    void updateBullets(std::vector<Bullet>& flying, float dt);
    void checkPlayerContacts();
    void checkBulletsAgainstBullets();
    void checkBulletCollisions(std::vector<Bullet>* bullets, float bulletMargin, bool checkPlayer);
    bool bulletHitsGround(float right, float bottom);
    bool bulletHitsPlayer(float left, float right, float top, float bottom);
    bool bulletHitsGroundEnemy(float left, float right, float top, float bottom);
    bool bulletHitsAirEnemy(float left, float right, float top, float bottom);
    // The score's events: they count in a game on (shots left over in the
    // menu change the score but are no game), raise BEST, and pop or flash
    // the score display. A point is lost only while there is one.
    void winPoints(int points);
    void losePoint();
    bool gameOn() const;  // any state but the main menu
    ScoreDisplay::Facts scoreFacts() const;  // what the score display shows
    // The player's volume changed: the sound's gain follows and the level
    // mark shows. Without an audio device there is nothing to set, and
    // nothing changes or shows.
    void changeVolume(Volume::Change change);
    void airEnemyFires(const AirEnemy& balloon);

    void explosion(float x, float y, float size);
    void fireParticle(float px, float py, float dx, float dy);
    void pewParticle(float px, float py);
    void generatePlayerGroundParticle();

    // Every GL object the game draws with: each slot's texture, the particle
    // atlas and the layers' covers read from them, and the overlays (the
    // score's glyphs, the PAUSED panel, the volume's mark). Made at the start;
    // made again when a browser gives back a GL context it took away (the
    // objects were lost with it): the slots' textures under the names they
    // had, which the world's sprites hold, the rest released and made anew.
    // The pause's picture and the sky's copy are made again when needed.
    void makeGlObjects();
    void releaseGlObjects();  // all but the slots' textures
    void loadTextures();
    void loadTexture(Enums::TextureIndex index, std::string reference);
    void buildParticleAtlas();
    void measureLayerCovers();

    void draw();
    // A paused game's picture: the window cleared, the kept frame dimmed
    // under the panel over the viewport, a volume's mark that was in it
    // taken out, and the mark of now.
    void drawPaused(Volume::Clock::time_point now);
    void drawEnviroment1();
    void drawEnviroment2();
    void drawPlayingElements();
    void drawParticles();
    void drawBullets();
    void drawExplosions();
    void drawMenu(Enums::TextureIndex index);
    bool isInScreen(Vec3Df position) const;
    float menuAlpha() const;

private:
    bool askedPauseAllowed();
    void beginPause();
};
