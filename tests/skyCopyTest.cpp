// The sky's copy on the game core (tests/support/scriptedGame): a resting
// camera's sky comes back from the copy of the frame before, in the window
// and full screen, and a shaken one's only while the copy holds what shows.
#include <gtest/gtest.h>

#include <vector>

#include "glContext.h"
#include "scriptedGame.h"
#include "screenFrames.h"
#include "textureSize.h"

namespace {
// Paints a texture all red, at the size it has.
void paintRed(GLuint texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    const TextureSize size = boundTextureSize();
    std::vector<unsigned char> red(static_cast<size_t>(size.width) * size.height * 4, 0);
    for (size_t at = 0; at < red.size(); at += 4) red[at] = red[at + 3] = 255;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, red.data());
    glBindTexture(GL_TEXTURE_2D, 0);
}
}  // namespace

// While the camera rests, the sky and its stars come back from the copy taken
// the frame before, the same to the pixel, in the window and full screen. A
// gently shaken camera gets the copy resampled, close to drawing afresh; a
// strong shake shows sky the copy does not hold and draws it afresh; the copy
// serves again once the camera rests.
TEST(SkyCopy, TheSkyComesBackFromItsCopyWhileTheCopyHoldsWhatShows) {
    glContext::ensure();
    const Vec3Df gentle(0.01f, 0.005f, 0.0f), strong(0.5f, 0.3f, 0.0f), resting(0.0f, 0.0f, 0.0f);
    for (const Screen& screen : SCREENS) {
        SCOPED_TRACE(screen.name);
        const ScreenFrames frames(screen);
        ASSERT_TRUE(frames.offscreen.complete());
        const Area whole = {0, 0, screen.width, screen.height};
        ScriptedGame run(RANDOM_SEED);
        ModelManager& game = run.core();
        const auto drawnWith = [&](const Vec3Df& shake) {
            game.camShaker.currentShake = shake;
            const Screenshot frame = frames.draw(game);
            game.camShaker.currentShake = resting;
            return frame;
        };
        const Screenshot gentleAfresh = drawnWith(gentle);  // no copy taken yet
        const Screenshot afresh = drawnWith(resting);
        const Screenshot copied = drawnWith(resting);
        ASSERT_EQ(copied.countChanged(afresh, whole, 0), 0);
        const Screenshot gentleCopied = drawnWith(gentle);
        // Resampling softens the stars' rims by a few levels; a copy put back a
        // pixel off would differ by far more, and in far more pixels.
        EXPECT_EQ(gentleCopied.countChanged(gentleAfresh, whole, 96), 0) << "the resampled copy strays";
        EXPECT_LT(gentleCopied.countChanged(gentleAfresh, whole, 4), screen.width * screen.height / 250);

        paintRed(game.textures[Enums::T_SKY]);
        const auto red = [](const Pixel& p) { return p.r > 200 && p.g < 40 && p.b < 40; };
        const Area upperHalf = onScreen({0, 0, frameScript::WIDTH, frameScript::HEIGHT / 2}, screen);
        EXPECT_EQ(drawnWith(resting).countChanged(copied, whole, 0), 0) << "not put back from the copy";
        EXPECT_EQ(drawnWith(gentle).countChanged(gentleCopied, whole, 0), 0) << "a gently shaken sky was drawn afresh";
        EXPECT_GT(drawnWith(strong).count(upperHalf, red), 10000) << "a strong shake's sky came from the copy";
        EXPECT_EQ(drawnWith(resting).countChanged(copied, whole, 0), 0)
            << "the copy did not serve again once the shake was over";
    }
}
