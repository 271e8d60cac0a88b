/*
 * Checks the file names and paths the game loads its pictures and models from: one part joins
 * folder and name through Refs, the other pins the spelling of constants in MyReferences.
 */
#include <gtest/gtest.h>

#include "myReferences.h"

TEST(References, PathsJoinFolderAndName) {
    EXPECT_EQ(Refs::texture(MyReferences::texture_sky), "textures/BACKGROUND.png");
    EXPECT_EQ(Refs::model(MyReferences::model_enemy_air), "models/sphere.obj");
    EXPECT_EQ(Refs::model(MyReferences::kernel_mountain1), "models/mountain1.kernel");
    EXPECT_EQ(Refs::model(MyReferences::model_enemy_boss), "models/");
    // The slash goes in even when one side is empty, and dots and spaces pass through unchanged.
    EXPECT_EQ(Refs::toPath("", "a.png"), "/a.png");
    EXPECT_EQ(Refs::toPath("dir", ""), "dir/");
    EXPECT_EQ(Refs::toPath("../x", "y z.png"), "../x/y z.png");
}

TEST(References, NumberedFamiliesUseTwoDigitFileNames) {
    EXPECT_EQ(MyReferences::texture_explosion3, "EXPLOSION_03.png");
    EXPECT_EQ(MyReferences::texture_fire9, "FIRE_PARTICLE_09.png");
    EXPECT_EQ(MyReferences::texture_enemy_ground_idle4, "RABBIT_IDLE_04.png");
    EXPECT_EQ(MyReferences::texture_enemy_ground_action1, "RABBIT_JUMP_01.png");
    EXPECT_EQ(MyReferences::texture_bullet5, "BULLET_05.png");
    // The 2 in this constant does not reach its file name.
    EXPECT_EQ(MyReferences::texture_player_wheel2, "CAR.png");
    EXPECT_EQ(MyReferences::texture_menu_playing_to_death, "MENU_PLAYING_TO_DEATH.png");
    EXPECT_EQ(MyReferences::texture_pew, "PEW.png");
}
