// One simulation step of a busy world: 30 rabbits, 5 balloons, 100 shots of
// each side, 2,000 particles and 20 explosions. The step moves, spawns and
// kills, so the world is laid anew, untimed, before every step. The game core
// loads its textures when it is built, which needs an OpenGL context: run
// under scripts/with-xvfb.sh.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "glContext.h"
#include "helper.h"
#include "modelManager.h"

namespace {
const float STEP_SECONDS = 1.0f / 60.0f;
const int RABBITS = 30;
const int BALLOONS = 5;
const int SHOTS_PER_SIDE = 100;
const int PARTICLES = 2000;
const int EXPLOSIONS = 20;

// Everything the step works on, spread over the on-screen field (x -5..25, y -6..14).
struct BusyWorld {
    std::vector<GroundEnemy> rabbits;
    std::vector<AirEnemy> balloons;
    std::vector<Bullet> shots;
    std::vector<Bullet> enemyShots;
    std::vector<Particle> particles;
    std::vector<Explosion> explosions;

    explicit BusyWorld(ModelManager& game) {
        const GLuint* textures = game.textures;
        srand(7);
        for (int i = 0; i < RABBITS; ++i) {
            rabbits.push_back(GroundEnemy(Vec3Df(Helper::randFloat(4.0f, 23.0f), -0.01f, 0.01f), textures));
        }
        for (int i = 0; i < BALLOONS; ++i) {
            balloons.push_back(AirEnemy(Vec3Df(Helper::randFloat(4.0f, 18.0f), Helper::randFloat(4.0f, 9.0f), 0.03f),
                                        textures, &game.airEnemySimplifiedMeshes, 0.5f, 1.0f, 19.0f));
        }
        for (int i = 0; i < SHOTS_PER_SIDE; ++i) {
            shots.push_back(Bullet(Vec3Df(Helper::randFloat(0.0f, 22.0f), Helper::randFloat(1.0f, 12.0f), 0.05f),
                                   Helper::randFloat(0.0f, 90.0f), textures));
            enemyShots.push_back(Bullet(Vec3Df(Helper::randFloat(0.0f, 22.0f), Helper::randFloat(1.0f, 12.0f), 0.05f),
                                        Helper::randFloat(200.0f, 340.0f), textures));
        }
        std::vector<Particle> debris;  // the explosions' own; the particle count is set below
        for (int i = 0; i < EXPLOSIONS; ++i) {
            const Vec3Df centre(Helper::randFloat(0.0f, 22.0f), Helper::randFloat(0.0f, 10.0f), 0.0f);
            explosions.push_back(Explosion(centre, Helper::randFloat(1.0f, 3.0f), &debris, textures, &game.camShaker));
        }
        for (int i = 0; i < PARTICLES; ++i) {
            const AnimatedQuad fire = AnimatedQuad::createFireParticle(textures, Helper::randFloat(0.2f, 1.0f));
            const Vec3Df velocity(Helper::randFloat(2.5f), Helper::randFloat(0.0f, 5.0f), 0.0f);
            const Vec3Df position(Helper::randFloat(-4.0f, 24.0f), Helper::randFloat(0.0f, 12.0f), 0.0f);
            particles.push_back(Particle(velocity, position, Helper::randFloat(0.01f, 0.08f), 0.0f, fire));
        }
    }

    void layInto(ModelManager& game) const {
        game.groundEnemies = rabbits;
        game.airEnemies = balloons;
        game.bullets = shots;
        game.enemyBullets = enemyShots;
        game.particles = particles;
        game.explosions = explosions;
        game.player->reset();
        game.setState(Enums::STATE_PLAYING);
        game.score = 0;
        srand(11);  // every step draws the same random numbers
    }
};

void worldStep(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("needs a display: run under scripts/with-xvfb.sh");
        return;
    }
    glContext::ensure();
    static ModelManager game;  // built once: its constructor loads every texture
    if (game.textures[Enums::T_PLAYER] == 0) {
        state.SkipWithError("no textures/ here: run from the build tree's root");
        return;
    }
    const BusyWorld world(game);
    size_t survivors = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.layInto(game);
        state.ResumeTiming();
        game.updatePlayingObjects(STEP_SECONDS, 1.0f, true);
        survivors = game.particles.size();
    }
    state.counters["particlesAfter"] = static_cast<double>(survivors);
    state.counters["rabbitsAfter"] = static_cast<double>(game.groundEnemies.size());
    state.counters["shotsAfter"] = static_cast<double>(game.bullets.size() + game.enemyBullets.size());
}
}  // namespace

BENCHMARK(worldStep)->Unit(benchmark::kMicrosecond);
