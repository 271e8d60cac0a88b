// SoundFile: a sound file decoded for the sound board. The desktop reads the
// generator's WAV files with libsndfile; the browser build reads the raw
// samples its data folder holds beside them (soundFileWeb.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A sound file decoded to 16-bit mono at its own rate.
struct DecodedSound {
    std::vector<int16_t> samples;
    int rateHz = 0;
    std::string problem;  // empty when the whole file was read
};

class SoundFile {
public:
    // Every sample there is, even of a damaged file; the problem names what
    // was wrong ("is missing", "cannot be decoded (...)", "holds no sound",
    // "is cut short; it plays what there is").
    static DecodedSound decode(const std::string& path);
};
