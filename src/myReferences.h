// MyReferences and Refs: the file name of every asset, and the paths they are
// read from, relative to the working directory. The texture and sound files
// themselves are listed in assetTable.h; these name the game's uses of them.
#pragma once

#include <string>

namespace MyReferences {
extern const std::string model_enemy_air;
extern const std::string model_enemy_boss;
extern const std::string kernel_mountain1;
extern const std::string kernel_mountain2;

extern const std::string texture_menu_initial;
extern const std::string texture_menu_death;
extern const std::string texture_sky;
extern const std::string texture_sky_moon;
extern const std::string texture_sky_stars;
extern const std::string texture_sky_particles;
extern const std::string texture_cloud1;
extern const std::string texture_cloud2;
extern const std::string texture_earth;
extern const std::string texture_player;
extern const std::string texture_player_canon;
extern const std::string texture_player_wheel1;
extern const std::string texture_player_wheel2;
extern const std::string texture_enemy_air;
extern const std::string texture_bullet1;
extern const std::string texture_bullet2;
extern const std::string texture_bullet3;
extern const std::string texture_bullet4;
extern const std::string texture_bullet5;
extern const std::string texture_explosion1;
extern const std::string texture_explosion2;
extern const std::string texture_explosion3;
extern const std::string texture_explosion4;
extern const std::string texture_explosion5;
extern const std::string texture_explosion6;
extern const std::string texture_explosion7;
extern const std::string texture_explosion8;
extern const std::string texture_explosion9;
extern const std::string texture_fire1;
extern const std::string texture_fire2;
extern const std::string texture_fire3;
extern const std::string texture_fire4;
extern const std::string texture_fire5;
extern const std::string texture_fire6;
extern const std::string texture_fire7;
extern const std::string texture_fire8;
extern const std::string texture_fire9;
extern const std::string texture_enemy_ground_idle1;
extern const std::string texture_enemy_ground_idle2;
extern const std::string texture_enemy_ground_idle3;
extern const std::string texture_enemy_ground_idle4;
extern const std::string texture_enemy_ground_action1;
extern const std::string texture_enemy_ground_action2;
extern const std::string texture_enemy_ground_action3;
extern const std::string texture_enemy_ground_action4;
extern const std::string texture_enemy_ground_action5;
extern const std::string texture_particle_grass;
extern const std::string texture_particle_ground;
extern const std::string texture_menu_playing_to_initial;
extern const std::string texture_menu_playing_to_death;
extern const std::string texture_pew;
extern const std::string texture_score_glyphs;  // digits and labels of the score, not in the game core's texture slots
extern const std::string texture_paused;        // the paused game's panel, not in the game core's texture slots
extern const std::string texture_volume_mark;   // the volume's level mark, not in the game core's texture slots
}  // namespace MyReferences

class Refs {
public:
    static constexpr const char* MODEL_FOLDER = "models";
    static constexpr const char* TEXTURE_FOLDER = "textures";
    static constexpr const char* SOUND_FOLDER = "sounds";  // the sound board reads every file of the asset table there

    static std::string toPath(std::string folder, std::string filename);  // folder + "/" + filename, as given
    static std::string model(std::string modelName);                      // models/<modelName>
    static std::string texture(std::string textureName);                  // textures/<textureName>
};
