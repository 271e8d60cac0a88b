// TextureSlots: which file goes into which slot of the game core's texture
// table (ModelManager::textures, indexed by Enums::TextureIndex), written
// once: ModelManager::loadTextures loads the rows in their order, and the
// tests read them. Each row names the slot's MyReferences file.
#pragma once

#include <string>

#include "Enums.h"
#include "myReferences.h"

namespace TextureSlots {

struct Slot {
    Enums::TextureIndex index;
    const std::string*  file;  // a MyReferences texture name
};

// The slot between T_SKY_PARTICLES and T_CLOUD1: no name, no file, always 0.
constexpr int UNNAMED = 6;

// In the load order, which is the families' order, not the slots': the late
// bullet frames (45, 46) load after the first three, the dust (47, 48) after
// the explosions, and the two transition menus and the muzzle flash last.
constexpr Slot LOAD_ORDER[] = {
    {Enums::MENU_INITIAL, &MyReferences::texture_menu_initial},
    {Enums::MENU_DEATH, &MyReferences::texture_menu_death},
    {Enums::T_SKY, &MyReferences::texture_sky},
    {Enums::T_SKY_MOON, &MyReferences::texture_sky_moon},
    {Enums::T_SKY_STARS, &MyReferences::texture_sky_stars},
    {Enums::T_SKY_PARTICLES, &MyReferences::texture_sky_particles},
    {Enums::T_CLOUD1, &MyReferences::texture_cloud1},
    {Enums::T_CLOUD2, &MyReferences::texture_cloud2},
    {Enums::T_EARTH, &MyReferences::texture_earth},
    {Enums::T_PLAYER, &MyReferences::texture_player},
    {Enums::T_PLAYER_CANON, &MyReferences::texture_player_canon},
    {Enums::T_PLAYER_WHEEL1, &MyReferences::texture_player_wheel1},
    {Enums::T_PLAYER_WHEEL2, &MyReferences::texture_player_wheel2},
    {Enums::T_ENEMY_AIR, &MyReferences::texture_enemy_air},
    {Enums::T_BULLET_1, &MyReferences::texture_bullet1},
    {Enums::T_BULLET_2, &MyReferences::texture_bullet2},
    {Enums::T_BULLET_3, &MyReferences::texture_bullet3},
    {Enums::T_BULLET_4, &MyReferences::texture_bullet4},
    {Enums::T_BULLET_5, &MyReferences::texture_bullet5},
    {Enums::T_EXPLOSION1, &MyReferences::texture_explosion1},
    {Enums::T_EXPLOSION2, &MyReferences::texture_explosion2},
    {Enums::T_EXPLOSION3, &MyReferences::texture_explosion3},
    {Enums::T_EXPLOSION4, &MyReferences::texture_explosion4},
    {Enums::T_EXPLOSION5, &MyReferences::texture_explosion5},
    {Enums::T_EXPLOSION6, &MyReferences::texture_explosion6},
    {Enums::T_EXPLOSION7, &MyReferences::texture_explosion7},
    {Enums::T_EXPLOSION8, &MyReferences::texture_explosion8},
    {Enums::T_EXPLOSION9, &MyReferences::texture_explosion9},
    {Enums::T_PARTICLE_GRASS, &MyReferences::texture_particle_grass},
    {Enums::T_PARTICLE_GROUND, &MyReferences::texture_particle_ground},
    {Enums::T_FIRE1, &MyReferences::texture_fire1},
    {Enums::T_FIRE2, &MyReferences::texture_fire2},
    {Enums::T_FIRE3, &MyReferences::texture_fire3},
    {Enums::T_FIRE4, &MyReferences::texture_fire4},
    {Enums::T_FIRE5, &MyReferences::texture_fire5},
    {Enums::T_FIRE6, &MyReferences::texture_fire6},
    {Enums::T_FIRE7, &MyReferences::texture_fire7},
    {Enums::T_FIRE8, &MyReferences::texture_fire8},
    {Enums::T_FIRE9, &MyReferences::texture_fire9},
    {Enums::T_ENEMY_GROUND_IDLE1, &MyReferences::texture_enemy_ground_idle1},
    {Enums::T_ENEMY_GROUND_IDLE2, &MyReferences::texture_enemy_ground_idle2},
    {Enums::T_ENEMY_GROUND_IDLE3, &MyReferences::texture_enemy_ground_idle3},
    {Enums::T_ENEMY_GROUND_IDLE4, &MyReferences::texture_enemy_ground_idle4},
    {Enums::T_ENEMY_GROUND_ACTION1, &MyReferences::texture_enemy_ground_action1},
    {Enums::T_ENEMY_GROUND_ACTION2, &MyReferences::texture_enemy_ground_action2},
    {Enums::T_ENEMY_GROUND_ACTION3, &MyReferences::texture_enemy_ground_action3},
    {Enums::T_ENEMY_GROUND_ACTION4, &MyReferences::texture_enemy_ground_action4},
    {Enums::T_ENEMY_GROUND_ACTION5, &MyReferences::texture_enemy_ground_action5},
    {Enums::MENU_PLAYING_TO_INITIAL, &MyReferences::texture_menu_playing_to_initial},
    {Enums::MENU_PLAYING_TO_DEATH, &MyReferences::texture_menu_playing_to_death},
    {Enums::T_PEW, &MyReferences::texture_pew},
};
constexpr int COUNT = sizeof LOAD_ORDER / sizeof LOAD_ORDER[0];

// Every slot of the table but the unnamed one, each once.
constexpr bool coversEveryNamedSlotOnce() {
    bool seen[Enums::TEXTURE_COUNT] = {};
    for (const Slot& slot : LOAD_ORDER) {
        const int index = slot.index;
        if (index < 0 || index >= Enums::TEXTURE_COUNT || index == UNNAMED || seen[index]) return false;
        seen[index] = true;
    }
    return COUNT == Enums::TEXTURE_COUNT - 1;
}

static_assert(Enums::T_SKY_PARTICLES + 1 == UNNAMED && UNNAMED + 1 == Enums::T_CLOUD1,
              "the unnamed slot lies between the sky's particles and the first cloud");
static_assert(Enums::T_PEW == Enums::TEXTURE_COUNT - 1, "the muzzle flash is the table's last slot");
static_assert(coversEveryNamedSlotOnce(), "the load order and Enums::TextureIndex disagree");

}  // namespace TextureSlots
