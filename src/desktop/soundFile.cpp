#include "soundFile.h"

#include <sndfile.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
const sf_count_t DECODE_CHUNK_FRAMES = 4096;

// libsndfile reads a cut-off file up to its end, and notes in its log that
// the sample data was announced longer than it is.
bool isCutShort(SNDFILE* file) {
    char log[2048] = {};
    sf_command(file, SFC_GET_LOG_INFO, log, sizeof log);
    const char* data = std::strstr(log, "\ndata");
    const char* lineEnd = data != nullptr ? std::strchr(data + 1, '\n') : nullptr;
    const char* shouldBe = data != nullptr ? std::strstr(data, "(should be") : nullptr;
    return shouldBe != nullptr && (lineEnd == nullptr || shouldBe < lineEnd);
}

bool exists(const std::string& path) {
    struct stat info = {};
    return stat(path.c_str(), &info) == 0;
}

// libsndfile gives a 16-bit sample s as s / 32768: scaled back by the same
// factor, a 16-bit file decodes to its own samples.
int16_t toPcm16(float sample) {
    return static_cast<int16_t>(std::lround(std::clamp(sample * 32768.0f, -32768.0f, 32767.0f)));
}

// Reads every frame there is, averaging the channels.
std::vector<int16_t> readMono(SNDFILE* file, int channels, sf_count_t announcedFrames) {
    std::vector<int16_t> mono;
    mono.reserve(static_cast<size_t>(std::max<sf_count_t>(announcedFrames, 0)));
    std::vector<float> chunk(static_cast<size_t>(DECODE_CHUNK_FRAMES * channels));
    sf_count_t read = 0;
    while ((read = sf_readf_float(file, chunk.data(), DECODE_CHUNK_FRAMES)) > 0) {
        for (sf_count_t frame = 0; frame < read; ++frame) {
            float sum = 0.0f;
            for (int c = 0; c < channels; ++c) sum += chunk[static_cast<size_t>(frame * channels + c)];
            mono.push_back(toPcm16(sum / static_cast<float>(channels)));
        }
    }
    return mono;
}
}  // namespace

DecodedSound SoundFile::decode(const std::string& path) {
    DecodedSound sound;
    if (!exists(path)) {
        sound.problem = "is missing";
        return sound;
    }
    SF_INFO info = {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        sound.problem = std::string("cannot be decoded (") + sf_strerror(nullptr) + ")";
        return sound;
    }
    sound.samples = readMono(file, info.channels, info.frames);
    sound.rateHz = info.samplerate;
    const bool cutShort = isCutShort(file);
    sf_close(file);
    if (sound.samples.empty()) {
        sound.problem = "holds no sound";
    } else if (cutShort) {
        sound.problem = "is cut short; it plays what there is";
    }
    return sound;
}
