// assetTable: every texture and sound file of the game, named once. The game
// loads them, the asset generator (assets/generator) draws and synthesizes
// them, the tests check them, and the build installs them from this list
// (assets/CMakeLists.txt reads the TEXTURE(...) and SOUND(...) lines below,
// one entry a line).
//
// Adding a texture: a TEXTURE line here, a painter in the generator's
// textureTable.cpp, its name in myReferences.cpp, and a slot in the game
// where it is used (for the game core's texture table, a row of
// textureSlots.h). Adding a sound:
// a SOUND line here, its recipe assets/sounds/NAME.recipe, and its event in
// soundBoard.h at the same place in the list.
#pragma once

#include <string>

// TEXTURE(NAME, width, height, alpha): textures/NAME.png, its size in texels,
// and whether it is written with an alpha channel (opaque layers are RGB).
#define ASSET_TEXTURES(TEXTURE)                       \
    TEXTURE(MENU_INITIAL, 1344, 756, true)            \
    TEXTURE(MENU_DEATH, 1344, 756, true)              \
    TEXTURE(MENU_PLAYING_TO_INITIAL, 1344, 756, true) \
    TEXTURE(MENU_PLAYING_TO_DEATH, 1344, 756, true)   \
    TEXTURE(BACKGROUND, 1024, 512, false)             \
    TEXTURE(NIGHTSKY, 1024, 256, true)                \
    TEXTURE(MOON, 256, 256, true)                     \
    TEXTURE(PARTICLES, 128, 128, true)                \
    TEXTURE(CLOUD_A, 512, 256, true)                  \
    TEXTURE(CLOUD_B, 512, 256, true)                  \
    TEXTURE(GROUND, 2048, 256, true)                  \
    TEXTURE(CAR, 512, 256, true)                      \
    TEXTURE(BASKET, 64, 64, true)                     \
    TEXTURE(GRASS_PARTICLE, 16, 16, true)             \
    TEXTURE(GROUND_PARTICLE, 16, 16, true)            \
    TEXTURE(PEW, 64, 64, true)                        \
    TEXTURE(SCORE_GLYPHS, 1024, 256, true)            \
    TEXTURE(PAUSED, 1024, 256, true)                  \
    TEXTURE(VOLUME_MARK, 256, 64, true)               \
    TEXTURE(BULLET_01, 64, 32, true)                  \
    TEXTURE(BULLET_02, 64, 32, true)                  \
    TEXTURE(BULLET_03, 64, 32, true)                  \
    TEXTURE(BULLET_04, 64, 32, true)                  \
    TEXTURE(BULLET_05, 64, 32, true)                  \
    TEXTURE(EXPLOSION_01, 256, 256, true)             \
    TEXTURE(EXPLOSION_02, 256, 256, true)             \
    TEXTURE(EXPLOSION_03, 256, 256, true)             \
    TEXTURE(EXPLOSION_04, 256, 256, true)             \
    TEXTURE(EXPLOSION_05, 256, 256, true)             \
    TEXTURE(EXPLOSION_06, 256, 256, true)             \
    TEXTURE(EXPLOSION_07, 256, 256, true)             \
    TEXTURE(EXPLOSION_08, 256, 256, true)             \
    TEXTURE(EXPLOSION_09, 256, 256, true)             \
    TEXTURE(FIRE_PARTICLE_01, 32, 32, true)           \
    TEXTURE(FIRE_PARTICLE_02, 32, 32, true)           \
    TEXTURE(FIRE_PARTICLE_03, 32, 32, true)           \
    TEXTURE(FIRE_PARTICLE_04, 32, 32, true)           \
    TEXTURE(FIRE_PARTICLE_05, 32, 32, true)           \
    TEXTURE(FIRE_PARTICLE_06, 32, 32, true)           \
    TEXTURE(FIRE_PARTICLE_07, 32, 32, true)           \
    TEXTURE(FIRE_PARTICLE_08, 32, 32, true)           \
    TEXTURE(FIRE_PARTICLE_09, 32, 32, true)           \
    TEXTURE(RABBIT_IDLE_01, 128, 128, true)           \
    TEXTURE(RABBIT_IDLE_02, 128, 128, true)           \
    TEXTURE(RABBIT_IDLE_03, 128, 128, true)           \
    TEXTURE(RABBIT_IDLE_04, 128, 128, true)           \
    TEXTURE(RABBIT_JUMP_01, 128, 128, true)           \
    TEXTURE(RABBIT_JUMP_02, 128, 128, true)           \
    TEXTURE(RABBIT_JUMP_03, 128, 128, true)           \
    TEXTURE(RABBIT_JUMP_04, 128, 128, true)           \
    TEXTURE(RABBIT_JUMP_05, 128, 128, true)

// SOUND(name): sounds/name.wav, synthesized from assets/sounds/name.recipe;
// in the order of the game's SoundEvent.
#define ASSET_SOUNDS(SOUND) \
    SOUND(car_fire)         \
    SOUND(balloon_fire)     \
    SOUND(bullets_cancel)   \
    SOUND(small_blast)      \
    SOUND(balloon_hit)      \
    SOUND(big_blast)        \
    SOUND(car_hit)          \
    SOUND(car_jump)         \
    SOUND(game_start)       \
    SOUND(car_dies)         \
    SOUND(back_to_menu)     \
    SOUND(ambience_menu)    \
    SOUND(ambience_play)

namespace AssetTable {
#define ASSET_TEXTURE_ID(name, width, height, alpha) name,
enum TextureId { ASSET_TEXTURES(ASSET_TEXTURE_ID) TEXTURE_COUNT };
#undef ASSET_TEXTURE_ID

struct Texture {
    const char* name;  // the file is name + ".png"
    int         width;
    int         height;
    bool        alpha;
};

#define ASSET_TEXTURE_ENTRY(name, width, height, alpha) {#name, width, height, alpha},
constexpr Texture TEXTURES[TEXTURE_COUNT] = {ASSET_TEXTURES(ASSET_TEXTURE_ENTRY)};
#undef ASSET_TEXTURE_ENTRY

#define ASSET_SOUND_NAME(name) #name,
constexpr const char* SOUNDS[] = {ASSET_SOUNDS(ASSET_SOUND_NAME)};  // the file is name + ".wav"
#undef ASSET_SOUND_NAME
constexpr int SOUND_COUNT = sizeof SOUNDS / sizeof SOUNDS[0];

inline std::string textureFile(TextureId id) { return std::string(TEXTURES[id].name) + ".png"; }
inline std::string soundFile(int sound) { return std::string(SOUNDS[sound]) + ".wav"; }
}  // namespace AssetTable
