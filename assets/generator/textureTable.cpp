// The texture table: every texture of the game's asset table (src/assetTable.h)
// with its size, and the painter that draws it.
#include "art.h"
#include "assetTable.h"

#include <cstdio>
#include <map>

namespace art {

namespace {
using Painter = std::function<void(Canvas&, const Fonts&)>;
using F = const Fonts&;

// A family of numbered frames, first to last in the asset table, each
// painted with its frame number from 1.
void addFrames(std::map<AssetTable::TextureId, Painter>& painters, AssetTable::TextureId first,
               AssetTable::TextureId last, void (*paint)(Canvas&, int)) {
    // Both ends are included, so the ids from first to last must be consecutive in the asset
    // table: an unrelated id between them would be given this painter too. The counter is an int
    // because ++ is not defined for a plain enum.
    for (int id = first; id <= last; ++id) {
        const int frame = id - first + 1;
        // The function pointer and frame number are captured by value, since the painter is called
        // long after this loop's variables are gone. The fonts are accepted only to fit Painter
        // and go unused.
        painters[static_cast<AssetTable::TextureId>(id)] = [paint, frame](Canvas& c, F) { paint(c, frame); };
    }
}

// Maps each texture id to its painter, wrapping the differing paint functions in one signature. An
// id left out here makes textureTable() fail.
std::map<AssetTable::TextureId, Painter> painters() {
    using namespace AssetTable;
    std::map<TextureId, Painter> p = {
        {MENU_INITIAL, [](Canvas& c, F f) { paintMenuInitial(c, f); }},
        {MENU_DEATH, [](Canvas& c, F f) { paintMenuDeath(c, f); }},
        {MENU_PLAYING_TO_INITIAL, [](Canvas& c, F f) { paintMenuToInitial(c, f); }},
        {MENU_PLAYING_TO_DEATH, [](Canvas& c, F f) { paintMenuToDeath(c, f); }},
        {BACKGROUND, [](Canvas& c, F) { paintSky(c); }},
        {NIGHTSKY, [](Canvas& c, F) { paintStars(c); }},
        {MOON, [](Canvas& c, F) { paintMoon(c); }},
        {PARTICLES, [](Canvas& c, F) { paintSkyParticles(c); }},
        {CLOUD_A, [](Canvas& c, F) { paintCloud(c, 0); }},
        {CLOUD_B, [](Canvas& c, F) { paintCloud(c, 1); }},
        {GROUND, [](Canvas& c, F) { paintGround(c); }},
        {CAR, [](Canvas& c, F) { paintCar(c); }},
        {BASKET, [](Canvas& c, F) { paintBasket(c); }},
        {GRASS_PARTICLE, [](Canvas& c, F) { paintGrassParticle(c); }},
        {GROUND_PARTICLE, [](Canvas& c, F) { paintGroundParticle(c); }},
        {PEW, [](Canvas& c, F f) { paintPew(c, f); }},
        {SCORE_GLYPHS, [](Canvas& c, F f) { paintScoreGlyphs(c, f); }},
        {PAUSED, [](Canvas& c, F f) { paintPaused(c, f); }},
        {VOLUME_MARK, [](Canvas& c, F) { paintVolumeMark(c); }},
    };
    // With consecutive ids, BULLET_01 is painted as frame 1 and BULLET_05 as frame 5.
    addFrames(p, BULLET_01, BULLET_05, paintBullet);
    addFrames(p, EXPLOSION_01, EXPLOSION_09, paintExplosion);
    addFrames(p, FIRE_PARTICLE_01, FIRE_PARTICLE_09, paintFireParticle);
    addFrames(p, RABBIT_IDLE_01, RABBIT_IDLE_04, paintRabbitIdle);
    addFrames(p, RABBIT_JUMP_01, RABBIT_JUMP_05, paintRabbitJump);
    return p;
}
}  // namespace

// Walks the ids from 0 upwards, so an entry's index in the result equals its texture id. The table
// is either complete or empty.
std::vector<TextureEntry> textureTable() {
    const std::map<AssetTable::TextureId, Painter> painterOf = painters();
    std::vector<TextureEntry> table;
    for (int id = 0; id < AssetTable::TEXTURE_COUNT; ++id) {
        const AssetTable::Texture& texture = AssetTable::TEXTURES[id];
        const auto painter = painterOf.find(static_cast<AssetTable::TextureId>(id));
        // One id without a painter discards the entries gathered so far, and only the first such
        // id is reported.
        if (painter == painterOf.end()) {
            std::fprintf(stderr, "artgen: no painter draws %s\n", texture.name);
            return {};
        }
        table.push_back({std::string(texture.name) + ".png", texture.width, texture.height, texture.alpha,
                         painter->second});
    }
    return table;
}

}  // namespace art
