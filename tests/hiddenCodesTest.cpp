// The two hidden key sequences, typed as a player would type them.
#include <gtest/gtest.h>

#include <string>

#include "hiddenCodes.h"
#include "pasen.h"

namespace {
// One typed text and the modes it leaves on. The flips are counted separately because an even
// number of them ends with the mode off, just as if nothing had happened.
struct Typing {
    const char* name;
    std::string keys;
    bool bunny;        // bunny mode on afterwards
    bool inspection;   // inspection mode on afterwards
    int inspectionFlips;
};

// Each case starts with both modes off. In bunnyInsideInspection the M and E of "letme" begin the
// bunny word and the S breaks it, then "meadows" completes it; its M also breaks the inspection
// word, and no later L starts that again.
const Typing TYPINGS[] = {
    {"nothing", "", false, false, 0},
    {"bunnyUpperCase", "MEADOWS", true, false, 0},
    {"bunnyLowerCase", "meadows", true, false, 0},
    {"bunnyMixedCase", "MeAdOwS", true, false, 0},
    {"bunnyTwiceIsOff", "meadowsmeadows", false, false, 0},
    {"bunnyThreeTimesIsOn", "meadowsMEADOWSmeadows", true, false, 0},
    {"bunnyAfterOtherKeys", "xyzmeadows", true, false, 0},
    {"bunnyMissingLetter", "meadow", false, false, 0},
    // The second M breaks the attempt and does not start a new one.
    {"bunnyBrokenAttempt", "MEMEADOWS", false, false, 0},
    {"bunnyBrokenThenWhole", "MEMEADOWSMEADOWS", true, false, 0},
    {"bunnySpaceBreaks", "MEAD OWS", false, false, 0},
    {"bunnyEscapeBreaks", "MEAD\x1bOWS", false, false, 0},
    {"bunnyDoubledLetterBreaks", "MEADDOWS", false, false, 0},
    {"inspectionLowerCase", "letmeseebehindit", false, true, 1},
    {"inspectionUpperCase", "LETMESEEBEHINDIT", false, true, 1},
    {"inspectionTwiceIsOff", "letmeseebehinditletmeseebehindit", false, false, 2},
    {"inspectionSpaceBreaks", "letmesee behindit", false, false, 0},
    {"inspectionBrokenAttempt", "LELETMESEEBEHINDIT", false, false, 0},
    {"inspectionMissingLetter", "letmeseebehindi", false, false, 0},
    // Each detector sees every key, whatever the other one makes of it.
    {"bothOneAfterTheOther", "meadowsletmeseebehindit", true, true, 1},
    {"bunnyInsideInspection", "letmeseemeadowsbehindit", true, false, 0},
    {"inspectionThenBunnyTwice", "letmeseebehinditmeadowsmeadows", false, true, 1},
    {"bothTwice", "meadowsletmeseebehinditmeadowsletmeseebehindit", false, false, 2},
};

class HiddenCodes : public ::testing::TestWithParam<Typing> {
protected:
    // The counters and modes are globals that outlive a test, so they are cleared before and after
    // each case; a half-typed word or a mode left on would otherwise leak into the next one.
    void SetUp() override {
        eaCheck = 0;
        spyCheck = 0;
        Pasen::pasenEnabled = false;
        Pasen::spyEnabled = false;
    }
    void TearDown() override { SetUp(); }
};
}  // namespace

TEST_P(HiddenCodes, TypingFlipsTheModes) {
    const Typing& typing = GetParam();
    int inspectionFlips = 0;
    for (const char key : typing.keys) {
        // The result reports a flip of the inspection mode only: the bunny cases expect no flips
        // here. The cast keeps the key code from going negative where char is signed.
        if (flipHiddenModes(static_cast<unsigned char>(key))) {
            ++inspectionFlips;
        }
    }
    EXPECT_EQ(Pasen::pasenEnabled, typing.bunny);
    EXPECT_EQ(Pasen::spyEnabled, typing.inspection);
    EXPECT_EQ(inspectionFlips, typing.inspectionFlips);
}

// The names become part of the test names, so they have to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, HiddenCodes, ::testing::ValuesIn(TYPINGS),
                         [](const ::testing::TestParamInfo<Typing>& info) { return std::string(info.param.name); });

TEST(KeySequence, CountsLettersInARowAndStartsOverOnlyAfterACompletion) {
    // This word starts and ends with the same letter, so it shows that the A that completes it is
    // not also counted as the start of the next round.
    const std::string sequence = "ABA";
    int typed = 0;
    EXPECT_FALSE(advanceKeySequence(sequence, typed, 'a'));
    EXPECT_EQ(typed, 1);
    EXPECT_FALSE(advanceKeySequence(sequence, typed, 'A'));  // breaks, and is no new start
    EXPECT_EQ(typed, 0);
    EXPECT_FALSE(advanceKeySequence(sequence, typed, 'A'));
    EXPECT_FALSE(advanceKeySequence(sequence, typed, 'b'));
    EXPECT_EQ(typed, 2);
    EXPECT_TRUE(advanceKeySequence(sequence, typed, 'a'));
    EXPECT_EQ(typed, 0);
    EXPECT_FALSE(advanceKeySequence(sequence, typed, 0xe1));  // not a letter of any case
    EXPECT_EQ(typed, 0);
}

// The matching above is checked against an upper-case word with keys of either case, so the real
// words are held to that form too.
TEST(KeySequence, TheSequencesAreUpperCaseWords) {
    EXPECT_EQ(key_easter_egg, "MEADOWS");
    EXPECT_EQ(key_spy, "LETMESEEBEHINDIT");
}
