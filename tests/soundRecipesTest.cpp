// The sounds the asset generator synthesizes from the recipes: every sound
// the game plays is there, as long as its recipe says, with headroom, no DC
// offset and no click at its ends; the ambiences loop without a seam.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "soundBoard.h"

namespace {
const std::string SOUNDS = std::string(ASSET_ROOT) + "/sounds/";
const std::string RECIPES = std::string(RECIPE_DIR) + "/";
const float MOST_PEAK = 0.95f;
const double MOST_DC = 1e-3;
const float MOST_END_SAMPLE = 0.01f;   // one-shots fade in and out
const double SEAM_WINDOW_SECONDS = 0.05;

struct Sound {
    std::vector<float> samples;
    int rateHz = 0;
    int channels = 0;
};

// A file that cannot be opened gives an empty Sound with rateHz 0, so callers must check for
// samples before they divide by the rate or take the front or back.
Sound readSound(const std::string& path) {
    Sound sound;
    SF_INFO info = {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) return sound;
    // libsndfile counts in frames, one sample per channel, so the buffer needs frames times
    // channels floats while the read below is given frames alone.
    sound.samples.resize(static_cast<size_t>(info.frames * info.channels));
    sf_readf_float(file, sound.samples.data(), info.frames);
    sf_close(file);
    sound.rateHz = info.samplerate;
    sound.channels = info.channels;
    return sound;
}

// A statement's number in the recipe, 0 when it has none.
double recipeValue(const std::string& name, const std::string& statement) {
    std::ifstream recipe(RECIPES + name + ".recipe");
    for (std::string line; std::getline(recipe, line);) {
        std::istringstream words(line);
        std::string first;
        double value = 0;
        // The first line with both the word and a number wins; a line with the word alone is
        // passed over. A recipe that cannot be opened also ends in 0.
        if (words >> first && first == statement && words >> value) return value;
    }
    return 0;
}

// Covers from up to but not including to; an empty range would divide zero by zero.
double rms(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// Drops the four characters of the extension, so that the same stem can take ".wav" for the sound
// and ".recipe" for its recipe.
std::string stem(int event) {
    const std::string file = SoundBoard::fileName(static_cast<SoundEvent>(event));
    return file.substr(0, file.size() - 4);
}

std::vector<int> allEvents() {
    std::vector<int> events;
    for (int e = 0; e < SOUND_COUNT; ++e) events.push_back(e);
    return events;
}
}  // namespace

class SoundRecipe : public ::testing::TestWithParam<int> {};

TEST_P(SoundRecipe, LengthHeadroomAndNoOffset) {
    const std::string name = stem(GetParam());
    const Sound sound = readSound(SOUNDS + name + ".wav");
    ASSERT_FALSE(sound.samples.empty()) << name;
    EXPECT_EQ(sound.channels, 1);
    const double seconds = static_cast<double>(sound.samples.size()) / sound.rateHz;
    // The sample count is a duration only for one channel, as checked above. Two samples of slack
    // allow for rounding: at 48000 Hz about 0.04 ms.
    EXPECT_NEAR(seconds, recipeValue(name, "seconds"), 2.0 / sound.rateHz) << name;
    double sum = 0;
    float peak = 0;
    for (const float s : sound.samples) {
        sum += s;
        peak = std::max(peak, std::fabs(s));
    }
    EXPECT_LT(peak, MOST_PEAK) << name;
    EXPECT_GT(peak, 0.1f) << name << " is nearly silent";
    EXPECT_LT(std::fabs(sum / static_cast<double>(sound.samples.size())), MOST_DC) << name;
    // A recipe without a loop statement reads as 0 and is held to the fades; a looping one need
    // not end near zero.
    if (recipeValue(name, "loop") == 0) {
        EXPECT_LT(std::fabs(sound.samples.front()), MOST_END_SAMPLE) << name;
        EXPECT_LT(std::fabs(sound.samples.back()), MOST_END_SAMPLE) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(EverySound, SoundRecipe, ::testing::ValuesIn(allEvents()),
                         [](const ::testing::TestParamInfo<int>& info) { return stem(info.param); });

// Played end to start, the last sample leads into the first like any two
// neighbours, and the level carries on across the seam.
TEST(SoundRecipeLoop, AmbiencesRepeatWithoutASeam) {
    for (const SoundEvent event : {SOUND_AMBIENCE_MENU, SOUND_AMBIENCE_PLAY}) {
        const std::string name = stem(event);
        const auto sound = readSound(SOUNDS + name + ".wav");
        const std::vector<float>& s = sound.samples;
        // More than a second of sound also ensures that both seam windows below fit, and stops
        // here if the file was not read.
        ASSERT_GT(s.size(), static_cast<size_t>(sound.rateHz)) << name;
        double stepSquares = 0;
        float largestStep = 0;
        for (size_t i = 1; i < s.size(); ++i) {
            const float step = std::fabs(s[i] - s[i - 1]);
            stepSquares += static_cast<double>(step) * step;
            largestStep = std::max(largestStep, step);
        }
        // The root mean square of the steps inside the sound, the measure for the seam: at 0.01, a
        // jump of 0.04 or more fails.
        const double typicalStep = std::sqrt(stepSquares / static_cast<double>(s.size() - 1));
        const float seamStep = std::fabs(s.front() - s.back());
        EXPECT_LT(seamStep, 4 * typicalStep) << name << ": largest step anywhere " << largestStep;
        const size_t window = static_cast<size_t>(SEAM_WINDOW_SECONDS * sound.rateHz);
        const double before = rms(s, s.size() - window, s.size());
        const double after = rms(s, 0, window);
        // Within 3 dB means a ratio of about 0.71 to 1.41; silence on either side gives no finite
        // level and fails.
        EXPECT_NEAR(20 * std::log10(after / before), 0.0, 3.0) << name;
    }
}
