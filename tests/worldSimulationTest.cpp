// The rules of play: contacts, bullet hits and scoring, the effect spawners,
// and a short scripted game, all on the real game core.
#include <gtest/gtest.h>

#include <cstdlib>

#include "glContext.h"
#include "hitBoxes.h"
#include "modelManager.h"
#include "pasen.h"

namespace {
const double FRAME = 1.0 / 60;

// GoogleTest builds a new fixture for each test, so the lists, score and health of one game never
// reach the next. The fixture's car and box helpers let the tests state contacts in plain world
// coordinates.
class WorldSimulation : public ::testing::Test {
protected:
    void SetUp() override {
        glContext::ensure();
        // A fixed seed makes the random rolls repeat from run to run with the same C library.
        srand(2024);
        game.setState(Enums::STATE_PLAYING);
        game.menuTransition = 1.0f;
        game.player->position[0] = 2.0f;  // the car's box: x 2..4.25, y 0..2
    }

    // A rabbit placed by its hit box (see hitBoxes.h), added to the world.
    GroundEnemy& rabbitWithBox(float left, float bottom, float width = 3.0f, float height = 3.0f) {
        // The leading :: picks the free function from hitBoxes.h; without it the name would find
        // this method, which takes other arguments. The returned reference points into the game's
        // list, so it must not be used after that list is cleared.
        game.groundEnemies.push_back(::rabbitWithBox(game.textures, left, bottom, width, height));
        return game.groundEnemies.back();
    }

    // A bullet whose unwidened box starts at (left, bottom): 1 wide, 0.5 high.
    static Bullet bulletAt(float left, float bottom, const GLuint* textures) {
        // The position is set after construction, so left and bottom are the exact corner whatever
        // the constructor does with its own position.
        Bullet bullet(Vec3Df(0, 0, 0), 0.0f, textures);
        bullet.position = Vec3Df(left, bottom, 0.05f);
        return bullet;
    }

    ModelManager game;
};
}  // namespace

TEST_F(WorldSimulation, BulletHitsFollowTheirOrderAndRules) {
    // One shot per case, with the expected outcome beside it. enemyShot chooses the bullet list as
    // well as the rules it is checked under.
    struct Case {
        const char* name;
        bool enemyShot;
        float bulletLeft, bulletBottom;
        float rabbitLeft, rabbitBottom, rabbitSize;  // size 0: no rabbit
        int startScore;
        bool bulletGone, rabbitGone;
        float health;
        int score;
    };
    // The boxes decide which rule wins. In the sixth case the bullet covers x 3.5..4.5, so its
    // left corners are in the car (2..4.25) and its right ones in the rabbit (from 4.2): the car
    // takes the hit, health drops to 90 and the score from 3 to 2. In the last case the bullet
    // spans 10.5..11.5 around a rabbit at 10.6..10.8, and as only the bullet's corners count,
    // nothing is hit.
    const Case cases[] = {
        {"player shot kills a rabbit", false, 9.8f, 3.0f, 10, 3, 3, 0, true, true, 100, 1},
        {"enemy shot kills a rabbit and scores too", true, 9.8f, 3.0f, 10, 3, 3, 0, true, true, 100, 1},
        {"player shot with a corner at 0.4 bursts on the ground", false, 12, 0.4f, 0, 0, 0, 0, true, false, 100, 0},
        {"enemy shot at 0.4 flies on", true, 12, 0.4f, 0, 0, 0, 0, false, false, 100, 0},
        {"the ground comes before a rabbit", false, 9.8f, -0.2f, 10, -0.5f, 3, 2, true, false, 100, 2},
        {"enemy shot hits the car, not the rabbit beside it", true, 3.5f, 1.0f, 4.2f, 0.8f, 3, 3, true, false, 90, 2},
        {"a hit on the car at score 0 leaves it at 0", true, 3.0f, 1.0f, 0, 0, 0, 0, true, false, 90, 0},
        {"player shots do not hit the car", false, 3.0f, 1.0f, 0, 0, 0, 0, false, false, 100, 0},
        {"a shot covering a small rabbit without a corner inside misses", false, 10.5f, 3.5f, 10.6f, 3.6f, 0.2f, 0,
         false, false, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.bullets.clear();
        game.enemyBullets.clear();
        game.groundEnemies.clear();
        game.explosions.clear();
        // Brings the health back to 100 after a case that hurt the car. The x is set again
        // afterwards because the table assumes a car box starting at 2.
        game.player->reset();
        game.player->position[0] = 2.0f;
        game.score = c.startScore;
        if (c.rabbitSize > 0) rabbitWithBox(c.rabbitLeft, c.rabbitBottom, c.rabbitSize, c.rabbitSize);
        std::vector<Bullet>& list = c.enemyShot ? game.enemyBullets : game.bullets;
        list.push_back(bulletAt(c.bulletLeft, c.bulletBottom, game.textures));
        // The second argument widens the bullet's box: 0.5 for the player's shots, 0 for enemy
        // ones. That is why a player shot at 0.4 reaches the ground and an enemy shot at the same
        // height does not.
        game.checkBulletCollisions(&list, c.enemyShot ? 0.0f : 0.5f, c.enemyShot);
        EXPECT_EQ(list.empty(), c.bulletGone);
        // The rabbit list is also empty when the case placed none, so the size is checked first.
        EXPECT_EQ(c.rabbitSize > 0 && game.groundEnemies.empty(), c.rabbitGone);
        EXPECT_EQ(game.player->health, c.health);
        EXPECT_EQ(game.score, c.score);
        // A spent bullet leaves exactly one blast, also when it takes a rabbit with it.
        EXPECT_EQ(game.explosions.size(), c.bulletGone ? 1u : 0u);
    }
}

TEST_F(WorldSimulation, GroundBurstLandsAtTheBulletsRightEdge) {
    game.bullets.push_back(bulletAt(12, 0.2f, game.textures));
    // The right edge is 12 + 1 for the bullet's width + 0.5 for the widening passed here, so 13.5.
    game.checkBulletCollisions(&game.bullets, 0.5f, false);
    ASSERT_EQ(game.explosions.size(), 1u);
    // The position is the sprite's lower left corner. Adding half the size gives the centre, which
    // holds whatever size the blast was given.
    const Explosion& blast = game.explosions[0];
    // The sprite is centred on (right edge, 0) = (13.5, 0).
    EXPECT_NEAR(blast.position[0] + blast.size / 2, 13.5f, 1e-4);
    EXPECT_NEAR(blast.position[1] + blast.size / 2, 0.0f, 1e-4);
}

TEST_F(WorldSimulation, ShotsCancelEachOtherAndSurvivorsKeepTheirOrder) {
    game.bullets.push_back(bulletAt(5, 5, game.textures));
    game.bullets.push_back(bulletAt(10, 5, game.textures));  // meets the enemy shot
    game.bullets.push_back(bulletAt(15, 5, game.textures));
    game.enemyBullets.push_back(bulletAt(7, 8, game.textures));
    game.enemyBullets.push_back(bulletAt(10.5f, 5.2f, game.textures));
    game.score = 4;
    // The second player shot covers 10..11 by 5..5.5 and the second enemy shot 10.5..11.5 by
    // 5.2..5.7, so these two overlap and both go. The pair makes a single blast and leaves the
    // score alone.
    game.checkBulletsAgainstBullets();
    ASSERT_EQ(game.bullets.size(), 2u);
    EXPECT_EQ(game.bullets[0].position[0], 5.0f);
    EXPECT_EQ(game.bullets[1].position[0], 15.0f);
    ASSERT_EQ(game.enemyBullets.size(), 1u);
    EXPECT_EQ(game.enemyBullets[0].position[0], 7.0f);
    EXPECT_EQ(game.explosions.size(), 1u);
    EXPECT_EQ(game.score, 4);
}

TEST_F(WorldSimulation, ARabbitTouchingTheCarExplodesAndHurts) {
    game.score = 3;
    rabbitWithBox(3.5f, 0.5f, 1, 1);  // a corner inside the car
    rabbitWithBox(1.0f, -1.0f, 4, 4);  // around the car, no corner inside it
    // Only a rabbit's corner inside the car counts as contact. The large box spans 1..5 by -1..3
    // around the car and so goes unnoticed, while the small one costs 10 health and one point.
    game.checkPlayerContacts();
    ASSERT_EQ(game.groundEnemies.size(), 1u);
    // Tells which rabbit is left: the one with the box 4 wide has an xsize of 5.
    EXPECT_EQ(game.groundEnemies[0].xsize, 5.0f);
    EXPECT_EQ(game.player->health, 90.0f);
    EXPECT_EQ(game.score, 2);
    EXPECT_EQ(game.explosions.size(), 1u);

    Pasen::spyEnabled = true;  // the inspection mode makes the car immune, the rabbit still blows up
    rabbitWithBox(3.5f, 0.5f, 1, 1);
    game.checkPlayerContacts();
    // The flag is not part of the fixture and would outlive it; left on, it would keep the car
    // immune in later tests.
    Pasen::spyEnabled = false;
    EXPECT_EQ(game.player->health, 90.0f);
    // The one left is still the large rabbit from above; the new one blew up although the health
    // did not change.
    EXPECT_EQ(game.groundEnemies.size(), 1u);
}

TEST_F(WorldSimulation, SpawnersAppendTheirEffects) {
    // The size is random, so a hundred blasts sample its range, which is 2 to 6 when 2 is asked
    // for.
    for (int i = 0; i < 100; ++i) game.explosion(5, 5, 2);
    for (const Explosion& blast : game.explosions) {
        EXPECT_GE(blast.size, 2.0f);
        EXPECT_LE(blast.size, 6.0f);
    }
    EXPECT_GT(game.camShaker.strength, 0.0f);

    game.particles.clear();
    game.fireParticle(3, 4, -1, 0);
    // One call appends two puffs. Their start times differ by 0.02, so they do not run in step.
    ASSERT_EQ(game.particles.size(), 2u);
    EXPECT_NEAR(game.particles[0].time, 0.02f, 1e-6);  // the first puff is already on its way
    EXPECT_EQ(game.particles[1].time, 0.0f);
    for (const Particle& puff : game.particles) {
        EXPECT_GE(puff.rotationSpeed, 180.0f);
        EXPECT_LE(puff.rotationSpeed, 720.0f);
        EXPECT_TRUE(puff.ignoreForces);
    }

    game.particles.clear();
    game.pewParticle(3, 4);
    ASSERT_EQ(game.particles.size(), 1u);
    const Particle& pew = game.particles[0];
    EXPECT_TRUE(pew.fadeOut);
    // The lifetime comes from the first frame time of its animation, not from a fixed number.
    EXPECT_FLOAT_EQ(pew.totalTime, pew.anim.frameTimes[0]);
    EXPECT_GE(pew.direction[1], 2.5f);

    game.particles.clear();
    // Two particles per call, told apart by their order: the first does not spin, the second does.
    game.generatePlayerGroundParticle();
    ASSERT_EQ(game.particles.size(), 2u);
    EXPECT_EQ(game.particles[0].rotationSpeed, 0.0f);
    EXPECT_GE(game.particles[1].rotationSpeed, 180.0f);
    EXPECT_LT(game.particles[0].direction[0], 0.0f);  // thrown backwards and up
    EXPECT_GT(game.particles[0].direction[1], 0.0f);

    // The list is not cleared before this call, so the count of 2 below means that the jump added
    // nothing.
    game.newPlayerAction(Enums::PLAYER_JUMP);
    game.generatePlayerGroundParticle();
    EXPECT_EQ(game.particles.size(), 2u);  // none while jumping
}

TEST_F(WorldSimulation, OutsidePlayNothingSpawnsCollidesOrFires) {
    game.setState(Enums::STATE_INITIAL);
    game.player->position[0] = 2.0f;
    // This box overlaps the car, so the health staying at 100 shows that contacts are not checked
    // outside play.
    rabbitWithBox(3.5f, 0.5f, 1, 1);
    for (int frame = 0; frame < 600; ++frame) game.updatePlayingObjects(static_cast<float>(FRAME), 1, false);
    EXPECT_EQ(game.player->health, 100.0f);
    EXPECT_TRUE(game.particles.empty());
    // The one rabbit scrolled on and left at the screen's left edge; none came.
    for (const GroundEnemy& rabbit : game.groundEnemies) EXPECT_LT(rabbit.position[0], 4.0f);
    // The rabbit may be gone or still in the list, but a second one would mean that something
    // spawned.
    EXPECT_LE(game.groundEnemies.size(), 1u);
}

TEST_F(WorldSimulation, RabbitsAppearAtTheRightEdgeDuringPlay) {
    // Stops at the first rabbit, so its position is read in the step it appeared. The limit of 600
    // frames, ten seconds of play, makes a missing spawn fail the test instead of hanging it.
    for (int frame = 0; frame < 600 && game.groundEnemies.empty(); ++frame) game.advance(FRAME);
    ASSERT_FALSE(game.groundEnemies.empty());
    // The tolerance leaves room for movement within that same step.
    EXPECT_NEAR(game.groundEnemies[0].position[0], 24.0f, 0.1f);
}

TEST_F(WorldSimulation, ScriptedGameShotKillsRabbitThenRabbitReachesCar) {
    game.player->position[0] = 0.0f;
    rabbitWithBox(8.0f, 0.2f);  // straight ahead of the canon
    // Asks for a shot before every step, so the test does not depend on which request is granted.
    // The loop ends with the first point.
    for (int frame = 0; frame < 600 && game.score == 0; ++frame) {
        game.newPlayerAction(Enums::PLAYER_SHOOT);
        game.advance(FRAME);
    }
    ASSERT_EQ(game.score, 1);

    // Bullets still in flight could hit the next rabbit and score, so both lists are emptied
    // before the second half.
    game.bullets.clear();
    game.groundEnemies.clear();
    rabbitWithBox(2.4f, 0.5f, 1, 1);  // touching the car
    const float healthBefore = game.player->health;
    // A touch costs 10, so waiting for a drop of more than 5 ignores small changes in health. The
    // tolerance of 0.5 below allows for them too.
    for (int frame = 0; frame < 600 && game.player->health > healthBefore - 5; ++frame) game.advance(FRAME);
    EXPECT_NEAR(game.player->health, healthBefore - 10, 0.5f);
    // The touch takes back the point earned by the shot, 1 - 1 = 0.
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.getState(), Enums::STATE_PLAYING);
}

TEST_F(WorldSimulation, DeathSwitchesOnceAndTheCarBurstsWhileRollingOut) {
    game.player->position[0] = 19.0f;
    // Less than the 10 a touch costs, so the first step is already fatal. The car's box starts at
    // 19 and the rabbit's corner at 19.5 lies inside it.
    game.player->health = 5.0f;
    rabbitWithBox(19.5f, 0.5f, 1, 1);
    game.advance(FRAME);
    EXPECT_EQ(game.getState(), Enums::STATE_PLAYING_TO_DIED);
    EXPECT_FLOAT_EQ(game.camShaker.strength, 2.0f);
    size_t blasts = 0;
    int frames = 0;
    // The frame limit ends the loop if the car never finishes rolling out; the check for
    // STATE_DIED then fails.
    while (game.getState() == Enums::STATE_PLAYING_TO_DIED && frames < 2000) {
        const size_t before = game.explosions.size();
        game.advance(FRAME);
        // Counts the steps in which the list grew. Its size alone would not do, as it says nothing
        // about blasts that have already ended.
        if (game.explosions.size() > before) ++blasts;
        ++frames;
    }
    EXPECT_EQ(game.getState(), Enums::STATE_DIED);
    EXPECT_GT(blasts, 3u);
}

namespace {
// A balloon whose hit box is x-0.5..x+0.5 by y-1.25..y-0.25 around (x, y).
AirEnemy balloonAt(ModelManager& game, float x, float y) {
    // At (10, 6) the hit box is 9.5..10.5 by 4.75..5.75, the numbers the tests below are built on.
    AirEnemy balloon(Vec3Df(x, y, 0.03f), game.textures, &game.airEnemySimplifiedMeshes, 0.5f, 1, 19);
    return balloon;
}
}  // namespace

TEST_F(WorldSimulation, ABalloonTakesThreeHitsAndScoresFour) {
    ASSERT_EQ(game.airEnemySimplifiedMeshes.size(), 3u);
    game.airEnemies.push_back(balloonAt(game, 10, 6));
    for (int hit = 1; hit <= 3; ++hit) {
        SCOPED_TRACE(hit);
        // Emptied in each round, so that the single blast checked below belongs to this hit.
        game.explosions.clear();
        game.enemyBullets.push_back(bulletAt(9.8f, 5.0f, game.textures));  // a corner inside the basket's box
        game.checkBulletCollisions(&game.enemyBullets, 0.0f, true);
        EXPECT_TRUE(game.enemyBullets.empty());
        ASSERT_EQ(game.explosions.size(), 1u);
        const float size = game.explosions[0].size;
        // The first two hits lower the health to 2 and then 1, with blasts no larger than 3 and no
        // points. The third removes the balloon, pays all 4 points at once and may burst up to
        // size 6.
        if (hit < 3) {
            EXPECT_EQ(game.airEnemies.size(), 1u);
            EXPECT_EQ(game.airEnemies[0].health, 3 - hit);
            EXPECT_EQ(game.score, 0);
            EXPECT_LE(size, 3.0f);
        } else {
            EXPECT_TRUE(game.airEnemies.empty());
            EXPECT_EQ(game.score, 4);
            EXPECT_GE(size, 2.0f);
            EXPECT_LE(size, 6.0f);
        }
    }
}

TEST_F(WorldSimulation, OverlappingBalloonsOnlyTheFirstIsHit) {
    game.airEnemies.push_back(balloonAt(game, 10, 6));
    game.airEnemies.push_back(balloonAt(game, 10.2f, 6));
    game.bullets.push_back(bulletAt(9.9f, 5.2f, game.textures));
    // The boxes are 9.5..10.5 and 9.7..10.7 wide, and the bullet's left corners at x 9.9 are
    // inside both. The bullet is spent on the first balloon in the list, so the second keeps its
    // health of 3.
    game.checkBulletCollisions(&game.bullets, 0.0f, false);
    EXPECT_EQ(game.airEnemies[0].health, 2);
    EXPECT_EQ(game.airEnemies[1].health, 3);
}

TEST_F(WorldSimulation, TouchingABalloonCostsTwoHitsAndAPoint) {
    game.score = 2;
    game.airEnemies.push_back(balloonAt(game, 3.0f, 2.0f));  // its box 2.5..3.5 x 0.75..1.75 inside the car's
    // A balloon does twice a rabbit's damage, 100 - 20 = 80, but costs the same single point. It
    // goes at once, although it still had all its health.
    game.checkPlayerContacts();
    EXPECT_TRUE(game.airEnemies.empty());
    EXPECT_EQ(game.player->health, 80.0f);
    EXPECT_EQ(game.score, 1);
    EXPECT_EQ(game.explosions.size(), 1u);
}

TEST_F(WorldSimulation, BalloonsAimAtTheCar) {
    struct Case { const char* name; float carCentreX; bool carAtJumpTop; float fireX, fireY, angle; };
    const Case cases[] = {
        {"down and to the left", 8, true, 10, 5, 225},              // car centre (8, 3)
        {"straight below", 10, false, 10, 5, 270},                  // car centre (10, 1)
        {"car above: the same formula shoots away from it", 12, false, 10, 0.5f, 194.03624f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.enemyBullets.clear();
        // The position is the car's left edge, so half the width is taken off to put the centre
        // where the case wants it.
        game.player->position[0] = c.carCentreX - game.player->width / 2;
        // Halfway through the jump is its top, which lifts the car's centre from y 1 to y 3.
        game.player->jumpProgress = c.carAtJumpTop ? 0.5f : 0.0f;
        // Shots leave from 1.25 left of and 1.65 below the balloon's position, so both are added
        // back here. In the first case the shot starts at (10, 5) and the car's centre is at (8,
        // 3): the direction (-2, -2) is 225 degrees.
        const AirEnemy balloon = balloonAt(game, c.fireX + 1.25f, c.fireY + 1.65f);
        game.airEnemyFires(balloon);
        ASSERT_EQ(game.enemyBullets.size(), 1u);
        EXPECT_NEAR(game.enemyBullets[0].rotation, c.angle, 0.01);
        EXPECT_EQ(game.particles.back().fadeOut, true);  // with a "PEW"
    }
}

TEST_F(WorldSimulation, ABalloonThatFiresDoesNotDrift) {
    // The chance is 0.05 x 1/60 x 2000, about 1.67, so no roll can prevent the shot.
    game.speed = 2000;  // fire chance 0.05 x dt x speed above 1: it fires every frame
    game.airEnemies.push_back(balloonAt(game, 10, 6));
    const float before = game.airEnemies[0].position[0];
    const float ownSpeed = game.airEnemies[0].horizontalSpeed;
    game.updateEnemies(static_cast<float>(FRAME), 1.0f, true);
    // Only the balloon's own speed may show. Drift at this world speed would add 0.1 x 2000 / 60,
    // about 3.3 units, far beyond the tolerance.
    EXPECT_NEAR(game.airEnemies[0].position[0], before + ownSpeed * static_cast<float>(FRAME), 1e-5);
    EXPECT_EQ(game.enemyBullets.size(), 1u);

    game.enemyBullets.clear();
    game.speed = 3.0;  // fires in about one frame in 400; drifts with the world otherwise
    srand(1);
    int drifted = 0;
    for (int frame = 0; frame < 100; ++frame) {
        const float x = game.airEnemies[0].position[0];
        const float own = game.airEnemies[0].horizontalSpeed;
        const size_t shots = game.enemyBullets.size();
        game.updateEnemies(static_cast<float>(FRAME), 1.0f, true);
        const float moved = game.airEnemies[0].position[0] - x;
        // A frame that added a shot is left out, since the balloon does not drift in it.
        if (game.enemyBullets.size() == shots) {
            // The world carries a balloon left at a tenth of its speed, here 0.1 x 3 / 60 = 0.005
            // a frame, on top of its own movement.
            EXPECT_NEAR(moved, own * static_cast<float>(FRAME) - 0.1f * 3.0f * static_cast<float>(FRAME), 1e-4);
            ++drifted;
        }
    }
    // Makes sure that the check above really ran in nearly all of the 100 frames.
    EXPECT_GT(drifted, 90);
}

TEST_F(WorldSimulation, BalloonsSpawnUpToTheirLimit) {
    game.speed = 30;  // spawn chance well above 1 per frame
    // Only the spawner runs, with steps four frames long, so nothing moves and each balloon stays
    // at exactly x 24.
    for (int frame = 0; frame < 20; ++frame) game.spawnEnemies(static_cast<float>(FRAME) * 4);
    // Two balloons are still below such a limit, so a third may come; three are above it, and the
    // remaining steps add none.
    ASSERT_EQ(game.airEnemies.size(), 3u);  // the limit is just above 2 after the first step
    for (const AirEnemy& balloon : game.airEnemies) {
        EXPECT_FLOAT_EQ(balloon.position[0], 24.0f);
        EXPECT_GE(balloon.originalVerticalPosition, 4.0f);
        EXPECT_LE(balloon.originalVerticalPosition, 9.0f);
    }
}
