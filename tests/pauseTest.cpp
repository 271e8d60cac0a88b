// The pause on the game core, scripted and seeded (tests/support/scriptedGame):
// a paused game holds still and resumes where it stopped, and shows its last
// frame dimmed under the PAUSED panel, in the window and full screen.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "glContext.h"
#include "scriptedGame.h"
#include "screenFrames.h"

namespace {
const std::string SHOTS_IN_FLIGHT = "rabbit-ahead space 12 d 20";
}  // namespace

// Steps while paused change nothing, keys of play included, and take no
// random draw; resumed, the game plays on exactly as one never paused. The
// pause begins once the frame p came in has been stepped and drawn.
TEST(Pause, APausedGameHoldsStillAndResumesWhereItStopped) {
    glContext::ensure();
    const std::string opening = "space until-play d space 20 w k space 40 space 200 l space 100 ";
    const std::string after = " d space 200 a space 300";
    ScriptedGame straight(RANDOM_SEED);
    ASSERT_EQ(straight.run(opening + "1" + after), "");
    const int straightNextDraw = rand();

    ScriptedGame paused(RANDOM_SEED);  // one at a time: rand() is the whole process's
    ASSERT_EQ(paused.run(opening + "p"), "");
    ModelManager& game = paused.core();
    EXPECT_FALSE(game.pause.paused) << "paused before its frame was drawn";
    ASSERT_EQ(paused.run("1"), "");
    ASSERT_TRUE(game.pause.paused) << "state " << game.getState() << " health " << game.player->health;
    EXPECT_TRUE(game.sound.effectsPaused());
    const std::vector<float> atPause = fingerprint(game);
    const double shakeAtPause = game.camShaker.strength;
    ASSERT_EQ(paused.run("120 space w a d k l 120"), "");
    EXPECT_EQ(fingerprint(game), atPause);
    EXPECT_EQ(game.camShaker.strength, shakeAtPause);
    const auto resumedAt = ModelManager::Clock::now();
    game.lastTime = resumedAt - std::chrono::seconds(30);  // as after half a minute paused
    ASSERT_EQ(paused.run("p"), "");
    EXPECT_FALSE(game.pause.paused);
    EXPECT_FALSE(game.sound.effectsPaused());
    EXPECT_GE(game.lastTime, resumedAt) << "the next step would carry the time paused";
    ASSERT_EQ(paused.run(after), "");
    EXPECT_EQ(fingerprint(game), fingerprint(straight.core()));
    EXPECT_EQ(paused.heard, straight.heard);
    EXPECT_EQ(rand(), straightNextDraw) << "random draws were taken while paused";
}

namespace {
// The paused picture, pixel by pixel: the kept frame dimmed (the mark's place
// from the frame without it), the panel bright, the bars black, and nothing
// of what the back buffer held after the swaps (loud green).
void expectPausedPicture(const Screenshot& paused, const Screenshot& kept, const Screenshot& withoutMark,
                         const Screen& screen) {
    const Area picture = onScreen({0, 0, frameScript::WIDTH, frameScript::HEIGHT}, screen);
    const Area panel = onScreen(PANEL, screen);
    const Area mark = onScreen(VOLUME_MARK, screen);
    int checked = 0;
    for (int y = 0; y < screen.height; y += 7) {
        for (int x = 0; x < screen.width; x += 7) {
            if (inside(panel, x, y)) continue;
            const Pixel was = (inside(mark, x, y) ? withoutMark : kept).at(x, y);
            const double brightness = inside(picture, x, y) ? Pause::DIM : 0.0;  // the bars black
            const Pixel now = paused.at(x, y);
            ASSERT_NEAR(now.r, was.r * brightness, 2) << x << "," << y;
            ASSERT_NEAR(now.g, was.g * brightness, 2) << x << "," << y;
            ASSERT_NEAR(now.b, was.b * brightness, 2) << x << "," << y;
            ++checked;
        }
    }
    EXPECT_GT(checked, 10000);
    const auto bright = [](const Pixel& p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    EXPECT_GT(paused.count(panel, bright), 3000) << "no PAUSED panel";
    const auto green = [](const Pixel& p) { return p.g > 200 && p.r < 50; };
    EXPECT_EQ(paused.count({0, 0, screen.width, screen.height}, green), 0) << "the back buffer's leftovers show";
}
}  // namespace

// A paused game shows the frame it paused on, dimmed, the PAUSED panel in the
// middle: the frame drawn when the pause began, kept before its swap (after
// every swap the back buffer is left loud green), never drawn again. A volume
// mark that was in it (muted, here) is taken out once the sound is back.
// Full screen, all of it is scaled with the picture, and the bars stay black.
TEST(Pause, APausedGameShowsItsLastFrameDimmedUnderThePanel) {
    glContext::ensure();
    for (const Screen& screen : SCREENS) {
        SCOPED_TRACE(screen.name);
        const ScreenFrames frames(screen);
        ASSERT_TRUE(frames.offscreen.complete());
        ScriptedGame run(RANDOM_SEED);
        ASSERT_EQ(run.run(PLAY + SHOTS_IN_FLIGHT), "");
        ModelManager& game = run.core();
        run.drawFramesInto(frames.offscreen, screen.picture);
        run.pictures.clear();
        ASSERT_EQ(run.run("m p 1"), "");
        ASSERT_TRUE(game.pause.paused);
        EXPECT_EQ(run.pictures, "world paused");
        const Screenshot kept = run.lastWorld;
        ASSERT_EQ(run.run("m"), "");
        game.volume.markUntil = Volume::Clock::now();  // the moment of the unmute's mark passes
        const Screenshot withoutMark = frames.draw(game);  // the world as it stands, with no mark
        const Area mark = onScreen(VOLUME_MARK, screen);
        ASSERT_GT(kept.countChanged(withoutMark, mark, 40), 500) << "no mark for the mute";
        ASSERT_EQ(run.run("display"), "");
        const Screenshot& paused = run.lastSwapped;
        paused.save(std::string(FRAME_DIR) + "/paused-" + std::to_string(screen.width) + "x" +
                    std::to_string(screen.height) + ".png");
        expectPausedPicture(paused, kept, withoutMark, screen);
    }
}

// A pause that begins while the window is hidden keeps the frame it began in
// all the same: drawn straight into the kept picture, as a frame in view
// would be drawn and kept, so the game takes the same random draws as one
// paused in view, and shown again the window gets the world as it stood.
TEST(Pause, APauseBegunHiddenKeepsTheFrameItBeganIn) {
    glContext::ensure();
    const Screen& window = SCREENS[0];
    const ScreenFrames frames(window);
    ASSERT_TRUE(frames.offscreen.complete());
    const std::string opening = PLAY + SHOTS_IN_FLIGHT;
    const std::string after = " d space 100";
    ScriptedGame inView(RANDOM_SEED);
    ASSERT_EQ(inView.run(opening), "");
    inView.drawFramesInto(frames.offscreen, window.picture);
    ASSERT_EQ(inView.run("p 1"), "");
    const Screenshot keptInView = inView.lastWorld;
    ASSERT_EQ(inView.run("p" + after), "");
    const std::vector<float> resumedInView = fingerprint(inView.core());
    const int inViewNextDraw = rand();

    ScriptedGame run(RANDOM_SEED);
    ASSERT_EQ(run.run(opening), "");
    ModelManager& game = run.core();
    run.drawFramesInto(frames.offscreen, window.picture);
    run.pictures.clear();
    ASSERT_EQ(run.run("hide 1 30"), "");
    EXPECT_TRUE(game.pause.paused);
    EXPECT_EQ(run.pictures, "world") << "only the kept frame is drawn";
    EXPECT_EQ(run.lastWorld.countChanged(keptInView, {0, 0, window.width, window.height}, 0), 0);
    ASSERT_EQ(run.run("show"), "");
    EXPECT_EQ(run.pictures, "world paused");
    expectPausedPicture(run.lastSwapped, keptInView, keptInView, window);

    ASSERT_EQ(run.run("p" + after), "");
    EXPECT_EQ(fingerprint(game), resumedInView);
    EXPECT_EQ(rand(), inViewNextDraw) << "a different number of random draws";
}

// A browser may take the GL context away and give it back: the game makes
// its objects again, and its paused picture again from the world, which held
// still meanwhile. The picture is the one before but for the car's idle
// jitter, drawn anew; the textures the world's sprites hold show as before.
TEST(Pause, APausedPictureComesBackWithTheGlContext) {
    glContext::ensure();
    const Screen& window = SCREENS[0];
    const ScreenFrames frames(window);
    ASSERT_TRUE(frames.offscreen.complete());
    ScriptedGame run(RANDOM_SEED);
    ASSERT_EQ(run.run(PLAY + SHOTS_IN_FLIGHT), "");
    ModelManager& game = run.core();
    run.drawFramesInto(frames.offscreen, window.picture);
    ASSERT_EQ(run.run("p 1 display"), "");
    const Screenshot before = run.lastSwapped;
    const std::vector<float> atPause = fingerprint(game);
    run.pictures.clear();
    ASSERT_EQ(run.run("context-lost 30 context-back"), "");
    EXPECT_EQ(run.pictures, "world paused");
    EXPECT_EQ(fingerprint(game), atPause);
    const Screenshot& after = run.lastSwapped;
    after.save(std::string(FRAME_DIR) + "/paused-context-back.png");
    const Area whole = {0, 0, window.width, window.height};
    EXPECT_LT(after.countChanged(before, whole, 24), window.width * window.height / 500) << "another picture";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A volume key while paused puts the level mark on the paused picture, at
// full brightness over the dimmed frame; once its moment is up the next look
// of the paused game draws the picture again without it, as it was before the
// key. Muted, the mark stays. Unmuted after a silence longer than a change's
// moment, it shows the level the sound comes back at. Read from the pixels
// swapped where the mark lies.
TEST(Pause, AVolumeKeyWhilePausedShowsItsMarkOnThePausedPictureForItsMoment) {
    glContext::ensure();
    frameScript::Offscreen offscreen;
    ASSERT_TRUE(offscreen.complete());
    ScriptedGame run(RANDOM_SEED);
    ModelManager& game = run.core();
    ASSERT_EQ(run.run(PLAY + SHOTS_IN_FLIGHT + " - -"), "");
    game.volume.markUntil = Volume::Clock::now();  // the moment of the last change passes
    run.drawFramesInto(offscreen, {0, 0, frameScript::WIDTH, frameScript::HEIGHT});
    ASSERT_EQ(run.run("p 1"), "");
    ASSERT_TRUE(game.pause.paused);
    ASSERT_FALSE(game.pause.keptWithMark);
    const Screenshot plain = run.lastSwapped;  // the paused picture with no mark
    const int aLook = FrameLoop::PAUSED_LOOK_MS * 60 / 1000 + 1;  // steps: the paused game's next look
    const struct {
        const char* keys;
        int litBars;     // the level the mark shows
        bool staysMuted; // the mark stays once the moment is up
    } steps[] = {
        {"-", 7, false}, {"=", 8, false}, {"= =", 10, false}, {"- -", 8, false}, {"m", 0, true}, {"m", 8, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.keys);
        ASSERT_EQ(run.run(step.keys), "");
        const Screenshot marked = run.lastSwapped;
        EXPECT_GT(marked.countChanged(plain, VOLUME_MARK, 40), 1000) << "no mark on the paused picture";
        EXPECT_EQ(marked.countChanged(plain, {0, 0, frameScript::WIDTH, frameScript::HEIGHT}, 40),
                  marked.countChanged(plain, VOLUME_MARK, 40))
            << "the paused picture changed outside the mark";
        EXPECT_EQ(litVolumeBars(marked), step.litBars);
        if (std::string(step.keys) == "-") marked.save(std::string(FRAME_DIR) + "/paused-volume-70.png");
        // The moment is up, and longer than a change's moment since the key.
        game.volume.markUntil = Volume::Clock::now() - std::chrono::seconds(1);
        ASSERT_EQ(run.run(std::to_string(aLook)), "");
        const Screenshot later = run.lastSwapped;
        if (step.staysMuted) {
            EXPECT_EQ(later.countChanged(marked, VOLUME_MARK, 0), 0) << "the muted mark went";
        } else {
            EXPECT_EQ(later.countChanged(plain, {0, 0, frameScript::WIDTH, frameScript::HEIGHT}, 0), 0)
                << "the mark stays on the paused picture";
        }
    }
}

namespace {
// Full screen on screens not of the picture's shape: bars above and below.
const Screen BARRED_SCREENS[] = {
    {"16:10 screen", 1920, 1200, {0, 60, 1920, 1080}},
    {"4:3 screen", 1024, 768, {0, 96, 1024, 576}},
};
}  // namespace

// A pause begun while hidden in full screen, on a screen whose shape is not
// the picture's: the hidden frame is drawn into the kept picture at the
// picture's size, and shown again the paused picture lies between the bars
// exactly where the running picture lay (compared with the frame a pause in
// view keeps at that size), the bars black. Resumed, the game's frames lie
// where they did: pixel for pixel those of a game paused in view and resumed.
TEST(Pause, APauseBegunHiddenInFullScreenSitsBetweenTheBarsAsTheRunningPictureDid) {
    glContext::ensure();
    for (const Screen& screen : BARRED_SCREENS) {
        SCOPED_TRACE(screen.name);
        const FullScreen::Picture placed = FullScreen::pictureIn(screen.width, screen.height);
        ASSERT_EQ(frameScript::pictureAt(screen.picture).y, placed.y);
        ASSERT_EQ(screen.picture.height, placed.height);
        const ScreenFrames frames(screen);
        ASSERT_TRUE(frames.offscreen.complete());
        const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        const Area whole = {0, 0, screen.width, screen.height};

        ScriptedGame inView(RANDOM_SEED);
        ASSERT_EQ(inView.run(PLAY + SHOTS_IN_FLIGHT), "");
        inView.drawFramesInto(frames.offscreen, screen.picture);
        ASSERT_EQ(inView.run("covers f11 reshape=" + size + " 3 p 1"), "");
        ASSERT_TRUE(inView.core().pause.paused);
        const Screenshot keptInView = inView.lastWorld;
        ASSERT_EQ(inView.run("p 1"), "");
        const Screenshot resumedInView = inView.lastSwapped;
        const std::vector<float> resumedState = fingerprint(inView.core());

        ScriptedGame run(RANDOM_SEED);
        ASSERT_EQ(run.run(PLAY + SHOTS_IN_FLIGHT), "");
        run.drawFramesInto(frames.offscreen, screen.picture);
        ASSERT_EQ(run.run("covers f11 reshape=" + size + " 3"), "");
        ASSERT_TRUE(run.frameLoop().fullScreen.on);
        run.pictures.clear();
        ASSERT_EQ(run.run("hide 1 30 show"), "");
        ASSERT_TRUE(run.core().pause.paused);
        EXPECT_EQ(run.pictures, "world paused");
        const Screenshot& paused = run.lastSwapped;
        paused.save(std::string(FRAME_DIR) + "/paused-hidden-" + size + ".png");
        expectPausedPicture(paused, keptInView, keptInView, screen);

        ASSERT_EQ(run.run("p 1"), "");
        ASSERT_FALSE(run.core().pause.paused);
        EXPECT_EQ(fingerprint(run.core()), resumedState);
        EXPECT_EQ(run.lastSwapped.countChanged(resumedInView, whole, 2), 0) << "the resumed picture moved";
        EXPECT_EQ(run.lastSwapped.count({0, 0, screen.width, screen.picture.y}, [](const Pixel& p) {
            return p.r + p.g + p.b > 0;
        }), 0) << "the bar above is not black";
    }
}
