#include <gtest/gtest.h>

#include <chrono>

#include "glContext.h"
#include "modelManager.h"

using Enums::GameState;

namespace {
const double FRAME = 1.0 / 60;

// The game core loads its textures when built, so it needs a GL context.
class ModelManagerTest : public ::testing::Test {
protected:
    void SetUp() override { glContext::ensure(); }
};

// Steps until the state changes, at most maxSteps; returns the steps taken.
int stepUntilStateChanges(ModelManager& game, double dt, int maxSteps) {
    const GameState start = game.getState();
    for (int step = 1; step <= maxSteps; ++step) {
        game.advance(dt);
        if (game.getState() != start) return step;
    }
    return -1;
}
}  // namespace

TEST_F(ModelManagerTest, StartsInTheMenuWithItsInitialValues) {
    ModelManager game;
    EXPECT_EQ(game.getState(), Enums::STATE_INITIAL);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.speed, 0.75);
    EXPECT_EQ(game.acceleration, static_cast<double>(0.01f));
    EXPECT_EQ(game.worldDisplacement, 0.0);
    EXPECT_EQ(game.maxAirEnemies, 2.0f);
    EXPECT_EQ(game.menuTransition, 0.0f);
    EXPECT_FLOAT_EQ(game.cameraPosition[0], -10.0f);
    EXPECT_FLOAT_EQ(game.cameraPosition[1], -4.0f);
    EXPECT_FLOAT_EQ(game.cameraPosition[2], -150.0f);
    EXPECT_FLOAT_EQ(game.oldMountainsLoc[0], -20.0f);
    EXPECT_FLOAT_EQ(game.newMountainsLoc[0], 30.0f);
    EXPECT_EQ(game.textures[6], 0u);
}

// Two games: BEST stays when the second scores less, LAST is each game's
// final score, and shots left over in the menu are no game; the score
// display pops and flashes at the events and is handed what the game keeps.
TEST_F(ModelManagerTest, KeepsBestAndLastOverTwoGames) {
    ModelManager game;
    const ScoreDisplay& display = game.scoreDisplay;
    EXPECT_FALSE(game.scoreFacts().played);
    game.setState(Enums::STATE_INITIAL_TO_PLAYING);
    game.setState(Enums::STATE_PLAYING);
    game.winPoints(12);
    EXPECT_GT(display.popScale() + display.popSecondsLeft, 1.0f) << "a point won pops";
    game.setState(Enums::STATE_PLAYING_TO_DIED);
    game.winPoints(1);  // a shot still in the air after the car's end
    game.setState(Enums::STATE_DIED);
    EXPECT_EQ(game.best, 13);
    EXPECT_EQ(game.scoreFacts().state, Enums::STATE_DIED);
    EXPECT_EQ(game.scoreFacts().score, 13);
    EXPECT_EQ(game.scoreFacts().best, 13);
    game.setState(Enums::STATE_INITIAL);
    EXPECT_EQ(game.last, 13);
    EXPECT_TRUE(game.scoreFacts().played);
    EXPECT_EQ(game.scoreFacts().last, 13);
    EXPECT_EQ(game.scoreFacts().score, 0);

    game.setState(Enums::STATE_INITIAL_TO_PLAYING);
    game.setState(Enums::STATE_PLAYING);
    game.winPoints(5);
    game.losePoint();
    EXPECT_TRUE(display.flashing()) << "a point lost flashes";
    EXPECT_EQ(game.scoreFacts().score, 4);
    game.setState(Enums::STATE_PLAYING_TO_DIED);
    game.setState(Enums::STATE_DIED);
    EXPECT_EQ(game.best, 13);
    game.setState(Enums::STATE_INITIAL);
    EXPECT_EQ(game.last, 4);
    EXPECT_EQ(game.best, 13);
    EXPECT_EQ(game.scoreFacts().last, 4);
    EXPECT_EQ(game.scoreFacts().best, 13);
    game.winPoints(1);  // leftover shots scoring in the menu are no game
    EXPECT_EQ(display.popSecondsLeft, 0.0f) << "a point in the menu popped";
    EXPECT_EQ(game.best, 13);
}

// No point is lost below 0, and nothing flashes for it.
TEST_F(ModelManagerTest, AHitAtZeroCostsNothing) {
    ModelManager game;
    game.setState(Enums::STATE_INITIAL_TO_PLAYING);
    game.setState(Enums::STATE_PLAYING);
    game.losePoint();
    EXPECT_EQ(game.score, 0);
    EXPECT_FALSE(game.scoreDisplay.flashing());
}

TEST_F(ModelManagerTest, EntryEffectsOfEveryState) {
    ModelManager game;
    game.player->position[0] = 7.0f;
    game.score = 5;
    game.maxAirEnemies = 4.0f;
    game.setState(Enums::STATE_INITIAL);
    EXPECT_EQ(game.player->position[0], 0.0f);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.maxAirEnemies, 2.0f);

    game.setState(Enums::STATE_INITIAL_TO_PLAYING);
    EXPECT_EQ(game.playerTransitionFrom, -4.0f);
    EXPECT_EQ(game.playerTransitionTo, 0.0f);

    game.player->position[0] = 19.0f;
    game.setState(Enums::STATE_PLAYING_TO_INITIAL);
    EXPECT_EQ(game.playerTransitionFrom, 19.0f);
    EXPECT_EQ(game.playerTransitionTo, -4.0f);
    EXPECT_EQ(game.camShaker.strength, 0.0f);

    game.player->position[0] = -1.0f;
    game.setState(Enums::STATE_PLAYING_TO_DIED);
    EXPECT_EQ(game.playerTransitionFrom, -1.0f);
    EXPECT_EQ(game.camShaker.strength, 2.0f);

    game.score = 3;
    game.setState(Enums::STATE_PLAYING);
    game.setState(Enums::STATE_DIED);
    EXPECT_EQ(game.score, 3);
}

// The pacing says how long is left of the 1/60 s floor; a step shorter than
// the floor counts the floor, a longer one its own length, at most 0.25 s.
TEST_F(ModelManagerTest, PaceStepWaitsOutTheFloorAndStepsCountTheirLength) {
    ModelManager game;
    const ModelManager::Clock::time_point start = game.lastTime;
    const struct {
        int sinceLastMs;
        double wait;  // seconds
        float fps;
    } rows[] = {
        {0, FRAME, 60.0f}, {5, FRAME - 0.005, 60.0f}, {17, 0.0, 1 / 0.017f}, {40, 0.0, 25.0f}, {600000, 0.0, 4.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sinceLastMs);
        game.lastTime = start;
        const ModelManager::Clock::time_point now = start + std::chrono::milliseconds(row.sinceLastMs);
        EXPECT_NEAR(game.paceStep(now), row.wait, 1e-9);
        game.step(now, ModelManager::ENVIRONMENT_ON_THIS_THREAD);
        EXPECT_FLOAT_EQ(game.fps, row.fps);
        EXPECT_EQ(game.lastTime, now);
    }
}

// The game's own step sleeps the wait away, so no step is shorter than the floor.
TEST_F(ModelManagerTest, UpdateSleepsShortStepsUpToTheFloor) {
    ModelManager game;
    game.lastTime = ModelManager::Clock::now() - std::chrono::milliseconds(5);
    const auto before = ModelManager::Clock::now();
    game.update();
    EXPECT_FLOAT_EQ(game.fps, 60.0f);
    EXPECT_GE(ModelManager::Clock::now() - before, std::chrono::milliseconds(10));
}

// Ten minutes stopped (SIGSTOP, a debugger) count as one 0.25 s step.
TEST_F(ModelManagerTest, AStepAfterALongStopCountsAQuarterSecond) {
    ModelManager game;
    game.setState(Enums::STATE_PLAYING);
    game.menuTransition = 1.0f;
    game.player->health = 50.0f;
    const double speed = game.speed;
    const double displacement = game.worldDisplacement;
    const double maxStep = 0.25;
    game.lastTime = ModelManager::Clock::now() - std::chrono::seconds(600);
    game.update();
    EXPECT_FLOAT_EQ(game.fps, 4.0f);
    EXPECT_LE(game.speed - speed, maxStep * game.acceleration + 1e-12);
    EXPECT_GT(game.speed, speed);
    EXPECT_LE(game.worldDisplacement - displacement, maxStep * game.speed + 1e-12);
    EXPECT_LE(game.player->health, 50.0f + 1.5f * maxStep + 1e-4f);
    EXPECT_LE(game.player->health, game.player->healthMax);
    EXPECT_EQ(game.getState(), Enums::STATE_PLAYING);
}

TEST_F(ModelManagerTest, AdvanceScrollsAcceleratesAndCyclesTheHue) {
    ModelManager game;
    game.advance(FRAME);
    EXPECT_FLOAT_EQ(game.fps, 60.0f);
    const double speed = 0.75 + FRAME * static_cast<double>(0.01f);
    EXPECT_DOUBLE_EQ(game.speed, speed);
    EXPECT_DOUBLE_EQ(game.worldDisplacement, FRAME * speed);
    EXPECT_FLOAT_EQ(game.colorLooper, 1.5f);

    game.advance(0.04);
    EXPECT_FLOAT_EQ(game.fps, 25.0f);

    game.colorLooper = 359.0f;
    game.advance(FRAME);
    EXPECT_EQ(game.colorLooper, 0.0f);  // reset, not wrapped to 0.5
    game.colorLooper = 358.5f;
    game.advance(FRAME);
    EXPECT_EQ(game.colorLooper, 360.0f);  // exactly 360 stays
}

TEST_F(ModelManagerTest, GameStartTakesTwoSecondsAndRollsTheCarIn) {
    ModelManager game;
    game.setState(Enums::STATE_INITIAL_TO_PLAYING);
    game.advance(FRAME);
    EXPECT_FLOAT_EQ(game.menuTransition, 0.5f * static_cast<float>(FRAME));
    EXPECT_FLOAT_EQ(game.player->position[0], -4.0f + 4.0f * game.menuTransition);

    const int steps = stepUntilStateChanges(game, FRAME, 200);
    EXPECT_EQ(game.getState(), Enums::STATE_PLAYING);
    EXPECT_NEAR(steps + 1, 120, 1);
    EXPECT_EQ(game.menuTransition, 1.0f);
    EXPECT_LT(game.player->position[0], 0.0f);  // the last interpolated value, just below 0
    EXPECT_GT(game.player->position[0], -0.1f);
}

TEST_F(ModelManagerTest, LeavingPlayFollowsTheCarBackOut) {
    ModelManager game;
    game.setState(Enums::STATE_PLAYING);
    game.menuTransition = 1.0f;
    game.player->position[0] = 19.0f;
    game.setState(Enums::STATE_PLAYING_TO_INITIAL);
    const float ts = (19.0f + 4.0f) * 0.5f;
    EXPECT_FLOAT_EQ(ts, 11.5f);

    const double before = game.worldDisplacement;
    game.advance(FRAME);
    const double speed = game.speed;
    EXPECT_NEAR(game.worldDisplacement - before, FRAME * speed + ts * speed * FRAME, 1e-9);
    const float x = game.player->position[0];
    EXPECT_NEAR(x, 19.0f - (1 + ts) * speed * FRAME, 1e-4);
    EXPECT_FLOAT_EQ(game.menuTransition, (x + 4.0f) / 23.0f);

    stepUntilStateChanges(game, FRAME, 2000);
    EXPECT_EQ(game.getState(), Enums::STATE_INITIAL);
    EXPECT_EQ(game.menuTransition, 0.0f);
    EXPECT_EQ(game.player->position[0], 0.0f);  // reset on entering the menu
}

TEST_F(ModelManagerTest, DeathInPlayLeadsToTheDeathMenu) {
    ModelManager game;
    game.setState(Enums::STATE_PLAYING);
    game.menuTransition = 1.0f;
    game.player->position[0] = 5.0f;
    game.player->health = 0.0f;
    game.advance(FRAME);  // regeneration lifts health a little above 0: still alive
    EXPECT_EQ(game.getState(), Enums::STATE_PLAYING);
    game.player->health = -10.0f;
    game.advance(FRAME);
    EXPECT_EQ(game.getState(), Enums::STATE_PLAYING_TO_DIED);
    EXPECT_EQ(game.playerTransitionFrom, 5.0f);
    stepUntilStateChanges(game, FRAME, 2000);
    EXPECT_EQ(game.getState(), Enums::STATE_DIED);
    EXPECT_EQ(game.menuTransition, 0.0f);
}

TEST_F(ModelManagerTest, PlayerActionsReachTheCar) {
    ModelManager game;
    game.setState(Enums::STATE_PLAYING);
    game.newPlayerAction(Enums::PLAYER_MOVE_RIGHT);
    EXPECT_EQ(game.player->position[0], 0.5f);
    game.newPlayerAction(Enums::PLAYER_CANON_UP);
    EXPECT_EQ(game.player->turretRotation, 45.0f);
}

TEST_F(ModelManagerTest, RangesHandOverPastTheMiddleOfTheRightRange) {
    ModelManager game;
    Mountains* const right = game.newMountains;
    game.updateEnviroment(0.0f, 55.0);
    EXPECT_FLOAT_EQ(game.newMountainsLoc[0], 30.0f);
    EXPECT_EQ(game.newMountains, right);
    game.updateEnviroment(0.0f, 55.001);
    EXPECT_FLOAT_EQ(game.oldMountainsLoc[0], 30.0f);
    EXPECT_FLOAT_EQ(game.newMountainsLoc[0], 80.0f);
    EXPECT_EQ(game.oldMountains, right);  // the former right range, now under the view
    EXPECT_NE(game.newMountains, right);
    EXPECT_EQ(game.newMountains->kernel, right->kernel);
    // Far beyond: one hand-over per step.
    game.updateEnviroment(0.0f, 1000.0);
    EXPECT_FLOAT_EQ(game.newMountainsLoc[0], 130.0f);
}

TEST_F(ModelManagerTest, HandOversOnTheWorkerWhileTheCarRollsOut) {
    // The worker hands over while the main thread adds the roll-out's extra
    // scroll; run under ThreadSanitizer this shows the two do not race.
    ModelManager game;
    game.setState(Enums::STATE_PLAYING);
    game.player->position[0] = 19.0f;
    game.setState(Enums::STATE_PLAYING_TO_INITIAL);
    const float cloudBefore = game.clouds->clouds[0]->left;
    game.worldDisplacement = 54.99;
    for (int step = 0; step < 5; ++step) game.advance(FRAME);
    EXPECT_FLOAT_EQ(game.newMountainsLoc[0], 80.0f);
    EXPECT_NE(game.clouds->clouds[0]->left, cloudBefore);  // the clouds drift in every state
    game.worldDisplacement = 105.5;
    game.advance(FRAME);
    EXPECT_FLOAT_EQ(game.newMountainsLoc[0], 130.0f);
}

TEST_F(ModelManagerTest, ShootingRespectsTheCoolDown) {
    ModelManager game;
    game.setState(Enums::STATE_PLAYING);
    game.newPlayerAction(Enums::PLAYER_SHOOT);
    ASSERT_EQ(game.bullets.size(), 1u);
    const Vec3Df mount = game.player->getTurretPosition();
    EXPECT_FLOAT_EQ(game.bullets[0].position[0], mount[0]);
    EXPECT_FLOAT_EQ(game.bullets[0].position[1], mount[1] - 0.17f);
    game.newPlayerAction(Enums::PLAYER_SHOOT);  // cooling down: no second shot
    EXPECT_EQ(game.bullets.size(), 1u);
    for (int frame = 0; frame < 21; ++frame) game.advance(FRAME);
    game.newPlayerAction(Enums::PLAYER_SHOOT);
    EXPECT_EQ(game.bullets.size(), 2u);
}

TEST_F(ModelManagerTest, BulletsFlyInEveryStateAndLeaveAtTheScreenEdge) {
    ModelManager game;  // in the menu
    game.bullets.push_back(Bullet(Vec3Df(23.0f, 3.0f, 0.0f), 0.0f, game.textures));
    game.bullets.push_back(Bullet(Vec3Df(10.0f, 3.0f, 0.0f), 0.0f, game.textures));
    game.advance(0.5);  // 3 units: the first passes x = 25 and is gone
    ASSERT_EQ(game.bullets.size(), 1u);
    EXPECT_NEAR(game.bullets[0].position[0], 13.0f, 1e-4);
}
