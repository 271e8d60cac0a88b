// The browser build's sounds: its data folder holds each WAV's samples raw
// beside where the WAV would be (NAME.pcm: 16-bit little-endian mono, as the
// generator writes them) and their rate (NAME.rate: the number in text), both
// laid out from the generator's WAV at build time (web/stageData.cmake).
#include <fstream>
#include <iterator>

#include "soundFile.h"

namespace {
std::string withExtension(const std::string& path, const std::string& extension) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + extension;
}

int readRateHz(const std::string& path) {
    std::ifstream file(path);
    int rateHz = 0;
    return file >> rateHz && rateHz > 0 ? rateHz : 0;
}
}  // namespace

DecodedSound SoundFile::decode(const std::string& path) {
    DecodedSound sound;
    std::ifstream samples(withExtension(path, ".pcm"), std::ios::binary);
    if (!samples) {
        sound.problem = "is missing";
        return sound;
    }
    sound.rateHz = readRateHz(withExtension(path, ".rate"));
    if (sound.rateHz == 0) {
        sound.problem = "cannot be decoded (its rate is missing)";
        return sound;
    }
    const std::string bytes((std::istreambuf_iterator<char>(samples)), std::istreambuf_iterator<char>());
    sound.samples.resize(bytes.size() / 2);
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        const unsigned low = static_cast<unsigned char>(bytes[2 * i]);
        const unsigned high = static_cast<unsigned char>(bytes[2 * i + 1]);
        sound.samples[i] = static_cast<int16_t>(static_cast<uint16_t>(low | high << 8));
    }
    if (sound.samples.empty()) {
        sound.problem = "holds no sound";
    } else if (bytes.size() % 2 != 0) {
        sound.problem = "is cut short; it plays what there is";
    }
    return sound;
}
