// A pause asked just as the fatal hit lands, by each of the ways a pause is
// asked: the car's dying roll plays on into the death menu, and the game is
// never held paused where no key resumes it. The moment is found by a first
// run of the same seeded game: the step whose hit brings the health to 0.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "glContext.h"
#include "keyMap.h"
#include "scriptedGame.h"

namespace {
const std::string FATAL_HIT = PLAY + "health=1 shot-at-car";

struct Cause {
    const char* name;
    const char* word;  // the script's word for it
};

const Cause CAUSES[] = {
    {"p", "p"},
    {"the Pause key", "pause-key"},
    {"a pad's Start", "pad-start"},
    {"the focus leaving", "focus-lost"},
    {"a pad pulled out", "pad-out"},
    {"the window hidden", "hide"},
};

// When the pause comes: waiting as the fatal step runs, or in the events right after it.
enum Moment { AS_THE_HIT_LANDS, JUST_AFTER_THE_HIT };

struct Row {
    Cause cause;
    Moment moment;
};

std::vector<Row> rows() {
    std::vector<Row> all;
    for (const Cause& cause : CAUSES) {
        for (const Moment moment : {AS_THE_HIT_LANDS, JUST_AFTER_THE_HIT}) all.push_back({cause, moment});
    }
    return all;
}

// The steps from the hit's set-up to the one that leaves play; 0 if it never does.
int stepsToFatalHit() {
    ScriptedGame run(RANDOM_SEED);
    if (run.run(FATAL_HIT) != "") return 0;
    for (int steps = 1; steps <= ScriptedGame::MOST_WAIT_STEPS; ++steps) {
        run.step();
        if (run.core().getState() != Enums::STATE_PLAYING) return steps;
    }
    return 0;
}

// A paused game can be resumed where its state gives p or a pad's Start the pause to toggle.
bool someKeyResumes(const ModelManager& game) {
    for (const int key : {static_cast<int>(FrameLoop::PAUSE_KEY), static_cast<int>(KeyMap::PAD_START)}) {
        if (KeyMap::effectOf(game.getState(), key, true).kind == KeyMap::TOGGLE_PAUSE) return true;
    }
    return false;
}

std::string describe(const Row& row) {
    return std::string(row.cause.name) + (row.moment == AS_THE_HIT_LANDS ? " as the hit lands" : " just after the hit");
}

std::string nameOf(const testing::TestParamInfo<Row>& info) { return rowTestName(describe(info.param)); }

void PrintTo(const Row& row, std::ostream* out) { *out << describe(row); }
}  // namespace

class PauseAtDeath : public testing::TestWithParam<Row> {};

TEST_P(PauseAtDeath, TheCarRollsOutIntoTheDeathMenu) {
    glContext::ensure();
    const Row& row = GetParam();
    const int fatalStep = stepsToFatalHit();
    ASSERT_GT(fatalStep, 0) << "the hit never kills the car";
    ScriptedGame run(RANDOM_SEED);
    ASSERT_EQ(run.run(FATAL_HIT), "");
    const int stepsBefore = row.moment == AS_THE_HIT_LANDS ? fatalStep - 1 : fatalStep;
    ASSERT_EQ(run.run(std::to_string(stepsBefore)), "");
    ASSERT_EQ(run.core().getState(), row.moment == AS_THE_HIT_LANDS ? Enums::STATE_PLAYING
                                                                     : Enums::STATE_PLAYING_TO_DIED);
    ASSERT_EQ(run.run(row.cause.word), "");
    ModelManager& game = run.core();
    int dyingSteps = 0;
    for (int n = 0; n < ScriptedGame::MOST_WAIT_STEPS && game.getState() != Enums::STATE_DIED; ++n) {
        run.step();
        if (game.getState() == Enums::STATE_PLAYING_TO_DIED) ++dyingSteps;
        if (!game.pause.paused) continue;
        ASSERT_TRUE(someKeyResumes(game)) << "held paused in state " << game.getState() << ", no key resumes it";
        ASSERT_EQ(run.run("p"), "");
    }
    EXPECT_EQ(game.getState(), Enums::STATE_DIED);
    EXPECT_FALSE(game.pause.paused);
    EXPECT_GT(dyingSteps, 1) << "the dying roll did not play";
    EXPECT_NE(run.heard.find("dies"), std::string::npos) << run.heard;
}

INSTANTIATE_TEST_SUITE_P(Causes, PauseAtDeath, testing::ValuesIn(rows()), nameOf);
