/*
 * Turns sound recipes into mono samples and writes them as WAV files. The text is parsed into a
 * SoundRecipe, whose layers are then added one after another into a single buffer at
 * SOUND_RATE_HZ. That buffer is finished in place, as a loop or as a one-shot, scaled to its peak
 * and, for a half-rate recipe, filtered and thinned out before it is written. The finishing steps
 * depend on their order, since each relies on what the one before it left. A failure travels up as
 * a false return value and ends the run at the first recipe that causes it.
 */
#include "synth.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "assetTable.h"
#include "noise.h"

namespace art {

namespace {
const double PI = 3.14159265358979323846;
const double FADE_IN_SECONDS = 0.001;   // a one-shot starts and ends at zero
const double FADE_OUT_SECONDS = 0.005;
const double DECAY_60DB = 6.907755;     // ln(1000): 60 dB of amplitude
const double REVIEW_GAP_SECONDS = 0.5;
const double HALF_RATE_CUTOFF_HZ = 10000;  // of the low-pass before halving the rate

using Setter = std::function<void(Layer&, const std::string&)>;

// Builds a setter for one double field, so the key table needs only a member pointer per key.
// std::stod throws when the text does not start with a number or is out of range; parseLayer
// catches that.
Setter number(double Layer::*field) {
    return [field](Layer& layer, const std::string& value) { layer.*field = std::stod(value); };
}

// Built once, on the first call. A new Layer field can be set from a recipe only after it gets an
// entry here.
const std::map<std::string, Setter>& layerKeys() {
    static const std::map<std::string, Setter> keys = {
        {"wave", [](Layer& l, const std::string& v) { l.wave = v; }},
        {"filter", [](Layer& l, const std::string& v) { l.filter = v; }},
        {"seed", [](Layer& l, const std::string& v) { l.seed = static_cast<unsigned>(std::stoul(v)); }},
        {"hz", number(&Layer::hz)},
        {"to", number(&Layer::toHz)},
        {"start", number(&Layer::startSeconds)},
        {"length", number(&Layer::lengthSeconds)},
        {"level", number(&Layer::level)},
        {"attack", number(&Layer::attackSeconds)},
        {"hold", number(&Layer::holdSeconds)},
        {"decay", number(&Layer::decaySeconds)},
        {"cutoff", number(&Layer::cutoffHz)},
        {"cutoffTo", number(&Layer::cutoffToHz)},
        {"q", number(&Layer::q)},
        {"tremolo", number(&Layer::tremoloHz)},
        {"depth", number(&Layer::tremoloDepth)},
        {"gate", number(&Layer::gateHz)},
        {"duty", number(&Layer::gateDuty)},
        {"density", number(&Layer::density)},
    };
    return keys;
}

// Expects the stream to stand just after the word "layer". Settings are split at white space, so
// "hz=440" is one setting and no spaces may surround the "=". When a key is repeated, the last
// value wins.
bool parseLayer(std::istringstream& words, Layer& layer, std::string& error) {
    static const char* const WAVES[] = {"sine", "triangle", "square", "saw", "noise", "dust"};
    for (std::string word; words >> word;) {
        const size_t eq = word.find('=');
        // For "hz=440" this looks up "hz". Without an "=" the whole word is looked up, so a bare
        // "hz" would be found; the npos test below still rejects it, and also keeps eq + 1
        // meaningful.
        const auto key = layerKeys().find(word.substr(0, eq));
        if (eq == std::string::npos || key == layerKeys().end()) {
            error = "unknown layer setting '" + word + "'";
            return false;
        }
        try {
            key->second(layer, word.substr(eq + 1));
        } catch (const std::exception&) {
            error = "'" + word + "' is not a number";
            return false;
        }
    }
    // These names must be checked here, because the rendering code would not notice a bad one:
    // oscillator() plays any unknown wave as dust, and Filter treats any unknown kind as a
    // high-pass.
    if (std::find(std::begin(WAVES), std::end(WAVES), layer.wave) == std::end(WAVES)) {
        error = "unknown wave '" + layer.wave + "'";
        return false;
    }
    if (!layer.filter.empty() && layer.filter != "lowpass" && layer.filter != "highpass" && layer.filter != "bandpass") {
        error = "unknown filter '" + layer.filter + "'";
        return false;
    }
    return true;
}

// A two-pole state-variable filter (trapezoidal), stable while its cutoff moves.
class Filter {
public:
    // The damping is 1/q, so a larger q rings more at the cutoff. An object carries the state of
    // one signal and must see its samples in order; addLayer makes a new one for each layer.
    Filter(const std::string& kind, double q) : kind_(kind), k_(1 / q) {}
    double process(double in, double cutoffHz) {
        // The tangent grows without bound towards half the sample rate, so the cutoff is held at
        // 0.45 of the rate, 19845 Hz. It is worked out anew for each sample because the cutoff may
        // be sweeping.
        const double g = std::tan(PI * std::min(cutoffHz, SOUND_RATE_HZ * 0.45) / SOUND_RATE_HZ);
        const double a1 = 1 / (1 + g * (g + k_));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = in - ic2_;
        const double band = a1 * ic1_ + a2 * v3;
        const double low = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2 * band - ic1_;
        ic2_ = 2 * low - ic2_;
        if (kind_ == "lowpass") return low;
        if (kind_ == "bandpass") return band;
        // The three outputs add up to the input, in = low + k * band + high, so the high-pass is
        // what remains.
        return in - k_ * band - low;
    }

private:
    std::string kind_;
    double k_;
    double ic1_ = 0, ic2_ = 0;
};

// Expects phase in 0..1. The triangle runs from -1 at phase 0 to 1 at 0.5 and back. Dust compares
// a random draw with the chance of a click in this sample: 200 clicks a second at 44100 Hz is
// about 0.0045.
double oscillator(const std::string& wave, double phase, Rng& rng, double densityPerSample) {
    if (wave == "sine") return std::sin(2 * PI * phase);
    if (wave == "triangle") return 1 - 4 * std::fabs(phase - 0.5);
    if (wave == "square") return phase < 0.5 ? 1 : -1;
    if (wave == "saw") return 2 * phase - 1;
    if (wave == "noise") return 2 * rng.uniform() - 1;
    return rng.uniform() < densityPerSample ? 2 * rng.uniform() - 1 : 0;  // dust
}

// Exponential glide from a to b as progress goes 0..1; b = 0 keeps a.
double glide(double a, double b, double progress) { return b > 0 ? a * std::pow(b / a, progress) : a; }

// Gain at t seconds after the layer's start. With attack 0.002, hold 0.1 and decay 0.4, the gain
// at t = 0.302 is exp(-3.45), about 0.032, and at 0.502 it is 0.001. It goes on falling after that
// rather than stopping at zero. An attack of 0 skips the first line, so nothing is divided by
// zero.
double envelope(const Layer& layer, double t) {
    if (t < layer.attackSeconds) return t / layer.attackSeconds;
    const double falling = t - layer.attackSeconds - layer.holdSeconds;
    if (falling <= 0 || layer.decaySeconds <= 0) return 1;
    return std::exp(-DECAY_60DB * falling / layer.decaySeconds);
}

// The tremolo starts at full gain and dips to 1 - depth half a period later. It multiplies with
// the gate, so a layer can use both.
double modulation(const Layer& layer, double t) {
    double gain = 1;
    if (layer.tremoloHz > 0) gain *= 1 - layer.tremoloDepth * (0.5 - 0.5 * std::cos(2 * PI * layer.tremoloHz * t));
    if (layer.gateHz > 0) {
        const double phase = std::fmod(t * layer.gateHz, 1.0);
        // Each burst is half a sine wave, zero at both ends, so the gate opens and closes without
        // a click. At 10 Hz and duty 0.5 a burst lasts 50 ms, peaks at 25 ms and is followed by 50
        // ms of silence.
        gain *= phase < layer.gateDuty ? std::sin(PI * phase / layer.gateDuty) : 0;
    }
    return gain;
}

// Adds to what is already in the buffer, so layers overlap freely and the sum may exceed 1 until
// scaleToPeak.
void addLayer(const Layer& layer, std::vector<float>& mix) {
    const double totalSeconds = static_cast<double>(mix.size()) / SOUND_RATE_HZ;
    // The buffer includes the extra loop stretch, so a layer without a length also fills the part
    // that foldLoop needs.
    const double seconds = layer.lengthSeconds > 0 ? layer.lengthSeconds : totalSeconds - layer.startSeconds;
    const size_t first = static_cast<size_t>(layer.startSeconds * SOUND_RATE_HZ);
    // The inner min keeps the unsigned subtraction from wrapping round when a layer starts beyond
    // the end of the buffer.
    const size_t count = std::min(static_cast<size_t>(seconds * SOUND_RATE_HZ), mix.size() - std::min(first, mix.size()));
    Rng rng(layer.seed);
    Filter filter(layer.filter, layer.q);
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SOUND_RATE_HZ;
        // Measured against the layer's full length, even if the buffer ends earlier; a layer that
        // is cut short does not complete its glide.
        const double progress = t / seconds;
        double sample = oscillator(layer.wave, phase, rng, layer.density / SOUND_RATE_HZ);
        // The phase is accumulated rather than computed from t, so the wave stays continuous while
        // the pitch moves. At 440 Hz it advances by about 0.01 a sample. A glide from 440 to 880
        // Hz passes 622 Hz halfway, an equal musical interval on each side.
        phase = std::fmod(phase + glide(layer.hz, layer.toHz, progress) / SOUND_RATE_HZ, 1.0);
        if (!layer.filter.empty()) sample = filter.process(sample, glide(layer.cutoffHz, layer.cutoffToHz, progress));
        mix[first + i] += static_cast<float>(sample * layer.level * envelope(layer, t) * modulation(layer, t));
    }
}

// The extra stretch rendered past the end is folded over the start with an
// equal-power crossfade: the last sample leads straight into the first.
void foldLoop(std::vector<float>& samples, size_t loopSamples) {
    // The length that remains. With 2 s of sound and a 1 s loop, samples holds 132300 values and
    // length is 88200.
    const size_t length = samples.size() - loopSamples;
    // At i = 0 the weights are 0 and 1, so sample 0 becomes the old sample 88200, the natural
    // successor of 88199, where the loop ends. By the end of the fold the original start has taken
    // over.
    for (size_t i = 0; i < loopSamples; ++i) {
        const double w = 0.5 * PI * static_cast<double>(i) / static_cast<double>(loopSamples);
        samples[i] = static_cast<float>(samples[i] * std::sin(w) + samples[length + i] * std::cos(w));
    }
    samples.resize(length);
}

void removeDc(std::vector<float>& samples) {
    double sum = 0;
    for (const float s : samples) sum += s;
    const float mean = static_cast<float>(sum / static_cast<double>(samples.size()));
    for (float& s : samples) s -= mean;
}

// At 44100 Hz this is 44 samples in and 220 out, with the very first and last set to zero. In a
// sound shorter than both together the fades overlap and multiply.
void fadeEnds(std::vector<float>& samples) {
    const size_t in = std::min(samples.size(), static_cast<size_t>(FADE_IN_SECONDS * SOUND_RATE_HZ));
    const size_t out = std::min(samples.size(), static_cast<size_t>(FADE_OUT_SECONDS * SOUND_RATE_HZ));
    for (size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

// Silence is left alone, as there is no peak to divide by.
void scaleToPeak(std::vector<float>& samples, double peak) {
    float highest = 0;
    for (const float s : samples) highest = std::max(highest, std::fabs(s));
    if (highest <= 0) return;
    const float gain = static_cast<float>(peak) / highest;
    for (float& s : samples) s *= gain;
}

// A windowed-sinc low-pass for halving the rate: flat to about 9 kHz,
// below -70 dB from the new Nyquist frequency (11.025 kHz) up.
std::vector<double> halfRateTaps() {
    const int count = 129;
    // HALF_RATE_CUTOFF_HZ is a double, which keeps this from being an integer division that gives
    // 0.
    const double cutoff = HALF_RATE_CUTOFF_HZ / SOUND_RATE_HZ;  // cycles per sample
    std::vector<double> taps(count);
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        // The odd count puts one tap exactly at n = 0, where the sinc formula would be 0/0 and its
        // limit is used instead. The taps are symmetric around it, so the filter delays all
        // frequencies alike.
        const double n = i - (count - 1) / 2.0;
        const double sinc = n == 0 ? 2 * cutoff : std::sin(2 * PI * cutoff * n) / (PI * n);
        const double phase = 2 * PI * i / (count - 1);
        const double blackman = 0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2 * phase);
        taps[i] = sinc * blackman;
        sum += taps[i];
    }
    for (double& tap : taps) tap /= sum;  // unity gain at 0 Hz
    return taps;
}

// The recipe of every sound in the game's asset table, in name order.
std::vector<std::filesystem::path> recipeFiles(const std::string& recipeDir) {
    // The table decides what is rendered: a recipe file that it does not name is ignored, and a
    // named one that is missing makes loadRecipe fail.
    std::vector<std::filesystem::path> files;
    for (const char* name : AssetTable::SOUNDS) {
        files.push_back(std::filesystem::path(recipeDir) / (std::string(name) + ".recipe"));
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool loadRecipe(const std::filesystem::path& file, SoundRecipe& recipe) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    // If the file cannot be read, parsing is skipped and error stays empty; the state of the
    // stream then picks the message.
    if (!in || !parseRecipe(text.str(), recipe, error)) {
        std::fprintf(stderr, "artgen: %s: %s\n", file.string().c_str(), in ? error.c_str() : "cannot be read");
        return false;
    }
    return true;
}
}  // namespace

// Appends to recipe.layers and leaves unnamed fields as they were, so callers pass a fresh
// SoundRecipe. After a failure the recipe may be half filled.
bool parseRecipe(const std::string& text, SoundRecipe& recipe, std::string& error) {
    std::istringstream lines(text);
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        // Without a '#', find gives npos and the whole line is kept. Blank and comment lines are
        // skipped but still counted, so the number in an error matches the text.
        std::istringstream words(line.substr(0, line.find('#')));
        std::string statement;
        if (!(words >> statement)) continue;
        bool ok = true;
        if (statement == "layer") {
            recipe.layers.emplace_back();
            ok = parseLayer(words, recipe.layers.back(), error);
        } else if (statement == "rate") {
            ok = static_cast<bool>(words >> recipe.rateHz) &&
                 (recipe.rateHz == SOUND_RATE_HZ || recipe.rateHz * 2 == SOUND_RATE_HZ);
            if (!ok) error = "rate is " + std::to_string(SOUND_RATE_HZ) + " or half of it";
        } else if (statement == "seconds" || statement == "peak" || statement == "loop") {
            double& field = statement == "seconds" ? recipe.seconds
                            : statement == "peak"  ? recipe.peak
                                                   : recipe.loopSeconds;
            ok = static_cast<bool>(words >> field);
            if (!ok) error = statement + " needs a number";
        } else {
            ok = false;
            error = "unknown statement '" + statement + "'";
        }
        if (!ok) {
            error = "line " + std::to_string(lineNumber) + ": " + error;
            return false;
        }
    }
    // Concerns the recipe as a whole, so the message has no line number. A peak below 1 keeps the
    // scaled samples inside the range of the 16-bit file.
    if (recipe.seconds <= 0 || recipe.layers.empty() || recipe.peak <= 0 || recipe.peak >= 1) {
        error = "a recipe needs seconds, a peak below 1 and at least one layer";
        return false;
    }
    return true;
}

// Scaling comes last because folding, removing DC and fading all change the peak.
std::vector<float> renderRecipe(const SoundRecipe& recipe) {
    const size_t loopSamples = static_cast<size_t>(recipe.loopSeconds * SOUND_RATE_HZ);
    std::vector<float> samples(static_cast<size_t>(recipe.seconds * SOUND_RATE_HZ) + loopSamples, 0.0f);
    for (const Layer& layer : recipe.layers) addLayer(layer, samples);
    // A loop is not faded, since that would leave a dip at every repeat. Its mean is taken after
    // folding, which changes it. In a one-shot the mean goes first: subtracting it after the fade
    // would lift the silent ends off zero and bring back a click.
    if (loopSamples > 0) {
        foldLoop(samples, loopSamples);
        removeDc(samples);
    } else {
        removeDc(samples);
        fadeEnds(samples);
    }
    scaleToPeak(samples, recipe.peak);
    return samples;
}

// The filter is evaluated only at the samples that are kept. It must come before the thinning, or
// content above 11.025 kHz would fold down into the audible range.
std::vector<float> atRecipeRate(const SoundRecipe& recipe, const std::vector<float>& rendered) {
    if (recipe.rateHz == SOUND_RATE_HZ || rendered.empty()) return rendered;
    const std::vector<double> taps = halfRateTaps();
    const long centre = static_cast<long>(taps.size() / 2);
    const long length = static_cast<long>(rendered.size());
    const bool looping = recipe.loopSeconds > 0;
    std::vector<float> halved(rendered.size() / 2);
    for (size_t out = 0; out < halved.size(); ++out) {
        double sum = 0;
        for (long k = 0; k < static_cast<long>(taps.size()); ++k) {
            // The centre tap falls on the sample being kept. For out = 10, k = 64 reads sample 20
            // and k = 0 reads -44: in a loop that is the 44th sample from the end, in a one-shot
            // it counts as silence.
            long at = 2 * static_cast<long>(out) + k - centre;
            if (looping) {
                // The remainder of a negative number is negative or zero in C++, hence the added
                // length and the second remainder.
                at = (at % length + length) % length;
            } else if (at < 0 || at >= length) {
                continue;
            }
            sum += taps[static_cast<size_t>(k)] * rendered[static_cast<size_t>(at)];
        }
        halved[out] = static_cast<float>(sum);
    }
    return halved;
}

bool writeWav(const std::string& path, const std::vector<float>& samples, int rateHz) {
    SF_INFO info = {};
    info.samplerate = rateHz;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) return false;
    const sf_count_t frames = static_cast<sf_count_t>(samples.size());
    const bool written = sf_writef_float(file, samples.data(), frames) == frames;
    // The file is closed first, so the handle is released even when the write came up short.
    return sf_close(file) == 0 && written;
}

// Files written before a failure stay in place. The output folder must already exist.
bool renderSounds(const std::string& recipeDir, const std::string& outDir) {
    const auto files = recipeFiles(recipeDir);
    if (files.empty()) {
        std::fprintf(stderr, "artgen: no recipes in %s\n", recipeDir.c_str());
        return false;
    }
    for (const auto& file : files) {
        SoundRecipe recipe;
        if (!loadRecipe(file, recipe)) return false;
        const std::string out = outDir + "/" + file.stem().string() + ".wav";
        if (!writeWav(out, atRecipeRate(recipe, renderRecipe(recipe)), recipe.rateHz)) {
            std::fprintf(stderr, "artgen: cannot write %s\n", out.c_str());
            return false;
        }
    }
    return true;
}

// Everything stays at SOUND_RATE_HZ here, half-rate recipes included, because one WAV has a single
// rate. If the first sound lasts 2 s, the second is listed at 2.50 s, after the half-second gap.
bool writeSoundReview(const std::string& recipeDir, const std::string& outFile) {
    std::vector<float> review;
    for (const auto& file : recipeFiles(recipeDir)) {
        SoundRecipe recipe;
        if (!loadRecipe(file, recipe)) return false;
        std::printf("%7.2f s  %s\n", static_cast<double>(review.size()) / SOUND_RATE_HZ, file.stem().string().c_str());
        const std::vector<float> sound = renderRecipe(recipe);
        review.insert(review.end(), sound.begin(), sound.end());
        review.insert(review.end(), static_cast<size_t>(REVIEW_GAP_SECONDS * SOUND_RATE_HZ), 0.0f);
    }
    return !review.empty() && writeWav(outFile, review, SOUND_RATE_HZ);
}

}  // namespace art
