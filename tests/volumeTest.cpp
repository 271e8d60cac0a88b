// The volume on the game core, scripted and seeded (tests/support/scriptedGame):
// the keys set the listener's gain in tenths, and each change shows its level
// near the score for a moment.
#include <gtest/gtest.h>

#include <AL/al.h>

#include <chrono>
#include <string>

#include "glContext.h"
#include "scriptedGame.h"
#include "screenFrames.h"

// The volume keys set the listener's gain in tenths, between silent and full;
// without an audio device they change nothing.
TEST(Volume, TheVolumeKeysSetTheGainInTenths) {
    glContext::ensure();
    ScriptedGame run(RANDOM_SEED);
    ModelManager& game = run.core();
    auto listenerGain = [] {
        ALfloat gain = -1.0f;
        alGetListenerf(AL_GAIN, &gain);
        return gain;
    };
    const struct {
        const char* keys;
        float gain;
        bool markShown;
    } steps[] = {
        {"30", 1.0f, false}, {"- - -", 0.7f, true}, {"m", 0.0f, true},  {"=", 0.0f, true},
        {"m", 0.8f, true},   {"+ + + + +", 1.0f, true}, {"- - - - - - - - - - - -", 0.0f, true},
        {"M", 0.0f, true},   {"=", 0.1f, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.keys);
        ASSERT_EQ(run.run(step.keys), "");
        EXPECT_NEAR(listenerGain(), step.gain, 1e-5f);
        EXPECT_NEAR(game.volume.gain(), step.gain, 1e-5f);
        EXPECT_EQ(game.volume.markShown(Volume::Clock::now()), step.markShown);
    }
    EXPECT_FALSE(game.volume.markShown(Volume::Clock::now() + std::chrono::seconds(2))) << "the mark stays";

    game.sound.close();  // no device
    const int level = game.volume.level;
    const bool muted = game.volume.muted;
    const Volume::Clock::time_point markUntil = game.volume.markUntil;
    ASSERT_EQ(run.run("- m ="), "");
    EXPECT_EQ(game.volume.level, level);
    EXPECT_EQ(game.volume.muted, muted);
    EXPECT_EQ(game.volume.markUntil, markUntil);
}

// A volume change shows its level for a moment near the score: the speaker
// and one lit bar a tenth; muted, the crossed speaker and no bar lit.
TEST(Volume, AVolumeChangeShowsItsLevelNearTheScore) {
    glContext::ensure();
    frameScript::Offscreen offscreen;
    ASSERT_TRUE(offscreen.complete());
    ScriptedGame run(RANDOM_SEED);
    ASSERT_EQ(run.run(PLAY + "30"), "");
    ModelManager& game = run.core();
    const Screenshot before = drawn(game, offscreen);
    ASSERT_EQ(run.run("- - -"), "");
    const Screenshot lower = drawn(game, offscreen);
    lower.save(std::string(FRAME_DIR) + "/volume-70.png");
    EXPECT_EQ(litVolumeBars(lower), 7);
    // The car shakes a little in every frame drawn; the sky above the score does not.
    const Area topRight = {640, 0, 1280, 300};
    EXPECT_EQ(lower.countChanged(before, topRight, 40), lower.countChanged(before, VOLUME_MARK, 40))
        << "the mark is drawn outside its place";
    EXPECT_GT(lower.countChanged(before, VOLUME_MARK, 40), 1000);
    ASSERT_EQ(run.run("m"), "");
    const Screenshot muted = drawn(game, offscreen);
    muted.save(std::string(FRAME_DIR) + "/volume-muted.png");
    EXPECT_EQ(litVolumeBars(muted), 0);
    ASSERT_EQ(run.run("m"), "");
    game.volume.markUntil = Volume::Clock::now();  // the moment passes
    const Screenshot gone = drawn(game, offscreen);
    EXPECT_EQ(gone.countChanged(before, VOLUME_MARK, 40), 0) << "the mark stays";
}
