// Every slot of the game core's texture table holds the picture its name
// says: the game core built where the generator's textures are, each slot's
// texture against the file this test names for it, loaded afresh. The names
// are written out here rather than taken from the tables the game loads by
// (textureSlots.h, myReferences.cpp), so a slip there that puts one frame in
// another's slot shows.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "glContext.h"
#include "modelManager.h"
#include "textureFile.h"

namespace {
// One expectation: a slot of the core's table and the file, inside textures/, whose picture it
// must hold.
struct SlotFile {
    Enums::TextureIndex slot;
    const char* file;
};

// The order of the rows does not matter, since each is looked up by its slot. A file may recur, as
// CAR.png does for the car's four slots, but a slot may not stand in for another: the test counts
// the distinct ones.
const SlotFile SLOT_FILES[] = {
    {Enums::MENU_INITIAL, "MENU_INITIAL.png"},
    {Enums::MENU_DEATH, "MENU_DEATH.png"},
    {Enums::MENU_PLAYING_TO_INITIAL, "MENU_PLAYING_TO_INITIAL.png"},
    {Enums::MENU_PLAYING_TO_DEATH, "MENU_PLAYING_TO_DEATH.png"},
    {Enums::T_SKY, "BACKGROUND.png"},
    {Enums::T_SKY_MOON, "MOON.png"},
    {Enums::T_SKY_STARS, "NIGHTSKY.png"},
    {Enums::T_SKY_PARTICLES, "PARTICLES.png"},
    {Enums::T_CLOUD1, "CLOUD_A.png"},
    {Enums::T_CLOUD2, "CLOUD_B.png"},
    {Enums::T_EARTH, "GROUND.png"},
    {Enums::T_PLAYER, "CAR.png"},
    {Enums::T_PLAYER_CANON, "CAR.png"},
    {Enums::T_PLAYER_WHEEL1, "CAR.png"},
    {Enums::T_PLAYER_WHEEL2, "CAR.png"},
    {Enums::T_ENEMY_AIR, "BASKET.png"},
    {Enums::T_BULLET_1, "BULLET_01.png"},
    {Enums::T_BULLET_2, "BULLET_02.png"},
    {Enums::T_BULLET_3, "BULLET_03.png"},
    {Enums::T_BULLET_4, "BULLET_04.png"},
    {Enums::T_BULLET_5, "BULLET_05.png"},
    {Enums::T_EXPLOSION1, "EXPLOSION_01.png"},
    {Enums::T_EXPLOSION2, "EXPLOSION_02.png"},
    {Enums::T_EXPLOSION3, "EXPLOSION_03.png"},
    {Enums::T_EXPLOSION4, "EXPLOSION_04.png"},
    {Enums::T_EXPLOSION5, "EXPLOSION_05.png"},
    {Enums::T_EXPLOSION6, "EXPLOSION_06.png"},
    {Enums::T_EXPLOSION7, "EXPLOSION_07.png"},
    {Enums::T_EXPLOSION8, "EXPLOSION_08.png"},
    {Enums::T_EXPLOSION9, "EXPLOSION_09.png"},
    {Enums::T_FIRE1, "FIRE_PARTICLE_01.png"},
    {Enums::T_FIRE2, "FIRE_PARTICLE_02.png"},
    {Enums::T_FIRE3, "FIRE_PARTICLE_03.png"},
    {Enums::T_FIRE4, "FIRE_PARTICLE_04.png"},
    {Enums::T_FIRE5, "FIRE_PARTICLE_05.png"},
    {Enums::T_FIRE6, "FIRE_PARTICLE_06.png"},
    {Enums::T_FIRE7, "FIRE_PARTICLE_07.png"},
    {Enums::T_FIRE8, "FIRE_PARTICLE_08.png"},
    {Enums::T_FIRE9, "FIRE_PARTICLE_09.png"},
    {Enums::T_PARTICLE_GRASS, "GRASS_PARTICLE.png"},
    {Enums::T_PARTICLE_GROUND, "GROUND_PARTICLE.png"},
    {Enums::T_PEW, "PEW.png"},
    {Enums::T_ENEMY_GROUND_IDLE1, "RABBIT_IDLE_01.png"},
    {Enums::T_ENEMY_GROUND_IDLE2, "RABBIT_IDLE_02.png"},
    {Enums::T_ENEMY_GROUND_IDLE3, "RABBIT_IDLE_03.png"},
    {Enums::T_ENEMY_GROUND_IDLE4, "RABBIT_IDLE_04.png"},
    {Enums::T_ENEMY_GROUND_ACTION1, "RABBIT_JUMP_01.png"},
    {Enums::T_ENEMY_GROUND_ACTION2, "RABBIT_JUMP_02.png"},
    {Enums::T_ENEMY_GROUND_ACTION3, "RABBIT_JUMP_03.png"},
    {Enums::T_ENEMY_GROUND_ACTION4, "RABBIT_JUMP_04.png"},
    {Enums::T_ENEMY_GROUND_ACTION5, "RABBIT_JUMP_05.png"},
};

// The top level of a texture as read back from OpenGL, four bytes a texel with no gaps between
// rows.
struct Picture {
    GLint width = 0;
    GLint height = 0;
    std::vector<unsigned char> rgba;
};

// Asks for RGBA bytes whatever format the texture is stored in, so two pictures can be compared
// byte by byte. Needs a current context, and leaves no texture bound.
Picture read(GLuint texture) {
    Picture picture;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &picture.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &picture.height);
    // glGetTexImage is not told the size of the buffer, so it must be large enough beforehand: 2 x
    // 2 texels need 16 bytes.
    picture.rgba.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4);
    // Rows are written without padding, as the size above assumes. With an alignment of 8, a row 3
    // texels wide would take 16 bytes instead of 12 and run past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return picture;
}
}  // namespace

// Runs in the build tree, where the generator's textures/ are.
TEST(TextureSlotFiles, EverySlotHoldsThePictureItsNameSays) {
    glContext::ensure();
    std::set<int> named;
    for (const SlotFile& row : SLOT_FILES) named.insert(row.slot);
    // The set drops repeats, so a row that names a slot twice in place of another leaves the count
    // one short. The loop below visits only the listed slots and would pass over one left out.
    ASSERT_EQ(named.size(), static_cast<size_t>(Enums::TEXTURE_COUNT - 1)) << "every slot but the unnamed one, once";

    ModelManager game;
    for (const SlotFile& row : SLOT_FILES) {
        SCOPED_TRACE(std::string("slot ") + std::to_string(row.slot) + ", " + row.file);
        // A texture object of its own for each row, so pixels are compared and not texture names.
        const GLuint expected = TextureFile::load(std::string("textures/") + row.file);
        ASSERT_NE(expected, 0u) << "the file is missing";
        // Both names are checked before reading, because 0 stands for OpenGL's default texture:
        // with 0 on both sides the two readings would agree and prove nothing.
        ASSERT_NE(game.textures[row.slot], 0u) << "the slot is empty";
        const Picture want = read(expected);
        const Picture got = read(game.textures[row.slot]);
        // The pixels are in memory by now, so the fresh copy can go before the comparisons; the
        // core's own texture is left alone.
        glDeleteTextures(1, &expected);
        // The sizes are compared apart from the bytes, as a 2 x 8 and a 4 x 4 picture of one
        // colour hold the same 64 bytes.
        EXPECT_EQ(got.width, want.width);
        EXPECT_EQ(got.height, want.height);
        // Compared inside EXPECT_TRUE, so a mismatch prints the message and not the pixel bytes.
        EXPECT_TRUE(got.rgba == want.rgba) << "the slot holds another picture";
    }
}
