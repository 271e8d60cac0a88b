// SoundBoard: its bookkeeping without a device (the pool, panning), decoding
// files of every shape, and, through OpenAL Soft's wave backend, a crowd of
// blasts that stays below full scale.
#include <gtest/gtest.h>

#include <sndfile.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "helper.h"
#include "soundBoard.h"

namespace fs = std::filesystem;

namespace {
// More than the pool's EFFECT_VOICES, so a frame of blasts must steal voices. The bookkeeping test
// and the captured mix both use it.
const int BLASTS_IN_ONE_FRAME = 20;

// A temporary folder that lives as long as its object. Declare it before whatever uses its files:
// locals are destroyed in reverse order, so it is then removed last.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "zandrel-sound-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, hence the writable buffer. If it fails, path
        // stays empty, and the destructor then has nothing to remove.
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~ScratchFolder() {
        // The error_code overload keeps remove_all from throwing out of the destructor; a failed
        // clean-up does not fail a test.
        std::error_code ignored;
        if (!path.empty()) fs::remove_all(path, ignored);
    }
    fs::path path;
};

// A tone of the given amplitude in every channel, one second long.
void writeTone(const std::string& path, int rateHz, int channels, int format, double amplitude) {
    SF_INFO info = {};
    info.samplerate = rateHz;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // A fatal assertion leaves only this helper: the calling test is marked failed but runs on.
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    std::vector<double> frames(static_cast<size_t>(rateHz * channels));
    for (int i = 0; i < rateHz; ++i) {
        // Frames are interleaved, and each channel gets the same value, so averaging the channels
        // down to mono keeps the amplitude.
        for (int c = 0; c < channels; ++c) frames[static_cast<size_t>(i * channels + c)] = amplitude * std::sin(2 * Helper::PI * 440 * i / rateHz);
    }
    // The count is in frames, not single values: rateHz frames make exactly one second whatever
    // the number of channels.
    sf_writef_double(file, frames.data(), rateHz);
    sf_close(file);
}

int peakOf(const std::vector<int16_t>& samples) {
    int peak = 0;
    // Widened to int because the magnitude of -32768 does not fit in int16_t.
    for (const int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}
}  // namespace

// Pan is linear around the centre at x = 10 and reaches full left or right 11.6 units away. So
// 15.8 gives 5.8 / 11.6 = 0.5, while -30 and 40 lie beyond the edges and are held at -1 and 1.
TEST(SoundBoard, PansByTheViewsEdges) {
    const struct {
        float x, pan;
    } cases[] = {{-1.6f, -1.0f}, {21.6f, 1.0f}, {10.0f, 0.0f}, {-30.0f, -1.0f}, {40.0f, 1.0f}, {15.8f, 0.5f}};
    for (const auto& c : cases) EXPECT_NEAR(SoundBoard::panForX(c.x), c.pan, 1e-5) << c.x;
}

// Twenty blasts at once on sixteen voices: the four oldest give way, the newest all sound.
TEST(SoundBoard, ACrowdStealsTheOldestVoicesAndKeepsTheNewest) {
    SoundBoard board;
    // No device is opened and no file loaded here, so the test supplies the length from which the
    // end of each voice is reckoned.
    board.lengthsSeconds[SOUND_BIG_BLAST] = 1.6;
    for (int i = 0; i < BLASTS_IN_ONE_FRAME; ++i) board.playAt(SOUND_BIG_BLAST, static_cast<float>(i), 0.0);
    std::vector<uint64_t> orders;
    for (const SoundBoard::Voice& voice : board.voices) orders.push_back(voice.order);
    // Which slot holds which blast does not matter, only which plays survive, so the orders are
    // compared sorted.
    std::sort(orders.begin(), orders.end());
    for (int v = 0; v < SoundBoard::EFFECT_VOICES; ++v) {
        // Orders count up from 1. With 20 plays on 16 voices, 1 to 4 are gone and the sorted rest
        // runs from 20 - 16 + 0 + 1 = 5 up to 20.
        EXPECT_EQ(orders[static_cast<size_t>(v)], static_cast<uint64_t>(BLASTS_IN_ONE_FRAME - SoundBoard::EFFECT_VOICES + v + 1));
    }
    EXPECT_EQ(board.playingVoices(0.5), SoundBoard::EFFECT_VOICES);
    EXPECT_EQ(board.playingVoices(2.0), 0);
}

// The roll is the oldest voice but lasts until 1.5 s, while the shots end at 0.2 s. At 1.0 s the
// pool is full of entries, yet the new shot must take voice 1, the first finished one. Choosing by
// age alone would cut off the roll in voice 0.
TEST(SoundBoard, AFinishedVoiceIsTakenBeforeAPlayingOne) {
    SoundBoard board;
    board.lengthsSeconds[SOUND_CAR_FIRES] = 0.2;
    board.lengthsSeconds[SOUND_CAR_DIES] = 1.5;
    board.playAt(SOUND_CAR_DIES, 0.0f, 0.0);
    for (int i = 1; i < SoundBoard::EFFECT_VOICES; ++i) board.playAt(SOUND_CAR_FIRES, 5.0f, 0.0);
    board.playAt(SOUND_CAR_FIRES, 21.6f, 1.0);  // the shots are over, the death roll is not
    const SoundBoard::Voice& roll = board.voices[0];
    EXPECT_EQ(roll.event, SOUND_CAR_DIES);
    EXPECT_EQ(roll.order, 1u);
    EXPECT_EQ(board.voices[1].order, static_cast<uint64_t>(SoundBoard::EFFECT_VOICES + 1));
    EXPECT_FLOAT_EQ(board.voices[1].pan, 1.0f);
}

// Effects alone play at full gain; a crowd shares no more than 1.8 effects' worth.
TEST(SoundBoard, ACrowdSharesItsGain) {
    EXPECT_FLOAT_EQ(SoundBoard::crowdGain(1), 1.0f);
    for (int n = 2; n <= SoundBoard::EFFECT_VOICES; ++n) {
        EXPECT_LT(SoundBoard::crowdGain(n), SoundBoard::crowdGain(n - 1));
        // The bound is on the summed gain: two effects get at most 0.9 each, sixteen at most
        // 0.1125. The small addition allows for float rounding.
        EXPECT_LE(SoundBoard::crowdGain(n) * static_cast<float>(n), 1.8f + 1e-5f);
    }
}

// Whatever a file's rate, channels or sample width, it becomes mono at its own rate, as loud as it was.
TEST(SoundBoard, DecodesOtherRatesChannelsAndWidths) {
    const ScratchFolder folder;
    const struct {
        const char* name;
        int rateHz, channels, format;
    } cases[] = {
        {"mono16.wav", 44100, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
        {"stereo24.wav", 48000, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_24},
        {"mono8.wav", 22050, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_U8},
        {"stereoFloat.wav", 32000, 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT},
        {"quad32.wav", 96000, 4, SF_FORMAT_WAV | SF_FORMAT_PCM_32},
        {"mono.flac", 16000, 1, SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
    };
    for (const auto& c : cases) {
        const std::string path = (folder.path / c.name).string();
        writeTone(path, c.rateHz, c.channels, c.format, 0.5);
        const DecodedSound sound = SoundBoard::decode(path);
        EXPECT_EQ(sound.problem, "") << c.name;
        EXPECT_EQ(sound.rateHz, c.rateHz) << c.name;
        // One second of mono holds as many samples as the rate; stereo left interleaved would give
        // twice that.
        EXPECT_EQ(sound.samples.size(), static_cast<size_t>(c.rateHz)) << c.name;
        // Half of full scale is 0.5 * 32768 = 16384. The tolerance leaves room for the 8-bit file,
        // where one step is 256 in 16-bit terms.
        EXPECT_NEAR(peakOf(sound.samples), 16384, 300) << c.name;
    }
}

TEST(SoundBoard, SaysWhatIsWrongWithABadFile) {
    const ScratchFolder folder;
    const std::string good = (folder.path / "good.wav").string();
    writeTone(good, 44100, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.5);
    const std::string cut = (folder.path / "cut.wav").string();
    fs::copy_file(good, cut);
    // The header survives and still announces the full length, so half the samples can be decoded
    // and the shortfall noticed.
    fs::resize_file(cut, fs::file_size(good) / 2);
    const std::string empty = (folder.path / "empty.wav").string();
    std::ofstream(empty).close();
    const std::string noise = (folder.path / "noise.wav").string();
    // The fixed seed makes the noise the same bytes in every run.
    std::mt19937 generator(7);
    std::ofstream out(noise, std::ios::binary);
    for (int i = 0; i < 4096; ++i) out.put(static_cast<char>(generator() & 0xFF));
    // Closed here so that the buffered bytes are on disk before decode reads them.
    out.close();
    const struct {
        std::string path, problem;
        bool playsSomething;
    } cases[] = {
        {(folder.path / "missing.wav").string(), "is missing", false},
        {empty, "cannot be decoded", false},
        {noise, "cannot be decoded", false},
        {cut, "is cut short", true},
    };
    for (const auto& c : cases) {
        const DecodedSound sound = SoundBoard::decode(c.path);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: the message may go on with details.
        EXPECT_EQ(sound.problem.rfind(c.problem, 0), 0u) << c.path << ": " << sound.problem;
        EXPECT_EQ(!sound.samples.empty(), c.playsSomething) << c.path;
    }
}

// The real library on its wave backend: twenty big blasts in one frame over
// the ambience; the mix never reaches full scale. Also prints what loading
// takes and how much the sounds hold.
TEST(SoundBoard, TwentyBlastsInOneFrameStayBelowFullScale) {
    const ScratchFolder folder;
    const std::string capture = (folder.path / "mix.wav").string();
    const std::string config = (folder.path / "wave.conf").string();
    std::ofstream(config) << "[general]\ndrivers = wave\nsample-type = float32\n[wave]\nfile = " << capture << "\n";
    // Must be set before the board opens its device, as OpenAL Soft looks for its configuration
    // when it starts up.
    setenv("ALSOFT_CONF", config.c_str(), 1);
    SoundBoard board;
    const auto loading = std::chrono::steady_clock::now();
    board.open(std::string(ASSET_ROOT) + "/sounds");
    const double loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loading).count();
    unsetenv("ALSOFT_CONF");
    ASSERT_NE(board.context, nullptr);
    double bytes = 0;
    for (int e = 0; e < SOUND_COUNT; ++e) {
        ASSERT_NE(board.buffers[e], 0u) << SoundBoard::fileName(static_cast<SoundEvent>(e));
        ALint size = 0;
        alGetBufferi(board.buffers[e], AL_SIZE, &size);
        bytes += size;
    }
    std::printf("opening the device and loading %d sounds took %.1f ms; they hold %.2f MB\n", SOUND_COUNT, loadMs,
                bytes / 1e6);
    EXPECT_LE(bytes, 8e6);

    // All at the centre, so the blasts pile up equally in both channels instead of being spread by
    // panning.
    for (int i = 0; i < BLASTS_IN_ONE_FRAME; ++i) board.play(SOUND_BIG_BLAST, 10.0f);
    // The backend mixes in real time: wait until the blasts are all in the file.
    const double blastSeconds = board.lengthsSeconds[SOUND_BIG_BLAST] * 1.1 + 0.5;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Seconds of sound so far, judged by file size: 44100 frames of two 4-byte floats are 352800
    // bytes a second. Until the file exists it counts as 0.
    auto captured = [&] { return fs::exists(capture) ? static_cast<double>(fs::file_size(capture)) / (44100 * 8) : 0; };
    // The deadline only keeps a stalled backend from hanging the test; a capture left too short is
    // caught by the length check below.
    while (captured() < blastSeconds && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Closing ends the capture, so the file no longer grows when libsndfile reads its header and
    // length.
    board.close();

    SF_INFO info = {};
    SNDFILE* file = sf_open(capture.c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    std::vector<float> mix(static_cast<size_t>(info.frames * info.channels));
    sf_readf_float(file, mix.data(), info.frames);
    sf_close(file);
    ASSERT_GE(static_cast<double>(info.frames) / info.samplerate, blastSeconds - 0.1);
    float peak = 0;
    for (const float s : mix) peak = std::max(peak, std::fabs(s));
    std::printf("twenty blasts at once: mix peak %.3f (%.2f dBFS)\n", peak, 20 * std::log10(peak));
    // The capture is in float, which can hold values above 1.0, so an overshoot would show in the
    // peak.
    EXPECT_LT(peak, 1.0f);
    // The lower bound keeps a silent or nearly silent capture from passing; 0.3 is about -10.5
    // dBFS.
    EXPECT_GT(peak, 0.3f) << "the blasts are hardly heard";
}

