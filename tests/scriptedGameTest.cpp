// Whole games on the real game core, scripted and seeded
// (tests/support/scriptedGame): what each game event plays, what the score
// display shows beside each label in every state that shows numbers, dying
// and the menus after it, the best of the run, and the mountains running on
// through their hand-overs.
#include <gtest/gtest.h>

#include <AL/al.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "frameScript.h"
#include "glContext.h"
#include "pasen.h"
#include "scriptedGame.h"
#include "screenshot.h"
#include "textureSize.h"

using namespace Enums;

namespace {
const unsigned RANDOM_SEED = 1;  // what the game runs with: it never seeds rand()
const std::string PLAY = "space until-play clear ";  // from the menu into a game with nothing in it yet
const std::string DIE = "health=5 rabbit-at-car until-dead ";  // one hit from death

struct Row {
    const char* name;
    std::string script;
    GameState state;
    int score;
    int best;
    float healthPercent;
    std::string heard;    // the sounds' names in order; "name*" stands for any number of them
    std::string shown;    // the display's labels and numbers
    std::string display;  // its pops and flashes
    bool quits = false;
};

// Every sound the board has comes from the game event that causes it; every
// state that shows numbers shows the right one beside each label.
const Row ROWS[] = {
    {"the first menu shows no numbers", "30", STATE_INITIAL, 0, 0, 100, "", "", ""},
    {"Space in the menu starts a game", "space until-play", STATE_PLAYING, 0, 0, 100, "start", "0", ""},
    {"a shot", PLAY + "space 60", STATE_PLAYING, 0, 0, 100, "start car-fires", "0", ""},
    {"a jump", PLAY + "w 60", STATE_PLAYING, 0, 0, 100, "start jump", "0", ""},
    {"a shot rabbit scores one", PLAY + "rabbit-ahead space 90", STATE_PLAYING, 1, 1, 100,
     "start car-fires small-blast", "1", "pop"},
    {"a shot balloon flies on", PLAY + "balloon-ahead space 90", STATE_PLAYING, 0, 0, 100,
     "start car-fires balloon-hit", "0", ""},
    {"a balloon on its last envelope comes down for four", PLAY + "worn-balloon-ahead space 90", STATE_PLAYING, 4, 4,
     100, "start car-fires big-blast", "4", "pop"},
    {"a shot turned down bursts on the ground", PLAY + "l l space 60", STATE_PLAYING, 0, 0, 100,
     "start car-fires small-blast", "0", ""},
    {"shots that meet cancel", PLAY + "shot-ahead space 60", STATE_PLAYING, 0, 0, 100, "start car-fires cancel", "0",
     ""},
    {"a balloon fires", PLAY + "balloon-fires 5", STATE_PLAYING, 0, 0, 100, "start balloon-fires", "0", ""},
    {"a balloon's shot hits the car", PLAY + "score=2 1 shot-at-car 30", STATE_PLAYING, 1, 2, 90.5f, "start car-hit",
     "1", "pop flash"},
    {"a rabbit touches the car", PLAY + "score=2 1 rabbit-at-car 30", STATE_PLAYING, 1, 2, 90.5f,
     "start small-blast car-hit", "1", "pop flash"},
    {"a balloon touches the car", PLAY + "score=2 1 balloon-at-car 30", STATE_PLAYING, 1, 2, 80.5f,
     "start big-blast car-hit", "1", "pop flash"},
    {"a hit at no score leaves it at zero", PLAY + "rabbit-at-car 30", STATE_PLAYING, 0, 0, 90.5f,
     "start small-blast car-hit", "0", ""},
    {"Escape in play leads back to the menu", PLAY + "score=3 esc until-menu", STATE_INITIAL, 0, 3, 100,
     "start to-menu", "LAST 3 BEST 3", "pop"},
    {"the car rolling out to the menu shows its score", PLAY + "score=3 1 esc 30", STATE_PLAYING_TO_INITIAL, 3, 3,
     100, "start to-menu", "3", "pop"},
    {"a game starting after another shows its own score", PLAY + "score=3 esc until-menu space 30",
     STATE_INITIAL_TO_PLAYING, 0, 3, 100, "start to-menu start", "0", "pop"},
    {"the dying car rolling out shows its score", PLAY + "score=3 1 health=5 rabbit-at-car 30", STATE_PLAYING_TO_DIED,
     2, 3, -5, "start small-blast car-hit dies small-blast*", "2", "pop flash"},
    {"keys do nothing while the car rolls in or out", "space space esc w until-play esc space esc until-menu",
     STATE_INITIAL, 0, 0, 100, "start to-menu", "LAST 0 BEST 0", ""},
    {"the car dies and burns out of the screen", PLAY + "score=3 1 " + DIE, STATE_DIED, 2, 3, -5,
     "start small-blast car-hit dies small-blast*", "SCORE 2 BEST 3", "pop flash"},
    {"Space in the death menu leads to the menu", PLAY + "score=3 1 " + DIE + "space until-menu", STATE_INITIAL, 0, 3,
     100, "start small-blast car-hit dies small-blast* to-menu", "LAST 2 BEST 3", "pop flash"},
    {"Escape in the death menu quits", PLAY + DIE + "esc", STATE_DIED, 0, 0, -5,
     "start small-blast car-hit dies small-blast*", "SCORE 0 BEST 0", "", true},
    {"the best of the run survives a lower game",
     PLAY + "score=6 1 " + DIE + "space until-menu " + PLAY + "score=2 1 " + DIE, STATE_DIED, 1, 6, -5,
     "start small-blast car-hit dies small-blast* to-menu start small-blast car-hit dies small-blast*",
     "SCORE 1 BEST 6", "pop flash pop flash"},
    {"the menu after a lower game", PLAY + "score=6 1 " + DIE + "space until-menu " + PLAY + "score=2 1 " + DIE +
     "space until-menu", STATE_INITIAL, 0, 6, 100,
     "start small-blast car-hit dies small-blast* to-menu start small-blast car-hit dies small-blast* to-menu",
     "LAST 1 BEST 6", "pop flash pop flash"},
    {"the best is the highest score reached, not the last", PLAY + "score=7 30 score=3 " + DIE, STATE_DIED, 2, 7, -5,
     "start small-blast car-hit dies small-blast*", "SCORE 2 BEST 7", "pop flash"},
    {"paused, Space and the driving keys do nothing", PLAY + "p 1 space w a d k l 60", STATE_PLAYING, 0, 0, 100, "start",
     "0", ""},
    {"p again resumes", PLAY + "p 30 p space 60", STATE_PLAYING, 0, 0, 100, "start car-fires", "0", ""},
    {"Escape while paused leads back to the menu", PLAY + "score=3 1 p 1 esc until-menu", STATE_INITIAL, 0, 3, 100,
     "start to-menu", "LAST 3 BEST 3", "pop"},
    {"p does nothing in the menu or on the way into play", "p space p until-play space 60", STATE_PLAYING, 0, 0, 100,
     "start car-fires", "0", ""},
    {"P in upper case does not pause", PLAY + "P space 60", STATE_PLAYING, 0, 0, 100, "start car-fires", "0", ""},
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.script; }

std::vector<std::string> wordsOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Whether the words match the pattern's, where "name*" matches any number of name.
bool matches(const std::vector<std::string>& words, size_t at, const std::vector<std::string>& pattern, size_t next) {
    if (next == pattern.size()) return at == words.size();
    const std::string& wanted = pattern[next];
    if (wanted.back() == '*') {
        const std::string repeated = wanted.substr(0, wanted.size() - 1);
        for (size_t end = at;; ++end) {
            if (matches(words, end, pattern, next + 1)) return true;
            if (end == words.size() || words[end] != repeated) return false;
        }
    }
    return at < words.size() && words[at] == wanted && matches(words, at + 1, pattern, next + 1);
}

bool heardAsExpected(const std::string& heard, const std::string& pattern) {
    return matches(wordsOf(heard), 0, wordsOf(pattern), 0);
}

class ScriptedGames : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override { glContext::ensure(); }
};

std::string nameOf(const ::testing::TestParamInfo<Row>& info) {
    std::string name;
    for (const char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}
}  // namespace

TEST_P(ScriptedGames, PlayAsTheTableSays) {
    const Row& row = GetParam();
    ScriptedGame run(RANDOM_SEED);
    ASSERT_EQ(run.run(row.script), "") << row.script;
    ModelManager& game = run.core();
    EXPECT_EQ(game.getState(), row.state);
    EXPECT_EQ(game.score, row.score);
    EXPECT_EQ(game.best, row.best);
    EXPECT_EQ(game.scoreDisplay.best, game.best) << "the display shows the best the game keeps";
    EXPECT_NEAR(game.player->getHealthPercentage() * 100, row.healthPercent, 1.0f);
    EXPECT_TRUE(heardAsExpected(run.heard, row.heard)) << "heard: " << run.heard;
    EXPECT_EQ(run.shown(), row.shown);
    EXPECT_EQ(run.display, row.display);
    EXPECT_EQ(run.quitAsked, row.quits);
}

INSTANTIATE_TEST_SUITE_P(Rows, ScriptedGames, ::testing::ValuesIn(ROWS), nameOf);

TEST(ScriptedGame, HeardSoundsMatchInOrderWithRepeats) {
    EXPECT_TRUE(heardAsExpected("start dies small-blast small-blast to-menu", "start dies small-blast* to-menu"));
    EXPECT_TRUE(heardAsExpected("start dies to-menu", "start dies small-blast* to-menu"));
    EXPECT_FALSE(heardAsExpected("start dies car-hit to-menu", "start dies small-blast* to-menu"));
    EXPECT_FALSE(heardAsExpected("dies start", "start dies"));
    EXPECT_FALSE(heardAsExpected("start dies", "start"));
    EXPECT_FALSE(heardAsExpected("start", "start dies"));
}

namespace {
// Where a game's state can be told apart, for comparing two runs.
std::vector<float> fingerprint(ModelManager& game) {
    std::vector<float> values = {static_cast<float>(game.getState()), static_cast<float>(game.score),
                                 game.player->health, game.player->position[0],
                                 static_cast<float>(game.worldDisplacement), static_cast<float>(game.particles.size())};
    for (const GroundEnemy& rabbit : game.groundEnemies) values.push_back(rabbit.position[0]);
    for (const AirEnemy& balloon : game.airEnemies) values.push_back(balloon.position[1]);
    for (const Bullet& bullet : game.bullets) values.push_back(bullet.position[1]);
    return values;
}
}  // namespace

// The ground all the rows stand on: the same seed and script play the same game.
TEST(ScriptedGame, TheSameSeedAndScriptPlayTheSameGame) {
    glContext::ensure();
    const std::string busy = "space until-play d d space 20 w k space 40 space 200 l l space 300 a space 600";
    // One at a time: rand() is the whole process's.
    ScriptedGame first(RANDOM_SEED);
    ASSERT_EQ(first.run(busy), "");
    ScriptedGame second(RANDOM_SEED);
    ASSERT_EQ(second.run(busy), "");
    EXPECT_EQ(fingerprint(first.core()), fingerprint(second.core()));
    EXPECT_EQ(first.heard, second.heard);
    EXPECT_GT(first.core().groundEnemies.size() + first.core().airEnemies.size(), 0u) << "the world stayed empty";
}

// Steps while paused change nothing, keys of play included, and take no
// random draw; resumed, the game plays on exactly as one never paused.
TEST(ScriptedGame, APausedGameHoldsStillAndResumesWhereItStopped) {
    glContext::ensure();
    const std::string opening = "space until-play d space 20 w k space 40 space 200 l space 100 ";
    const std::string after = " d space 200 a space 300";
    ScriptedGame straight(RANDOM_SEED);
    ASSERT_EQ(straight.run(opening + after), "");
    const int straightNextDraw = rand();

    ScriptedGame paused(RANDOM_SEED);  // one at a time: rand() is the whole process's
    ASSERT_EQ(paused.run(opening + "p"), "");
    ModelManager& game = paused.core();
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

// The volume keys set the listener's gain in tenths, between silent and full;
// without an audio device they change nothing.
TEST(ScriptedGame, TheVolumeKeysSetTheGainInTenths) {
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

// The night's ambience crossfades with the menu: the menu's alone in the menu,
// play's alone in play, both on the way.
TEST(ScriptedGame, TheAmbienceFollowsTheMenu) {
    glContext::ensure();
    ScriptedGame run(RANDOM_SEED);
    ASSERT_EQ(run.run("30"), "");
    EXPECT_FLOAT_EQ(run.core().sound.playShare, 0.0f);
    ASSERT_EQ(run.run("space 60"), "");
    EXPECT_GT(run.core().sound.playShare, 0.2f);
    EXPECT_LT(run.core().sound.playShare, 0.8f);
    ASSERT_EQ(run.run("until-play 1"), "");
    EXPECT_FLOAT_EQ(run.core().sound.playShare, 1.0f);
    ASSERT_EQ(run.run("esc until-menu 1"), "");
    EXPECT_FLOAT_EQ(run.core().sound.playShare, 0.0f);
}

namespace {
// Above the grass, below the clouds' usual height, right of the car.
const Area MOUNTAIN_BAND = {300, 372, 1280, 560};
// A range's ten mountains fall at random places, so now and then the band
// shows hardly any for a moment; a range that is missing leaves it empty.
const int WIDEST_NATURAL_GAP = 900;  // pixels, of the band's 980
const int MOST_EMPTY_FRAMES_IN_A_ROW = 3;  // 6 s of scrolling
const int STEPS_BETWEEN_FRAMES = 120;      // 2 s of game time
const int HAND_OVERS = 2;

int widestGap(const Screenshot& frame) {
    int widest = 0;
    int run = 0;
    for (int x = MOUNTAIN_BAND.left; x < MOUNTAIN_BAND.right; ++x) {
        run = frame.count({x, MOUNTAIN_BAND.top, x + 1, MOUNTAIN_BAND.bottom}, mountain) > 2 ? 0 : run + 1;
        widest = std::max(widest, run);
    }
    return widest;
}

Screenshot drawn(ModelManager& game, const frameScript::Offscreen& offscreen) {
    frameScript::drawFrame(game);
    return Screenshot(frameScript::WIDTH, frameScript::HEIGHT, offscreen.readRows());
}

// Bunny mode paints the mountains orange: no blue, about half as much green as red.
bool orange(const Pixel& p) { return p.b <= 4 && p.r >= 20 && p.g * 4 >= p.r && p.g * 10 <= p.r * 6; }
}  // namespace

// A game played, immune, through two hand-overs of the mountain ranges: the
// mountains run on across the view all the while, and turn orange in bunny mode.
TEST(ScriptedGame, MountainsRunOnThroughTwoHandOversAndTurnOrange) {
    glContext::ensure();
    frameScript::Offscreen offscreen;
    ASSERT_TRUE(offscreen.complete());
    ScriptedGame run(RANDOM_SEED);
    Pasen::spyEnabled = true;  // the car cannot be hurt
    ASSERT_EQ(run.run("space until-play"), "");
    ModelManager& game = run.core();
    int handOvers = 0;
    int emptyInARow = 0;
    int frames = 0;
    while (handOvers < HAND_OVERS && frames < 200) {
        const Mountains* before = game.oldMountains;
        run.run(std::to_string(STEPS_BETWEEN_FRAMES));
        if (game.oldMountains != before) ++handOvers;
        ++frames;
        emptyInARow = widestGap(drawn(game, offscreen)) >= WIDEST_NATURAL_GAP ? emptyInARow + 1 : 0;
        EXPECT_LE(emptyInARow, MOST_EMPTY_FRAMES_IN_A_ROW) << "no mountains at " << game.worldDisplacement;
    }
    Pasen::spyEnabled = false;
    EXPECT_EQ(handOvers, HAND_OVERS);
    EXPECT_EQ(game.getState(), STATE_PLAYING);

    Pasen::pasenEnabled = true;
    run.run("30");
    const Screenshot bunny = drawn(game, offscreen);
    Pasen::pasenEnabled = false;
    // Only the darkest faces, turned from the light, stay nearly black.
    EXPECT_GT(bunny.count(MOUNTAIN_BAND, orange), 20000);
    EXPECT_GT(bunny.count(MOUNTAIN_BAND, orange), 4 * bunny.count(MOUNTAIN_BAND, mountain));
}

namespace {
const Area PANEL = {128, 232, 1152, 488};          // PAUSED.png, centred, one texel a pixel
const Area VOLUME_MARK = {1088, 84, 1256, 132};    // the speaker and ten bars under the score
const std::string SHOTS_IN_FLIGHT = "rabbit-ahead space 12 d 20";

// Where the game draws: its own window, or full screen with the picture
// scaled into the largest centred 16:9 rectangle (as main.cpp's reshape sets it).
struct Screen {
    const char* name;
    int width, height;
    frameScript::Viewport picture;
};
const Screen SCREENS[] = {
    {"window", frameScript::WIDTH, frameScript::HEIGHT, {0, 0, frameScript::WIDTH, frameScript::HEIGHT}},
    {"16:10 screen", 1920, 1200, {0, 60, 1920, 1080}},  // bars of 60 above and below, the picture 1.5 times
};

// An area of the picture where a screen shows it, in the screen's pixels from the top.
Area onScreen(const Area& area, const Screen& screen) {
    const double scale = static_cast<double>(screen.picture.width) / frameScript::WIDTH;
    const int top = screen.height - screen.picture.y - screen.picture.height;
    return {screen.picture.x + static_cast<int>(area.left * scale), top + static_cast<int>(area.top * scale),
            screen.picture.x + static_cast<int>(area.right * scale), top + static_cast<int>(area.bottom * scale)};
}

bool inside(const Area& area, int x, int y) {
    return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

// A framebuffer of a screen's size, and the game's frame drawn into it.
struct ScreenFrames {
    explicit ScreenFrames(const Screen& shown) : screen(shown), offscreen(shown.width, shown.height) {}
    Screenshot draw(ModelManager& game) const {
        frameScript::drawFrame(game, screen.picture);
        return read();
    }
    Screenshot read() const { return Screenshot(screen.width, screen.height, offscreen.readRows()); }

    const Screen& screen;
    const frameScript::Offscreen offscreen;
};
}  // namespace

// A paused game shows the frame it paused on, dimmed, the PAUSED panel in the
// middle; the world's frame is kept, not drawn again. A volume mark that was
// in it (muted, here) is taken out once the sound is back. Full screen, all
// of it is scaled with the picture, and the bars stay black.
TEST(ScriptedGame, APausedGameShowsItsLastFrameDimmedUnderThePanel) {
    glContext::ensure();
    for (const Screen& screen : SCREENS) {
        SCOPED_TRACE(screen.name);
        const ScreenFrames frames(screen);
        ASSERT_TRUE(frames.offscreen.complete());
        ScriptedGame run(RANDOM_SEED);
        ASSERT_EQ(run.run(PLAY + SHOTS_IN_FLIGHT), "");
        ModelManager& game = run.core();
        const Screenshot unmuted = frames.draw(game);
        ASSERT_EQ(run.run("m"), "");
        const Screenshot last = frames.draw(game);
        const Area mark = onScreen(VOLUME_MARK, screen);
        ASSERT_GT(last.countChanged(unmuted, mark, 40), 500) << "no mark for the mute";
        ASSERT_EQ(run.run("p m"), "");
        glClearColor(0.0f, 1.0f, 0.0f, 1.0f);  // whatever the buffer holds when the window is exposed
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        game.drawPaused(game.volume.markUntil);  // the moment of the unmute's mark has passed
        const Screenshot paused = frames.read();
        paused.save(std::string(FRAME_DIR) + "/paused-" + std::to_string(screen.width) + "x" +
                    std::to_string(screen.height) + ".png");

        const Area picture = onScreen({0, 0, frameScript::WIDTH, frameScript::HEIGHT}, screen);
        const Area panel = onScreen(PANEL, screen);
        int checked = 0;
        for (int y = 0; y < screen.height; y += 7) {
            for (int x = 0; x < screen.width; x += 7) {
                if (inside(panel, x, y)) continue;
                const Pixel was = (inside(mark, x, y) ? unmuted : last).at(x, y);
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
        EXPECT_EQ(paused.count({0, 0, screen.width, screen.height}, green), 0) << "the bars were not cleared";
    }
}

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
TEST(ScriptedGame, TheSkyComesBackFromItsCopyWhileTheCopyHoldsWhatShows) {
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

// A volume change shows its level for a moment near the score: the speaker
// and one lit bar a tenth; muted, the crossed speaker and no bar lit.
TEST(ScriptedGame, AVolumeChangeShowsItsLevelNearTheScore) {
    glContext::ensure();
    frameScript::Offscreen offscreen;
    ASSERT_TRUE(offscreen.complete());
    ScriptedGame run(RANDOM_SEED);
    ASSERT_EQ(run.run(PLAY + "30"), "");
    ModelManager& game = run.core();
    const float barStep = 12.0f;  // an 8-pixel bar and its 4-pixel gap
    const int firstBarMiddle = VOLUME_MARK.left + 48 + 4 + 4;
    const auto lit = [](const Pixel& p) { return p.r + p.g + p.b > 600; };
    auto litBars = [&](const Screenshot& frame) {
        int bars = 0;
        for (int bar = 0; bar < Volume::STEPS; ++bar) {
            const int x = firstBarMiddle + static_cast<int>(bar * barStep);
            bars += frame.count({x - 1, VOLUME_MARK.top + 16, x + 1, VOLUME_MARK.bottom - 16}, lit) > 0;
        }
        return bars;
    };
    const Screenshot before = drawn(game, offscreen);
    ASSERT_EQ(run.run("- - -"), "");
    const Screenshot lower = drawn(game, offscreen);
    lower.save(std::string(FRAME_DIR) + "/volume-70.png");
    EXPECT_EQ(litBars(lower), 7);
    // The car shakes a little in every frame drawn; the sky above the score does not.
    const Area topRight = {640, 0, 1280, 300};
    EXPECT_EQ(lower.countChanged(before, topRight, 40), lower.countChanged(before, VOLUME_MARK, 40))
        << "the mark is drawn outside its place";
    EXPECT_GT(lower.countChanged(before, VOLUME_MARK, 40), 1000);
    ASSERT_EQ(run.run("m"), "");
    const Screenshot muted = drawn(game, offscreen);
    muted.save(std::string(FRAME_DIR) + "/volume-muted.png");
    EXPECT_EQ(litBars(muted), 0);
    ASSERT_EQ(run.run("m"), "");
    game.volume.markUntil = Volume::Clock::now();  // the moment passes
    const Screenshot gone = drawn(game, offscreen);
    EXPECT_EQ(gone.countChanged(before, VOLUME_MARK, 40), 0) << "the mark stays";
}
