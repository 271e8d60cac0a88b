// Which face every sprite of the running game shows, and which texture it
// wears: the game core is built with the real textures and drawn through GL
// feedback, every polygon with the texture bound for it. A sprite drawn
// flipped, mirrored or upside down, or from the wrong or the empty slot, fails.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "glContext.h"
#include "modelManager.h"

using namespace Enums;
using glContext::TexturedPolygon;

namespace {
// How a sprite may be turned on screen.
enum Face {
    UPRIGHT,     // the picture's right along the window's right, its top up (within 45 degrees)
    TURNED,      // any turn, never mirrored (wheels)
    ALONG_FLIGHT // its right along the bullet's flight
};

struct Axes {
    float sx, sy;  // window direction in which the texture's s grows
    float tx, ty;  // and t (the picture's up)
};

// A sprite reaches feedback as triangles, each with a right-angle corner
// whose neighbours share its t (along s) and its s (along t). A mesh triangle
// has no texture coordinates of its own: all its corners share one.
bool axesOf(const glContext::Polygon& triangle, Axes& axes) {
    const auto same = [](float a, float b) { return std::fabs(a - b) < 1e-6f; };
    for (const auto& o : triangle) {
        const glContext::FeedbackVertex* alongS = nullptr;
        const glContext::FeedbackVertex* alongT = nullptr;
        for (const auto& v : triangle) {
            if (same(v.t, o.t) && !same(v.s, o.s)) alongS = &v;
            if (same(v.s, o.s) && !same(v.t, o.t)) alongT = &v;
        }
        if (alongS == nullptr || alongT == nullptr) continue;
        const float signS = alongS->s > o.s ? 1.0f : -1.0f;
        const float signT = alongT->t > o.t ? 1.0f : -1.0f;
        axes = {signS * (alongS->x - o.x), signS * (alongS->y - o.y), signT * (alongT->x - o.x),
                signT * (alongT->y - o.y)};
        return true;
    }
    return false;
}

bool mirrored(const Axes& a) { return a.sx * a.ty - a.sy * a.tx < 0; }
bool upright(const Axes& a) { return a.sx > std::fabs(a.sy) && a.ty > std::fabs(a.tx); }

struct Sprite {
    const char* name;
    std::set<int> slots;  // the slots it may be drawn from
    Face face;
};

const GLuint NO_TEXTURE = 0;
}  // namespace

class SpriteFaces : public ::testing::Test {
protected:
    void SetUp() override {
        glContext::ensure();
        glContext::useWorldOrtho();
    }

    // Which slots a texture name fills; empty for a name outside the table.
    std::set<int> slotsOf(const ModelManager& game, GLuint texture) {
        std::set<int> slots;
        for (int slot = 0; slot < TEXTURE_COUNT; ++slot) {
            if (game.textures[slot] == texture) slots.insert(slot);
        }
        return slots;
    }

    // Every sprite triangle drawn from a texture of the table must show the
    // face its sprite allows; returns how many triangles (two a quad) each sprite drew.
    std::map<std::string, int> checkFaces(const ModelManager& game, const std::vector<TexturedPolygon>& polygons,
                                          const std::vector<Sprite>& sprites, const Vec3Df& bulletDirection) {
        std::map<std::string, int> drawn;
        for (const TexturedPolygon& polygon : polygons) {
            Axes axes;
            if (!axesOf(polygon.corners, axes)) continue;  // the meshes
            EXPECT_NE(polygon.texture, NO_TEXTURE) << "a sprite drawn from the empty slot";
            const std::set<int> slots = slotsOf(game, polygon.texture);
            if (slots.empty()) continue;  // the particle atlas and the score's glyphs
            const Sprite* sprite = nullptr;
            for (const Sprite& candidate : sprites) {
                for (const int slot : slots) {
                    if (candidate.slots.count(slot)) sprite = &candidate;
                }
            }
            if (sprite == nullptr) {
                ADD_FAILURE() << "a quad drawn from slot " << *slots.begin() << ", which no sprite here uses";
                continue;
            }
            ++drawn[sprite->name];
            EXPECT_FALSE(mirrored(axes)) << sprite->name << " is mirrored";
            if (sprite->face == UPRIGHT) {
                EXPECT_TRUE(upright(axes)) << sprite->name << " is not upright";
            }
            if (sprite->face == ALONG_FLIGHT) {
                const float length = std::hypot(axes.sx, axes.sy);
                EXPECT_GT((axes.sx * bulletDirection[0] + axes.sy * bulletDirection[1]) / length, 0.99f)
                    << sprite->name << " does not face its flight";
            }
        }
        return drawn;
    }
};

// Play with a rabbit, a balloon, a shot of each side and the car: every
// sprite of the scene is drawn from its own slot and shows its face.
TEST_F(SpriteFaces, EverySpriteInPlayShowsItsFaceFromItsSlot) {
    ModelManager game;
    for (const int slot : {int(T_SKY), int(T_EARTH), int(T_PLAYER), int(T_ENEMY_AIR), int(T_CLOUD1), int(T_BULLET_1)}) {
        ASSERT_NE(game.textures[slot], NO_TEXTURE) << "slot " << slot << ": run where the textures are";
    }
    game.setState(STATE_PLAYING);
    game.menuTransition = 1.0f;
    game.groundEnemies.push_back(GroundEnemy(Vec3Df(12.0f, -0.01f, 0.01f), game.textures));
    game.airEnemies.push_back(AirEnemy(Vec3Df(14.0f, 6.0f, 0.03f), game.textures, &game.airEnemySimplifiedMeshes,
                                       0.5f, 1.0f, 19.0f));
    game.player->turretRotation = 45.0f;
    game.newPlayerAction(PLAYER_SHOOT);
    ASSERT_EQ(game.bullets.size(), 1u);

    const std::vector<Sprite> sprites = {
        {"sky", {T_SKY}, UPRIGHT},
        {"stars", {T_SKY_STARS}, UPRIGHT},
        {"moon", {T_SKY_MOON}, UPRIGHT},
        {"cloud", {T_CLOUD1, T_CLOUD2}, UPRIGHT},
        {"ground", {T_EARTH}, UPRIGHT},
        {"car", {T_PLAYER, T_PLAYER_CANON, T_PLAYER_WHEEL1, T_PLAYER_WHEEL2}, TURNED},
        {"rabbit",
         {T_ENEMY_GROUND_IDLE1, T_ENEMY_GROUND_IDLE2, T_ENEMY_GROUND_IDLE3, T_ENEMY_GROUND_IDLE4, T_ENEMY_GROUND_ACTION1,
          T_ENEMY_GROUND_ACTION2, T_ENEMY_GROUND_ACTION3, T_ENEMY_GROUND_ACTION4, T_ENEMY_GROUND_ACTION5},
         UPRIGHT},
        {"basket", {T_ENEMY_AIR}, UPRIGHT},
        {"bullet", {T_BULLET_1, T_BULLET_2, T_BULLET_3, T_BULLET_4, T_BULLET_5}, ALONG_FLIGHT},
    };
    const auto polygons = glContext::captureTextured([&] { game.draw(); });
    const std::map<std::string, int> drawn = checkFaces(game, polygons, sprites, game.bullets[0].direction);
    const std::map<std::string, int> expected = {  // two triangles a quad
        {"sky", 2}, {"stars", 2}, {"moon", 2}, {"cloud", 10}, {"ground", 4}, {"car", 8},
        {"rabbit", 4},  // the one on the ground and the one in the basket
        {"basket", 2}, {"bullet", 2},
    };
    EXPECT_EQ(drawn, expected);
}

// The car's sheet: body and canon upright (the canon level), the wheels turned but never mirrored.
TEST_F(SpriteFaces, TheCarsBodyAndLevelCanonStandUpright) {
    ModelManager game;
    game.setState(STATE_PLAYING);
    game.menuTransition = 1.0f;
    const auto polygons = glContext::captureTextured([&] { game.player->draw(game.textures, false); });
    int upright_ = 0;
    for (const TexturedPolygon& polygon : polygons) {
        Axes axes;
        ASSERT_TRUE(axesOf(polygon.corners, axes));
        EXPECT_FALSE(mirrored(axes));
        upright_ += upright(axes);
    }
    EXPECT_EQ(polygons.size(), 8u);
    EXPECT_GE(upright_, 4);  // body and canon; the wheels stand at any turn
}

// Each menu overlay from its own slot, upright.
TEST_F(SpriteFaces, EveryMenuShowsItsOwnOverlayUpright) {
    const struct {
        GameState state;
        int slot;
    } menus[] = {
        {STATE_INITIAL, MENU_INITIAL},
        {STATE_PLAYING_TO_INITIAL, MENU_PLAYING_TO_INITIAL},
        {STATE_PLAYING_TO_DIED, MENU_PLAYING_TO_DEATH},
        {STATE_DIED, MENU_DEATH},
    };
    ModelManager game;
    for (const auto& menu : menus) {
        game.state = menu.state;
        game.menuTransition = 0.5f;
        const auto polygons = glContext::captureTextured([&] { game.draw(); });
        int overlays = 0;
        for (const TexturedPolygon& polygon : polygons) {
            const std::set<int> slots = slotsOf(game, polygon.texture);
            if (!slots.count(menu.slot)) continue;
            ++overlays;
            Axes axes;
            ASSERT_TRUE(axesOf(polygon.corners, axes));
            EXPECT_TRUE(upright(axes) && !mirrored(axes)) << "menu slot " << menu.slot;
        }
        // The whole overlay quad, once for each part that shows (the scissor keeps each to its part).
        EXPECT_GE(overlays, 2) << "menu slot " << menu.slot;
        EXPECT_EQ(overlays % 2, 0) << "menu slot " << menu.slot;
    }
}
