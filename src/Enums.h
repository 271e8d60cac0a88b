// Enums: player actions, game states, texture-table slots and actor kinds.
#pragma once

namespace Enums {

enum PlayerAction {
    PLAYER_MOVE_LEFT = 0,
    PLAYER_MOVE_RIGHT = 1,
    PLAYER_CANON_UP = 2,
    PLAYER_CANON_DOWN = 3,
    PLAYER_SHOOT = 4,
    PLAYER_JUMP = 5
};

enum GameState {
    STATE_INITIAL = 0,
    STATE_INITIAL_TO_PLAYING = 1,
    STATE_PLAYING = 2,
    STATE_PLAYING_TO_INITIAL = 3,
    STATE_PLAYING_TO_DIED = 4,
    STATE_DIED = 5
};

// Slots of the texture table. Slot 6 has no name and no file; the late
// additions (45 and up) are numbered after all the families, though they
// belong to some. Which file each slot holds: textureSlots.h.
enum TextureIndex {
    MENU_INITIAL = 0,
    MENU_DEATH = 1,
    T_SKY = 2,
    T_SKY_MOON = 3,
    T_SKY_STARS = 4,
    T_SKY_PARTICLES = 5,
    T_CLOUD1 = 7,
    T_CLOUD2 = 8,
    T_EARTH = 9,
    T_PLAYER = 10,
    T_PLAYER_CANON = 11,
    T_PLAYER_WHEEL1 = 12,
    T_PLAYER_WHEEL2 = 13,
    T_ENEMY_AIR = 14,
    T_BULLET_1 = 15,
    T_BULLET_2 = 16,
    T_BULLET_3 = 17,
    T_EXPLOSION1 = 18,
    T_EXPLOSION2 = 19,
    T_EXPLOSION3 = 20,
    T_EXPLOSION4 = 21,
    T_EXPLOSION5 = 22,
    T_EXPLOSION6 = 23,
    T_EXPLOSION7 = 24,
    T_EXPLOSION8 = 25,
    T_EXPLOSION9 = 26,
    T_FIRE1 = 27,
    T_FIRE2 = 28,
    T_FIRE3 = 29,
    T_FIRE4 = 30,
    T_FIRE5 = 31,
    T_FIRE6 = 32,
    T_FIRE7 = 33,
    T_FIRE8 = 34,
    T_FIRE9 = 35,
    T_ENEMY_GROUND_IDLE1 = 36,
    T_ENEMY_GROUND_IDLE2 = 37,
    T_ENEMY_GROUND_IDLE3 = 38,
    T_ENEMY_GROUND_IDLE4 = 39,
    T_ENEMY_GROUND_ACTION1 = 40,
    T_ENEMY_GROUND_ACTION2 = 41,
    T_ENEMY_GROUND_ACTION3 = 42,
    T_ENEMY_GROUND_ACTION4 = 43,
    T_ENEMY_GROUND_ACTION5 = 44,
    T_BULLET_4 = 45,
    T_BULLET_5 = 46,
    T_PARTICLE_GRASS = 47,
    T_PARTICLE_GROUND = 48,
    MENU_PLAYING_TO_INITIAL = 49,
    MENU_PLAYING_TO_DEATH = 50,
    T_PEW = 51
};

const int TEXTURE_COUNT = 52;

enum ActorType { PLAYER = 0, ENEMY_GROUND = 1, ENEMY_AIR = 2, MOUNTAIN = 3, EARTH = 4, SKY = 5, CLOUD = 6 };

}  // namespace Enums
