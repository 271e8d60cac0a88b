#include "myReferences.h"

namespace MyReferences {
const std::string model_enemy_air = "sphere.obj";
const std::string model_enemy_boss = "";
const std::string kernel_mountain1 = "mountain1.kernel";
const std::string kernel_mountain2 = "mountain2.kernel";

const std::string texture_menu_initial = "MENU_INITIAL.png";
const std::string texture_menu_death = "MENU_DEATH.png";
const std::string texture_sky = "BACKGROUND.png";
const std::string texture_sky_moon = "MOON.png";
const std::string texture_sky_stars = "NIGHTSKY.png";
const std::string texture_sky_particles = "PARTICLES.png";
const std::string texture_cloud1 = "CLOUD_A.png";
const std::string texture_cloud2 = "CLOUD_B.png";
const std::string texture_earth = "GROUND.png";
const std::string texture_player = "CAR.png";
const std::string texture_player_canon = "CAR.png";
const std::string texture_player_wheel1 = "CAR.png";
const std::string texture_player_wheel2 = "CAR.png";
const std::string texture_enemy_air = "BASKET.png";
const std::string texture_bullet1 = "BULLET_01.png";
const std::string texture_bullet2 = "BULLET_02.png";
const std::string texture_bullet3 = "BULLET_03.png";
const std::string texture_bullet4 = "BULLET_04.png";
const std::string texture_bullet5 = "BULLET_05.png";
const std::string texture_explosion1 = "EXPLOSION_01.png";
const std::string texture_explosion2 = "EXPLOSION_02.png";
const std::string texture_explosion3 = "EXPLOSION_03.png";
const std::string texture_explosion4 = "EXPLOSION_04.png";
const std::string texture_explosion5 = "EXPLOSION_05.png";
const std::string texture_explosion6 = "EXPLOSION_06.png";
const std::string texture_explosion7 = "EXPLOSION_07.png";
const std::string texture_explosion8 = "EXPLOSION_08.png";
const std::string texture_explosion9 = "EXPLOSION_09.png";
const std::string texture_fire1 = "FIRE_PARTICLE_01.png";
const std::string texture_fire2 = "FIRE_PARTICLE_02.png";
const std::string texture_fire3 = "FIRE_PARTICLE_03.png";
const std::string texture_fire4 = "FIRE_PARTICLE_04.png";
const std::string texture_fire5 = "FIRE_PARTICLE_05.png";
const std::string texture_fire6 = "FIRE_PARTICLE_06.png";
const std::string texture_fire7 = "FIRE_PARTICLE_07.png";
const std::string texture_fire8 = "FIRE_PARTICLE_08.png";
const std::string texture_fire9 = "FIRE_PARTICLE_09.png";
const std::string texture_enemy_ground_idle1 = "RABBIT_IDLE_01.png";
const std::string texture_enemy_ground_idle2 = "RABBIT_IDLE_02.png";
const std::string texture_enemy_ground_idle3 = "RABBIT_IDLE_03.png";
const std::string texture_enemy_ground_idle4 = "RABBIT_IDLE_04.png";
const std::string texture_enemy_ground_action1 = "RABBIT_JUMP_01.png";
const std::string texture_enemy_ground_action2 = "RABBIT_JUMP_02.png";
const std::string texture_enemy_ground_action3 = "RABBIT_JUMP_03.png";
const std::string texture_enemy_ground_action4 = "RABBIT_JUMP_04.png";
const std::string texture_enemy_ground_action5 = "RABBIT_JUMP_05.png";
const std::string texture_particle_grass = "GRASS_PARTICLE.png";
const std::string texture_particle_ground = "GROUND_PARTICLE.png";
const std::string texture_menu_playing_to_initial = "MENU_PLAYING_TO_INITIAL.png";
const std::string texture_menu_playing_to_death = "MENU_PLAYING_TO_DEATH.png";
const std::string texture_pew = "PEW.png";
const std::string texture_score_glyphs = "SCORE_GLYPHS.png";
const std::string texture_paused = "PAUSED.png";
const std::string texture_volume_mark = "VOLUME_MARK.png";
}  // namespace MyReferences

std::string Refs::toPath(std::string folder, std::string filename) { return folder + "/" + filename; }
std::string Refs::model(std::string modelName) { return toPath("models", modelName); }
std::string Refs::texture(std::string textureName) { return toPath("textures", textureName); }
