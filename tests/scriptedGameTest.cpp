// Whole games on the real game core, scripted and seeded
// (tests/support/scriptedGame): what each game event plays, what the score
// display shows beside each label in every state that shows numbers, dying
// and the menus after it, the best of the run, and the mountains running on
// through their hand-overs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "frameScript.h"
#include "glContext.h"
#include "pasen.h"
#include "scriptedGame.h"
#include "screenFrames.h"

using namespace Enums;

namespace {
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

std::string nameOf(const ::testing::TestParamInfo<Row>& info) { return rowTestName(info.param.name); }
}  // namespace

TEST_P(ScriptedGames, PlayAsTheTableSays) {
    const Row& row = GetParam();
    ScriptedGame run(RANDOM_SEED);
    ASSERT_EQ(run.run(row.script), "") << row.script;
    ModelManager& game = run.core();
    EXPECT_EQ(game.getState(), row.state);
    EXPECT_EQ(game.score, row.score);
    EXPECT_EQ(game.best, row.best);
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
