/*
 * Gives each use of an asset its file name and joins names to folders. The textures take theirs
 * from AssetTable, so several uses can share one picture, while the model and kernel names are
 * written out here. The strings are built with the program's static objects, top to bottom, and
 * none reads another, so their order is free; a static object in another source file can't count
 * on them being ready. Refs keeps no state and builds a path anew at each call.
 */
#include "myReferences.h"

#include "assetTable.h"

namespace MyReferences {
// The extern declarations in the header give these const strings external linkage. A const added
// here without one would be private to this file, and its users elsewhere would not link.
const std::string model_enemy_air = "sphere.obj";
const std::string model_enemy_boss = "";
// Refs has a shortcut for models and for textures but none for kernels, so the folder of these two
// is the caller's choice.
const std::string kernel_mountain1 = "mountain1.kernel";
const std::string kernel_mountain2 = "mountain2.kernel";

// The calls from here down run during static initialisation, so textureFile must not depend on
// anything main prepares.
const std::string texture_menu_initial = AssetTable::textureFile(AssetTable::MENU_INITIAL);
const std::string texture_menu_death = AssetTable::textureFile(AssetTable::MENU_DEATH);
const std::string texture_sky = AssetTable::textureFile(AssetTable::BACKGROUND);
const std::string texture_sky_moon = AssetTable::textureFile(AssetTable::MOON);
const std::string texture_sky_stars = AssetTable::textureFile(AssetTable::NIGHTSKY);
const std::string texture_sky_particles = AssetTable::textureFile(AssetTable::PARTICLES);
const std::string texture_cloud1 = AssetTable::textureFile(AssetTable::CLOUD_A);
const std::string texture_cloud2 = AssetTable::textureFile(AssetTable::CLOUD_B);
const std::string texture_earth = AssetTable::textureFile(AssetTable::GROUND);
// The player's body, canon and both wheels name the same CAR entry, so replacing that one picture
// changes all four.
const std::string texture_player = AssetTable::textureFile(AssetTable::CAR);
const std::string texture_player_canon = AssetTable::textureFile(AssetTable::CAR);
const std::string texture_player_wheel1 = AssetTable::textureFile(AssetTable::CAR);
const std::string texture_player_wheel2 = AssetTable::textureFile(AssetTable::CAR);
const std::string texture_enemy_air = AssetTable::textureFile(AssetTable::BASKET);
const std::string texture_bullet1 = AssetTable::textureFile(AssetTable::BULLET_01);
const std::string texture_bullet2 = AssetTable::textureFile(AssetTable::BULLET_02);
const std::string texture_bullet3 = AssetTable::textureFile(AssetTable::BULLET_03);
const std::string texture_bullet4 = AssetTable::textureFile(AssetTable::BULLET_04);
const std::string texture_bullet5 = AssetTable::textureFile(AssetTable::BULLET_05);
// Uses and entries are paired by hand, 1 with _01 up to 9 with _09. The compiler catches an entry
// that doesn't exist, but not two that are swapped.
const std::string texture_explosion1 = AssetTable::textureFile(AssetTable::EXPLOSION_01);
const std::string texture_explosion2 = AssetTable::textureFile(AssetTable::EXPLOSION_02);
const std::string texture_explosion3 = AssetTable::textureFile(AssetTable::EXPLOSION_03);
const std::string texture_explosion4 = AssetTable::textureFile(AssetTable::EXPLOSION_04);
const std::string texture_explosion5 = AssetTable::textureFile(AssetTable::EXPLOSION_05);
const std::string texture_explosion6 = AssetTable::textureFile(AssetTable::EXPLOSION_06);
const std::string texture_explosion7 = AssetTable::textureFile(AssetTable::EXPLOSION_07);
const std::string texture_explosion8 = AssetTable::textureFile(AssetTable::EXPLOSION_08);
const std::string texture_explosion9 = AssetTable::textureFile(AssetTable::EXPLOSION_09);
const std::string texture_fire1 = AssetTable::textureFile(AssetTable::FIRE_PARTICLE_01);
const std::string texture_fire2 = AssetTable::textureFile(AssetTable::FIRE_PARTICLE_02);
const std::string texture_fire3 = AssetTable::textureFile(AssetTable::FIRE_PARTICLE_03);
const std::string texture_fire4 = AssetTable::textureFile(AssetTable::FIRE_PARTICLE_04);
const std::string texture_fire5 = AssetTable::textureFile(AssetTable::FIRE_PARTICLE_05);
const std::string texture_fire6 = AssetTable::textureFile(AssetTable::FIRE_PARTICLE_06);
const std::string texture_fire7 = AssetTable::textureFile(AssetTable::FIRE_PARTICLE_07);
const std::string texture_fire8 = AssetTable::textureFile(AssetTable::FIRE_PARTICLE_08);
const std::string texture_fire9 = AssetTable::textureFile(AssetTable::FIRE_PARTICLE_09);
const std::string texture_enemy_ground_idle1 = AssetTable::textureFile(AssetTable::RABBIT_IDLE_01);
const std::string texture_enemy_ground_idle2 = AssetTable::textureFile(AssetTable::RABBIT_IDLE_02);
const std::string texture_enemy_ground_idle3 = AssetTable::textureFile(AssetTable::RABBIT_IDLE_03);
const std::string texture_enemy_ground_idle4 = AssetTable::textureFile(AssetTable::RABBIT_IDLE_04);
// The action pictures are the RABBIT_JUMP entries, five against four idle ones, so the two sets
// can't share one frame count.
const std::string texture_enemy_ground_action1 = AssetTable::textureFile(AssetTable::RABBIT_JUMP_01);
const std::string texture_enemy_ground_action2 = AssetTable::textureFile(AssetTable::RABBIT_JUMP_02);
const std::string texture_enemy_ground_action3 = AssetTable::textureFile(AssetTable::RABBIT_JUMP_03);
const std::string texture_enemy_ground_action4 = AssetTable::textureFile(AssetTable::RABBIT_JUMP_04);
const std::string texture_enemy_ground_action5 = AssetTable::textureFile(AssetTable::RABBIT_JUMP_05);
const std::string texture_particle_grass = AssetTable::textureFile(AssetTable::GRASS_PARTICLE);
const std::string texture_particle_ground = AssetTable::textureFile(AssetTable::GROUND_PARTICLE);
const std::string texture_menu_playing_to_initial = AssetTable::textureFile(AssetTable::MENU_PLAYING_TO_INITIAL);
const std::string texture_menu_playing_to_death = AssetTable::textureFile(AssetTable::MENU_PLAYING_TO_DEATH);
const std::string texture_pew = AssetTable::textureFile(AssetTable::PEW);
// The glyphs, the paused panel and the volume mark are cut up by fixed layouts, so a new picture
// must keep the old one's exact size.
const std::string texture_score_glyphs = AssetTable::textureFile(AssetTable::SCORE_GLYPHS);
const std::string texture_paused = AssetTable::textureFile(AssetTable::PAUSED);
const std::string texture_volume_mark = AssetTable::textureFile(AssetTable::VOLUME_MARK);
}  // namespace MyReferences

// The slash is added whatever the parts hold: "models" and "sphere.obj" give "models/sphere.obj",
// while an empty folder gives a path starting with "/".
std::string Refs::toPath(std::string folder, std::string filename) { return folder + "/" + filename; }
// Expects a bare name, since a name that already has its folder would get it twice.
std::string Refs::model(std::string modelName) { return toPath(MODEL_FOLDER, modelName); }
std::string Refs::texture(std::string textureName) { return toPath(TEXTURE_FOLDER, textureName); }
