// The sounds as each build decodes them, against libsndfile's own 16-bit
// reading of the generator's WAV, for every sound of the asset table: the same
// rate, 16-bit mono, the same frames, sample for sample. Compiled twice:
// soundFileTests decodes with the desktop's reader (src/desktop/soundFile.cpp)
// from the WAVs; webSoundFileTests with the browser build's reader
// (src/web/soundFileWeb.cpp, compiled natively into that program alone, as it
// defines the same SoundFile) from the raw samples the browser build lays out
// (web/stageData.cmake). Both passing, the page plays the desktop's samples.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <string>
#include <vector>

#include "assetTable.h"
#include "soundFile.h"

namespace {
const std::string WAV_FOLDER = std::string(ASSET_ROOT) + "/sounds/";
const std::string DECODED_FOLDER = std::string(DECODED_ROOT) + "/sounds/";  // what the build's reader reads

struct WavFile {
    int format = 0;
    int channels = 0;
    int rateHz = 0;
    std::vector<int16_t> frames;  // as the file holds them, interleaved
    bool opened = false;
};

WavFile readWithLibsndfile(const std::string& path) {
    WavFile wav;
    SF_INFO info = {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) return wav;
    wav.opened = true;
    wav.format = info.format;
    wav.channels = info.channels;
    wav.rateHz = info.samplerate;
    wav.frames.resize(static_cast<size_t>(info.frames * info.channels));
    wav.frames.resize(static_cast<size_t>(sf_readf_short(file, wav.frames.data(), info.frames) * info.channels));
    sf_close(file);
    return wav;
}

size_t firstDifference(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return i;
}
}  // namespace

TEST(SoundFile, EverySoundDecodesAsLibsndfileReadsItsWav) {
    for (int sound = 0; sound < AssetTable::SOUND_COUNT; ++sound) {
        const std::string name = AssetTable::SOUNDS[sound];
        SCOPED_TRACE(name);
        const WavFile wav = readWithLibsndfile(WAV_FOLDER + AssetTable::soundFile(sound));
        ASSERT_TRUE(wav.opened) << sf_strerror(nullptr);
        // Decoded samples are 16-bit mono: the same as the file's only when
        // the file is so.
        EXPECT_EQ(wav.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        EXPECT_EQ(wav.channels, 1);

        // The game asks for the WAV's path; the browser reads what lies beside it.
        const DecodedSound decoded = SoundFile::decode(DECODED_FOLDER + AssetTable::soundFile(sound));
        EXPECT_EQ(decoded.problem, "");
        EXPECT_EQ(decoded.rateHz, wav.rateHz);
        ASSERT_EQ(decoded.samples.size(), wav.frames.size());
        const size_t differs = firstDifference(decoded.samples, wav.frames);
        EXPECT_EQ(differs, wav.frames.size()) << "first different sample: " << differs;
    }
}
