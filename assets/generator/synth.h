// The sound synthesizer: turns a recipe (a small text file of layered
// oscillators, noise, envelopes and filters) into mono samples.
//
// A recipe, one statement a line, '#' starts a comment:
//   seconds 0.4           length of the sound
//   peak 0.8              the finished sound is scaled to this peak (0..1)
//   loop 2                render 2 s more and fold them over the start, so
//                         the sound repeats without a seam
//   rate 22050            the file's sample rate: SOUND_RATE_HZ (the default)
//                         or half of it, for sounds with nothing above 10 kHz
//   layer KEY=VALUE ...   one voice; the keys are listed at Layer below
// Every layer is rendered, summed, freed of DC, faded at its ends (unless it
// loops) and scaled to the peak.
#pragma once

#include <string>
#include <vector>

namespace art {

const int SOUND_RATE_HZ = 44100;

struct Layer {
    std::string wave = "sine";  // sine, triangle, square, saw, noise or dust (random clicks)
    double hz = 440;            // start pitch; ignored by noise and dust
    double toHz = 0;            // pitch at the layer's end (exponential glide); 0: no glide
    double startSeconds = 0;    // when the layer begins
    double lengthSeconds = 0;   // 0: to the end of the sound
    double level = 0.5;
    double attackSeconds = 0.002;  // linear rise
    double holdSeconds = 0;        // at full level after the rise
    double decaySeconds = 0;       // then falls by 60 dB over this time; 0: no fall
    std::string filter;            // lowpass, highpass, bandpass or empty
    double cutoffHz = 1000;
    double cutoffToHz = 0;         // cutoff at the layer's end (exponential sweep); 0: fixed
    double q = 0.707;
    double tremoloHz = 0;          // amplitude wobble
    double tremoloDepth = 0;       // 0..1
    double gateHz = 0;             // smooth on/off bursts (cricket chirps)
    double gateDuty = 0.5;         // share of a gate period that sounds
    double density = 200;          // dust: clicks per second
    unsigned seed = 1;             // noise and dust
};

struct SoundRecipe {
    double seconds = 0;
    double peak = 0.8;
    double loopSeconds = 0;
    int rateHz = SOUND_RATE_HZ;  // of the file written; rendering is always at SOUND_RATE_HZ
    std::vector<Layer> layers;
};

// Reads a recipe; on failure returns false and says why in error.
bool parseRecipe(const std::string& text, SoundRecipe& recipe, std::string& error);
// The finished sound at SOUND_RATE_HZ.
std::vector<float> renderRecipe(const SoundRecipe& recipe);
// The rendered sound at the recipe's own rate: at half the rate, low-passed
// below 10 kHz and every second sample kept (a loop filtered round its seam).
std::vector<float> atRecipeRate(const SoundRecipe& recipe, const std::vector<float>& rendered);
// A 16-bit mono WAV file.
bool writeWav(const std::string& path, const std::vector<float>& samples, int rateHz);

// Renders every RECIPE_DIR/*.recipe into OUT_DIR/NAME.wav.
bool renderSounds(const std::string& recipeDir, const std::string& outDir);
// One WAV of every recipe in name order with a short gap between them;
// prints where each sound starts.
bool writeSoundReview(const std::string& recipeDir, const std::string& outFile);

}  // namespace art
