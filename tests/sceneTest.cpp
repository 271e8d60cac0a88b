// The scene drawn for real: which quads the game core draws, where, in what
// order and with what colour, read back through GL feedback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "glContext.h"
#include "hsv.h"
#include "modelManager.h"

namespace {
using glContext::Polygon;

// Window depth of a world depth under glContext::useWorldOrtho.
float windowDepth(float worldDepth) { return 0.5f - worldDepth / 200.0f; }

// The tolerance of 2e-6 in window depth is 0.0004 world units, tight enough to tell the moon at
// -29.9 from the stars at -29.95, which lie 0.00025 apart in window depth. One vertex off the
// plane rules the whole polygon out.
bool atDepth(const Polygon& polygon, float worldDepth) {
    return std::all_of(polygon.begin(), polygon.end(), [&](const glContext::FeedbackVertex& v) {
        return std::fabs(v.z - windowDepth(worldDepth)) < 2e-6f;
    });
}

// The sides start inverted, so the first vertex sets all four. If no polygon matches, they stay at
// plus and minus 1e9 and the comparisons with expected edges fail.
struct Box {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
};

// The world-space bounding box of every polygon at the given depth.
Box boxAtDepth(const std::vector<Polygon>& polygons, float worldDepth) {
    Box box;
    for (const Polygon& polygon : polygons) {
        if (!atDepth(polygon, worldDepth)) continue;
        for (const auto& v : polygon) {
            // Feedback gives window coordinates, one pixel to a world unit with the world's origin
            // at (100, 50); subtracting that leads back to world units.
            box.left = std::min(box.left, v.x - 100);
            box.right = std::max(box.right, v.x - 100);
            box.bottom = std::min(box.bottom, v.y - 50);
            box.top = std::max(box.top, v.y - 50);
        }
    }
    return box;
}

// The context and the projection are set up before each test body, so they are in place before a
// ModelManager is made or anything is captured.
class Scene : public ::testing::Test {
protected:
    void SetUp() override {
        glContext::ensure();
        glContext::useWorldOrtho();
    }
};
}  // namespace

TEST(Hsv, ConvertsTheSixSectors) {
    struct Case { float h, s, v, r, g, b; };
    // Hue is in degrees, and 360 must give the same red as 0. With no saturation the hue does not
    // matter: 90 gives plain grey. In the last case half saturation lifts the lowest channel to
    // 0.5, and hue 30 puts green halfway between that and 1, at 0.75.
    const Case cases[] = {
        {0, 1, 1, 1, 0, 0},   {120, 1, 1, 0, 1, 0},       {240, 1, 1, 0, 0, 1}, {360, 1, 1, 1, 0, 0},
        {90, 0, 0.5f, 0.5f, 0.5f, 0.5f}, {60, 1, 1, 1, 1, 0}, {300, 1, 1, 1, 0, 1}, {30, 0.5f, 1, 1, 0.75f, 0.5f},
    };
    for (const Case& c : cases) {
        const Vec3Df rgb = hsv2rgb(Vec3Df(c.h, c.s, c.v));
        EXPECT_NEAR(rgb[0], c.r, 1e-6) << c.h;
        EXPECT_NEAR(rgb[1], c.g, 1e-6) << c.h;
        EXPECT_NEAR(rgb[2], c.b, 1e-6) << c.h;
    }
}

TEST_F(Scene, IsInScreenExcludesTheEdgesOfThePlayingField) {
    ModelManager game;
    struct Case { float x, y; bool inside; };
    // The field runs from -5 to 25 in x and from -6 to 14 in y, with points on the border counted
    // as outside. The depth of 100 passed below does not keep a point from being inside.
    const Case cases[] = {{-5, 0, false}, {25, 0, false}, {-4.99f, 13.99f, true}, {10, 14, false},
                          {10, -6, false}, {10, -5.99f, true}, {24.99f, 4, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(game.isInScreen(Vec3Df(c.x, c.y, 100)), c.inside) << c.x << "," << c.y;
    }
}

TEST_F(Scene, MoonShrinksWithTheCarsHealth) {
    ModelManager game;
    struct Case { float health; Box expected; };
    // The side of the square follows the health while its centre stays at (0, 9): 100 gives a side
    // of 2, 50 a side of 1, so the bottom rises from 8 to 8.5 as the top sinks from 10 to 9.5.
    const Case cases[] = {{100, {-1, 1, 8, 10}}, {50, {-0.5f, 0.5f, 8.5f, 9.5f}}};
    for (const Case& c : cases) {
        game.player->health = c.health;
        const Box moon = boxAtDepth(glContext::capturePolygons([&] { game.drawEnviroment1(); }), -29.9f);
        EXPECT_NEAR(moon.left, c.expected.left, 1e-3) << c.health;
        EXPECT_NEAR(moon.right, c.expected.right, 1e-3) << c.health;
        EXPECT_NEAR(moon.bottom, c.expected.bottom, 1e-3) << c.health;
        EXPECT_NEAR(moon.top, c.expected.top, 1e-3) << c.health;
    }
}

TEST_F(Scene, SkyStarsAndGroundStrips) {
    ModelManager game;
    const auto sky = glContext::capturePolygons([&] { game.drawEnviroment1(); });
    const Box stars = boxAtDepth(sky, -29.95f);
    EXPECT_NEAR(stars.left, -4, 1e-3);
    EXPECT_NEAR(stars.right, 24, 1e-3);
    EXPECT_NEAR(stars.bottom, 5, 1e-3);

    game.worldDisplacement = 7.0;
    const Box ground = boxAtDepth(glContext::capturePolygons([&] { game.drawEnviroment2(); }), 1.0f);
    // Both strips, scrolled: -20..30 and 30..80, shifted left by 7 (and clipped
    // by the test view at x = 100).
    EXPECT_NEAR(ground.left, -27, 1e-3);
    EXPECT_NEAR(ground.top, 0.4f, 1e-3);
    EXPECT_NEAR(ground.bottom, -3, 1e-3);
}

TEST_F(Scene, MenuFadesOutDuringAGameStart) {
    ModelManager game;
    game.setState(Enums::STATE_INITIAL_TO_PLAYING);
    // One step of 1/60 s is enough to see the fade begin: the alpha expected below is 1 - 0.5/60,
    // about 0.9917, a rate at which the whole fade takes two seconds.
    game.advance(1.0 / 60);
    const auto polygons = glContext::capturePolygons([&] { game.draw(); });
    ASSERT_FALSE(polygons.empty());
    // The overlay is the last of the scene; only the score's glyphs, drawn
    // nearer still under their own projection, come after it.
    const auto last = std::find_if(polygons.rbegin(), polygons.rend(), [](const Polygon& p) { return atDepth(p, 3.0f); });
    // Without this stop a missing overlay would be dereferenced below.
    ASSERT_NE(last, polygons.rend());
    for (auto after = polygons.rbegin(); after != last; ++after) {
        // Smaller window depth is nearer to the viewer; world depth 3 lies at 0.485.
        EXPECT_LT((*after)[0].z, windowDepth(3.0f));
    }
    const Polygon& menu = *last;
    // The hue is read after the draw, so it must still be the one the overlay was drawn with.
    const Vec3Df tint = hsv2rgb(Vec3Df(game.colorLooper, 1, 1));
    EXPECT_NEAR(menu[0].a, 1 - 0.5f / 60, 1e-4);
    EXPECT_NEAR(menu[0].r, tint[0], 1e-3);
    EXPECT_NEAR(menu[0].g, tint[1], 1e-3);
    EXPECT_NEAR(menu[0].b, tint[2], 1e-3);
    const Box overlay = boxAtDepth(polygons, 3.0f);
    // The overlay measures 24 by 13.5 world units, a ratio of 16 to 9.
    EXPECT_NEAR(overlay.left, -2, 1e-3);
    EXPECT_NEAR(overlay.right, 22, 1e-3);
    EXPECT_NEAR(overlay.top, 11, 1e-3);
    EXPECT_NEAR(overlay.bottom, -2.5f, 1e-3);

    game.setState(Enums::STATE_PLAYING_TO_DIED);
    game.menuTransition = 0.3f;
    // On the way to the death menu the alpha is 1 even with the transition at 0.3. On the way to
    // the main menu the same 0.3 gives 1 - 0.3 = 0.7, so it must still count after the second
    // setState.
    EXPECT_EQ(game.menuAlpha(), 1.0f);
    game.setState(Enums::STATE_PLAYING_TO_INITIAL);
    EXPECT_FLOAT_EQ(game.menuAlpha(), 0.7f);
}

TEST_F(Scene, GroundStripsAreDrawnOverTheCar) {
    ModelManager game;
    game.setState(Enums::STATE_PLAYING);
    game.player->position[0] = 5.0f;
    const auto polygons = glContext::capturePolygons([&] { game.draw(); });
    // Captured polygons come in drawing order, so their indices can be compared. -1 means not
    // found; the two assertions after the loop are needed because a missing car at -1 would pass
    // as drawn before the ground.
    int lastCar = -1;
    int firstGround = -1;
    for (int i = 0; i < static_cast<int>(polygons.size()); ++i) {
        if (atDepth(polygons[i], 0.0f)) lastCar = i;
        if (firstGround < 0 && atDepth(polygons[i], 1.0f)) firstGround = i;
    }
    ASSERT_GE(lastCar, 0);
    ASSERT_GE(firstGround, 0);
    EXPECT_LT(lastCar, firstGround);
    EXPECT_FALSE(atDepth(polygons.back(), 3.0f));  // no menu in play
}

TEST_F(Scene, CarSpritesComeFromTheSheetAndFlashWhenHit) {
    ModelManager game;
    Player& car = *game.player;
    car.position[0] = 2.0f;
    auto polygons = glContext::capturePolygons([&] { car.draw(game.textures, true); });
    // The body is the sprite cut from the sheet's left part.
    std::vector<Polygon> bodyPolygons;
    for (const Polygon& p : polygons) {
        // The sprite is known by its left edge in the 512 texel wide sheet, at texel 41; other
        // parts of the car at the same depth would otherwise widen the box.
        if (std::any_of(p.begin(), p.end(), [](const auto& v) { return std::fabs(v.s - 41 / 512.0f) < 1e-5f; })) {
            bodyPolygons.push_back(p);
        }
    }
    const Box body = boxAtDepth(bodyPolygons, 0.0f);
    // The car's position is the body's left edge, and the body is 2.25 wide and 2 high.
    EXPECT_NEAR(body.left, 2.0f, 1e-3);
    EXPECT_NEAR(body.right, 4.25f, 1e-3);
    EXPECT_NEAR(body.bottom, 0.0f, 1e-3);
    EXPECT_NEAR(body.top, 2.0f, 1e-3);

    // Drawing uses up the flash, so the order of the two captures matters: the first one after the
    // hit has green at 0.25, the second is back at 1.
    car.onHit();
    polygons = glContext::capturePolygons([&] { car.draw(game.textures, true); });
    EXPECT_NEAR(polygons[0][0].g, 0.25f, 1e-3);  // red-tinted frame
    polygons = glContext::capturePolygons([&] { car.draw(game.textures, true); });
    EXPECT_NEAR(polygons[0][0].g, 1.0f, 1e-3);  // and normal on the next

    car.health = -5.0f;  // a dead car sags
    std::vector<Polygon> deadBody;
    for (const Polygon& p : glContext::capturePolygons([&] { car.draw(game.textures, true); })) {
        if (std::fabs(p[0].s - 41 / 512.0f) < 1e-5f || std::fabs(p[0].s - 247 / 512.0f) < 1e-5f) deadBody.push_back(p);
    }
    // The living body stood on 0; with health below zero its lower edge drops by 0.1.
    EXPECT_NEAR(boxAtDepth(deadBody, 0.0f).bottom, -0.1f, 1e-3);
}

TEST_F(Scene, PlayerBulletsStepBackInDepthAndEnemyBulletsForward) {
    ModelManager game;
    // A hundred bullets, because one step of 0.00001 is only 5e-8 in window depth, less than the
    // spacing of floats just above 0.5. Over 99 steps it adds up to 4.95e-6, which can be
    // measured.
    for (int i = 0; i < 100; ++i) game.bullets.push_back(Bullet(Vec3Df(5.0f, 3.0f, 0.0f), 0.0f, game.textures));
    game.enemyBullets.push_back(Bullet(Vec3Df(5.0f, 6.0f, 0.0f), 0.0f, game.textures));
    game.enemyBullets.push_back(Bullet(Vec3Df(5.0f, 6.0f, 0.0f), 0.0f, game.textures));
    const auto polygons = glContext::capturePolygons([&] { game.drawBullets(); });
    ASSERT_GE(polygons.size(), 102u);
    const float first = polygons.front()[0].z;
    float lastPlayer = first;
    std::vector<float> enemy;
    for (const Polygon& p : polygons) {
        // The player's bullets fly at height 3 and the enemy's at 6, so height 5 separates them.
        // lastPlayer ends up with the depth of the last player polygon drawn.
        if (p[0].y - 50 < 5.0f) lastPlayer = p[0].z;
        else enemy.push_back(p[0].z);
    }
    // 99 steps of 0.00001 world units behind the first, in window depth.
    EXPECT_NEAR(lastPlayer - first, 0.00099f / 200.0f, 2e-7f);
    // Smaller is nearer, so the later enemy bullet lies in front of the earlier one, the opposite
    // of the player's.
    EXPECT_LT(enemy.back(), enemy.front());
}
