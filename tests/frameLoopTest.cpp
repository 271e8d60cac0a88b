// The frame loop's rules as a table: from a game in play (or the menu), a
// sequence of the window system's events (tests/support/scriptedGame lists
// the words) and what follows: paused or not, the frame loop running or
// stopped, the pictures drawn in order, the lines printed, full screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glContext.h"
#include "scriptedGame.h"

namespace {
// Compared in full with what the game prints, so the two texts must stay identical.
const char* const NOT_AVAILABLE = "Fullscreen is not available here; the game stays in its window.";
// A number in a script lets that many frames go by, so these rows start after 30 frames of the
// menu.
const std::string MENU = "30 ";

// The rows fill these fields by position, so a new field belongs at the end with a default, as
// with the last three, which rows can leave out.
struct Row {
    const char* name;
    std::string from;  // the script to the row's start: its pictures are not counted
    std::string events;
    bool paused;
    // Separate from paused, because p alone changes neither: the loop runs on until the next frame
    // has been drawn and kept, and then stops.
    bool loopRunning;
    std::string pictures;  // "world" or "paused", in order
    // Covers the whole run, the script in from included, unlike pictures.
    std::vector<std::string> printed;
    bool fullScreen = false;
    bool quits = false;
    bool focusElsewhere = false;  // the frame loop's mark that the player is in another window
};

// n frames drawn, and then the pictures that follow.
std::string worlds(int n, const std::string& then = "") {
    // No stray spaces may appear, since the result is compared as text: worlds(2) is "world
    // world", worlds(1, "paused") is "world paused" and worlds(0, "paused") is just "paused".
    std::string pictures;
    for (int i = 0; i < n; ++i) pictures += pictures.empty() ? "world" : " world";
    return then.empty() ? pictures : pictures.empty() ? then : pictures + " " + then;
}

// In "p 1" the key asks for the pause, the next frame is drawn and kept, and the pause shows it,
// which gives "world paused"; a further 600 adds nothing because the loop has stopped. After
// "focus-lost 1 p 3" the p resumes, so three more worlds follow. While the window is hidden or the
// context is lost, frames go by without a picture, so those rows expect fewer pictures than their
// numbers suggest. The F11 rows wait 130 frames so that the later check of whether the window
// covers the screen has been made.
const Row ROWS[] = {
    {"p pauses once the frame it came in is drawn", PLAY, "p", false, true, "", {}},
    {"the next frame is kept and the pause shows it", PLAY, "p 1", true, false, "world paused", {}},
    {"a paused game draws nothing more however long it waits", PLAY, "p 1 600", true, false, "world paused", {}},
    {"p held: its repeats do not resume", PLAY, "p-down 1 p-down p-down p-down 30", true, false, "world paused", {}},
    {"p let go and pressed again resumes", PLAY, "p 1 p 2", false, true, "world paused world world", {}},
    {"the Pause key pauses", PLAY, "pause-key 1", true, false, "world paused", {}},
    {"the Pause key resumes", PLAY, "pause-key 1 pause-key 1", false, true, "world paused world", {}},
    {"p let go with Shift held is let go", PLAY, "p-down 1 P-up p-down 1", false, true, "world paused world", {}},
    {"the focus lost in play pauses", PLAY, "focus-lost 1", true, false, "world paused", {}, false, false, true},
    {"the focus back does not resume", PLAY, "focus-lost 1 focus-back 30", true, false, "world paused", {}},
    {"a key pressed in the window is the focus back", PLAY, "focus-lost 1 p 3", false, true,
     worlds(1, "paused") + " " + worlds(3), {}},
    {"the Pause key pressed in the window is the focus back", PLAY, "focus-lost 1 pause-key 3", false, true,
     worlds(1, "paused") + " " + worlds(3), {}},
    {"hidden in play: the kept frame alone is drawn", PLAY, "hide 1 30", true, false, "world", {}},
    {"shown again, the kept picture shows", PLAY, "hide 1 show", true, false, "world paused", {}},
    {"shown and resumed, frames are drawn again", PLAY, "hide 1 show p 1", false, true, "world paused world", {}},
    {"hidden in the menu: frames go on unseen, no pause", MENU, "hide 30", false, true, "", {}},
    {"the focus lost in the menu: no pause", MENU, "focus-lost 3", false, true, worlds(3), {}, false, false, true},
    {"hidden on the way into play pauses on arrival", MENU, "hide space until-play 1", true, false, "world", {}},
    {"a volume key while paused shows on the paused picture", PLAY, "p 1 -", true, false, "world paused paused", {}},
    {"a new size while paused shows the picture again", PLAY, "p 1 reshape=1280x720", true, false,
     "world paused paused", {}},
    {"a window dragged to another size is not redrawn", PLAY, "p 1 reshape=800x600", true, false, "world paused", {}},
    {"Escape while paused: the menu, the loop running", PLAY, "p 1 esc 2", false, true, "world paused world world",
     {}},
    {"F11 that does not cover the screen: one line, back in the window", MENU, "f11 130", false, true, worlds(130),
     {NOT_AVAILABLE}},
    {"F11 that covers the screen: no word", MENU, "covers f11 130", false, true, worlds(130), {}, true},
    {"F11 twice before the check: nothing said", MENU, "f11 f11 130", false, true, worlds(130), {}},
    {"full screen left by the window system: the game knows it", MENU, "covers f11 130 full-screen-left", false,
     true, worlds(130), {}, false},
    {"F11 after full screen was left by the window system enters it again", MENU,
     "covers f11 130 full-screen-left f11 130", false, true, worlds(260), {}, true},
    {"F11 while paused stays paused", PLAY, "p 1 covers f11 reshape=1920x1080", true, false, "world paused paused",
     {}, true},
    {"the context lost in play pauses at once, nothing drawn", PLAY, "context-lost 30 -", true, false, "", {}},
    {"the context back: the paused picture drawn again from the world", PLAY, "context-lost 30 context-back 30",
     true, false, "world paused", {}},
    {"the context back, p resumes", PLAY, "context-lost context-back p 2", false, true, worlds(1, "paused") + " " +
     worlds(2), {}},
    {"the context lost in the menu: no frames, no pause", MENU, "context-lost 30", false, true, "", {}},
    {"the context back in the menu: the frames go on", MENU, "context-lost 30 context-back 2", false, true, worlds(3),
     {}},
    {"p while the context is gone: drawn only once it is back", PLAY, "context-lost p 30 context-back 1", false, true,
     worlds(2), {}},
    {"Escape in the menu quits", MENU, "esc", false, true, "", {}, false, true},
    {"a pad that asks to quit quits", MENU, "pad-quit", false, true, "", {}, false, true},
};

// GoogleTest does not accept spaces or punctuation in test names, so the row's sentence goes
// through rowTestName first. The resulting names must also differ from one another, so two rows
// should not share a sentence.
std::string nameOf(const testing::TestParamInfo<Row>& info) { return rowTestName(info.param.name); }
}  // namespace

// Adds nothing to the base class but the Row parameter. Each row runs as a test of its own with a
// new ScriptedGame, so no state of the game object carries over between rows.
class FrameLoopRules : public testing::TestWithParam<Row> {};

// Plays the row's opening script, notes how much has been drawn, plays the events and then
// compares the game's state and output with the row.
TEST_P(FrameLoopRules, FollowTheTable) {
    // The scripted game draws, so the OpenGL context has to exist before it is created.
    glContext::ensure();
    const Row& row = GetParam();
    ScriptedGame run(RANDOM_SEED);
    // An empty string means the script ran through. Anything else ends the test here, since the
    // checks below would describe a half-played script.
    ASSERT_EQ(run.run(row.from), "");
    // The pictures are one growing string, so its length now marks where those of the events will
    // begin.
    const size_t picturesBefore = run.pictures.size();
    ASSERT_EQ(run.run(row.events), "");
    std::string pictures = run.pictures.substr(picturesBefore);
    // If the opening script drew something, the cut falls just before a separating space: "world"
    // followed by "world paused" leaves " world paused". If it drew nothing, there is no space to
    // remove.
    if (!pictures.empty() && pictures[0] == ' ') pictures.erase(0, 1);
    EXPECT_EQ(run.core().pause.paused, row.paused);
    EXPECT_EQ(run.frameLoop().running, row.loopRunning);
    EXPECT_EQ(pictures, row.pictures);
    EXPECT_EQ(run.printed, row.printed);
    EXPECT_EQ(run.frameLoop().fullScreen.on, row.fullScreen);
    EXPECT_EQ(run.quitAsked, row.quits);
    EXPECT_EQ(run.frameLoop().focusElsewhere, row.focusElsewhere);
}

// The row names become part of the full test names, so a single row can be picked out with a test
// filter.
INSTANTIATE_TEST_SUITE_P(Rows, FrameLoopRules, testing::ValuesIn(ROWS), nameOf);
