// A lost audio device, on the real game core, scripted and seeded
// (tests/support/scriptedGame.h): the device the game plays on says it is no
// longer connected, the default device cannot be opened for a while, then one
// can. Every device the game opens is OpenAL Soft's loopback one
// (tests/support/loopbackAudio.h). After every step the test mixes that
// step's 1/60 s of the device the game plays on (nothing while it is lost: a
// lost device mixes nothing), sets the board's clock to the steps', and waits
// for a try at a device that the board started on its worker, as a quick open
// has finished by the board's next look. So the looks, the tries and the mix
// all go by the steps, whatever the machine's speed.
//
// Each row: a game into play and a shot at full volume, whose loudest 50 ms in
// the mix is the reference; the row's keys before the loss; the loss, with
// the next opens refused; the keys while lost; steps until the board has a
// device again, where the ambience, the volume and what was said are checked;
// the keys after; and a shot in play, whose loudest 50 ms must be the
// reference scaled by the player's volume (within a decibel: the pitch of
// each shot varies a little, and the night plays beneath it).
#include <gtest/gtest.h>

#include <AL/al.h>
#include <AL/alc.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "glContext.h"
#include "helper.h"
#include "loopbackAudio.h"
#include "myReferences.h"
#include "scriptedGame.h"

using namespace Enums;

namespace {
const unsigned RANDOM_SEED = 1;
const double STEP_SECONDS = 1.0 / 60;
const size_t FRAMES_PER_STEP = loopbackAudio::RATE_HZ / 60;
const int MOST_STEPS_TO_RETURN = 60 * 20;
const double AMBIENCE_GAIN = 0.25;            // the night's gain as mixed, at full volume
const double SHOT_TOLERANCE_DB = 1.0;
const double SILENT_DB = -90.0;
// A few times a second, and every second or two: in steps of 1/60 s.
const int MOST_STEPS_TO_NOTICE = 16;          // a look every 0.25 s, plus the step it falls in
const int FEWEST_STEPS_BETWEEN_TRIES = 60;
const int MOST_STEPS_BETWEEN_TRIES = 120;
const char* const LOSS_LINE = "SoundBoard: the audio device was lost; the game plays on silently and looks for one\n";
const char* const BACK_LINE = "SoundBoard: an audio device is back; the sound plays again\n";

std::vector<std::string> wordsOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::string wordsFrom(const std::string& text, size_t first) {
    const std::vector<std::string> words = wordsOf(text);
    std::string rest;
    for (size_t i = first; i < words.size(); ++i) rest += (rest.empty() ? "" : " ") + words[i];
    return rest;
}

float sourceGain(ALuint source) {
    ALfloat gain = -1.0f;
    alGetSourcef(source, AL_GAIN, &gain);
    return gain;
}

ALint sourceState(ALuint source) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

float listenerGain() {
    ALfloat gain = -1.0f;
    alGetListenerf(AL_GAIN, &gain);
    return gain;
}

// How the board stood at the step it had a device again.
struct Return {
    GameState state = STATE_INITIAL;
    float menuTransition = -1.0f;
    float playShare = -1.0f;
    float menuNightGain = -1.0f, playNightGain = -1.0f;
    bool nightsPlaying = false;
    float listenerGain = -1.0f;
    float volumeGain = -1.0f;
    bool effectsHeld = true;
};

// A game on the loopback device, mixed step by step (see the top).
class Session {
public:
    Session() : run(RANDOM_SEED) {
        run.afterStep = [this] { afterStep(); };
    }
    ~Session() {
        loopbackAudio::unplugged = nullptr;
        loopbackAudio::refusedOpens = 0;
    }

    ModelManager& game() { return run.core(); }
    SoundBoard& board() { return run.core().sound; }

    // The device the game plays on goes; the next opens are refused.
    void unplug(int refusedOpens) {
        lostDevice = board().device;
        loopbackAudio::refusedOpens = refusedOpens;
        loopbackAudio::unplugged = lostDevice;
        stepsAtLoss = gameSteps;
        allStepsAtLoss = allSteps;
        tryAtSteps.clear();
        returned = false;
    }

    // Clears the world, shoots, and gives the loudest 50 ms of the next 0.3 s
    // of the mix; what the board was asked to play meanwhile must be the shot alone.
    double shotDb() {
        const std::string settled = run.run("60 clear");
        EXPECT_EQ(settled, "");
        const size_t heardBefore = wordsOf(run.heard).size();
        mix.clear();
        EXPECT_EQ(run.run("space 18"), "");
        EXPECT_EQ(wordsFrom(run.heard, heardBefore), "car-fires") << "the world sounded over the shot";
        EXPECT_EQ(run.run("clear"), "");  // the shot, before it bursts somewhere
        return loopbackAudio::windowLevels(mix).loudestDb;
    }

    ScriptedGame run;
    ALCdevice* lostDevice = nullptr;
    int gameSteps = 0;            // steps the world took (not paused)
    int stepsAtLoss = 0;
    int allStepsAtLoss = 0;       // steps paused or not: a paused game looks at its device too
    std::vector<int> tryAtSteps;  // the steps (paused or not) at which the default device was tried, since the loss
    bool returned = false;
    Return atReturn;
    bool awaitTries = true;       // wait for a try in flight after every step
    loopbackAudio::Frames mix;    // since the last shot

private:
    void afterStep() {
        SoundBoard& sound = board();
        if (awaitTries && sound.reopening.valid()) sound.reopening.wait();
        ++allSteps;
        if (!game().pause.paused) ++gameSteps;
        using Clock = std::chrono::steady_clock;
        sound.createdAt = Clock::now() - std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(allSteps * STEP_SECONDS));
        for (; opensSeen < loopbackAudio::opensAsked.load(); ++opensSeen) tryAtSteps.push_back(allSteps);
        if (lostDevice != nullptr && !returned && sound.device != lostDevice && sound.device != nullptr) {
            returned = true;
            loopbackAudio::unplugged = nullptr;
            atReturn = returnNow();
        }
        if (sound.device != nullptr && sound.device != loopbackAudio::unplugged.load()) {
            loopbackAudio::render(sound.device, mix, FRAMES_PER_STEP);
        }
    }

    Return returnNow() {
        const SoundBoard& sound = board();
        Return now;
        now.state = game().getState();
        now.menuTransition = game().menuTransition;
        now.playShare = sound.playShare;
        now.menuNightGain = sourceGain(sound.ambience[0]);
        now.playNightGain = sourceGain(sound.ambience[1]);
        now.nightsPlaying = sourceState(sound.ambience[0]) == AL_PLAYING && sourceState(sound.ambience[1]) == AL_PLAYING;
        now.listenerGain = listenerGain();
        now.volumeGain = game().volume.gain();
        now.effectsHeld = sound.effectsPaused();
        return now;
    }

    int allSteps = 0;
    int opensSeen = loopbackAudio::opensAsked.load();
};

struct Row {
    const char* name;
    std::string before;      // keys and steps in play (after the reference shot) before the loss
    int refusedOpens;        // tries that find no device
    std::string whileLost;   // keys and steps while lost
    std::string heardLost;   // what the board was asked to play meanwhile
    std::string after;       // keys and steps after it is back, ending in play
    GameState stateBack;     // when the device is back
    float shareBack;         // the night's play share then: 0 the menu's, 1 play's
    float gainBack;          // the volume then
    float shotGain;          // the volume of the shot at the end
    bool pausedBack = false; // paused when the device is back: the effects held
};

const std::string INTO_PLAY = "space until-play";

// One loss each; the device comes back at the try after the refused ones.
const Row ROWS[] = {
    {"lost in play, turned down to half meanwhile", "", 2, "- - - - - 30 space 30", "car-fires", "", STATE_PLAYING, 1.0f,
     0.5f, 0.5f},
    {"lost in play, muted meanwhile, unmuted after", "", 1, "m 30", "", "m", STATE_PLAYING, 1.0f, 0.0f, 1.0f},
    {"muted before, found at the first try", "m", 0, "", "", "", STATE_PLAYING, 1.0f, 0.0f, 0.0f},
    {"turned down before, found at the first try, turned up after", "- - - -", 0, "", "", "= =", STATE_PLAYING, 1.0f,
     0.6f, 0.8f},
    {"lost in play, back in the menu meanwhile", "", 2, "esc until-menu", "to-menu", INTO_PLAY, STATE_INITIAL, 0.0f,
     1.0f, 1.0f},
    {"lost in the menu, a game started meanwhile", "esc until-menu", 2, INTO_PLAY, "start", "", STATE_PLAYING, 1.0f,
     1.0f, 1.0f},
    {"lost in play, paused meanwhile, found while paused", "", 1, "30 p 1", "", "p", STATE_PLAYING, 1.0f, 1.0f, 1.0f,
     true},
    // The keys once the board knows its device is lost (noticed within
    // MOST_STEPS_TO_NOTICE): they count all the same.
    {"turned down once the loss was noticed", "", 2, "30 - - - - - 30", "", "", STATE_PLAYING, 1.0f, 0.5f, 0.5f},
    {"muted once the loss was noticed, unmuted after", "- -", 2, "30 m 30", "", "m", STATE_PLAYING, 1.0f, 0.0f, 0.8f},
    {"turned down paused once the loss was noticed, found while paused", "", 1, "30 p 1 - - - 5", "", "p",
     STATE_PLAYING, 1.0f, 0.7f, 0.7f, true},
};

class LostDevice : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override { glContext::ensure(); }
};

std::string nameOf(const ::testing::TestParamInfo<Row>& info) { return rowTestName(info.param.name); }

double toDb(double gain) { return 20.0 * std::log10(gain); }
}  // namespace

TEST_P(LostDevice, TheGamePlaysOnAndTheSoundComesBackAsThePlayerLeftIt) {
    const Row& row = GetParam();
    Session session;
    SoundBoard& board = session.board();
    ModelManager& game = session.game();
    ASSERT_NE(board.device, nullptr) << "no loopback device";
    ASSERT_EQ(session.run.run(INTO_PLAY), "");
    const double fullDb = session.shotDb();
    ASSERT_GT(fullDb, SILENT_DB) << "the reference shot was not heard";
    ASSERT_EQ(session.run.run(row.before), "");

    const size_t heardAtLoss = wordsOf(session.run.heard).size();
    const double worldAtLoss = game.worldDisplacement;
    const double speedAtLoss = game.speed;
    testing::internal::CaptureStdout();
    session.unplug(row.refusedOpens);
    const std::string lostScript = session.run.run(row.whileLost);
    const bool lostAfterScript = !session.returned;
    const int gameStepsLost = session.gameSteps - session.stepsAtLoss;
    const bool back = session.run.stepUntil([&] { return session.returned; }, MOST_STEPS_TO_RETURN);
    const std::string said = testing::internal::GetCapturedStdout();
    ASSERT_EQ(lostScript, "");
    ASSERT_TRUE(lostAfterScript) << "the device came back before the keys of the loss were done";
    ASSERT_TRUE(back) << "no device again";

    // The game went on, silently, the board keeping what it was asked to play.
    EXPECT_EQ(said, std::string(LOSS_LINE) + BACK_LINE);
    EXPECT_EQ(wordsFrom(session.run.heard, heardAtLoss), row.heardLost);
    EXPECT_GE(game.worldDisplacement - worldAtLoss, speedAtLoss * gameStepsLost * STEP_SECONDS * 0.99)
        << "the world did not scroll on while the sound was lost";
    // Noticed at a look, tried at once, and again every second or two.
    ASSERT_EQ(session.tryAtSteps.size(), static_cast<size_t>(row.refusedOpens + 1));
    EXPECT_LE(session.tryAtSteps.front() - session.allStepsAtLoss, MOST_STEPS_TO_NOTICE);
    for (size_t i = 1; i < session.tryAtSteps.size(); ++i) {
        const int between = session.tryAtSteps[i] - session.tryAtSteps[i - 1];
        EXPECT_GE(between, FEWEST_STEPS_BETWEEN_TRIES) << "try " << i;
        EXPECT_LE(between, MOST_STEPS_BETWEEN_TRIES) << "try " << i;
    }

    // Back: the night of the state as it stands, at the player's volume, on the new device.
    const Return& atReturn = session.atReturn;
    EXPECT_FALSE(board.lost);
    EXPECT_NE(board.device, session.lostDevice);
    EXPECT_EQ(atReturn.state, row.stateBack);
    EXPECT_FLOAT_EQ(atReturn.playShare, row.shareBack);
    EXPECT_FLOAT_EQ(atReturn.playShare, atReturn.menuTransition);
    const double shareAngle = row.shareBack * Helper::PI / 2;
    const double nightGain = row.pausedBack ? AMBIENCE_GAIN / 2 : AMBIENCE_GAIN;  // about 6 dB quieter paused
    EXPECT_NEAR(atReturn.menuNightGain, nightGain * std::cos(shareAngle), 1e-4);
    EXPECT_NEAR(atReturn.playNightGain, nightGain * std::sin(shareAngle), 1e-4);
    EXPECT_TRUE(atReturn.nightsPlaying);
    EXPECT_EQ(atReturn.effectsHeld, row.pausedBack);
    EXPECT_NEAR(atReturn.volumeGain, row.gainBack, 1e-5);
    EXPECT_NEAR(atReturn.listenerGain, row.gainBack, 1e-5);

    // The next shot, heard at the player's volume.
    ASSERT_EQ(session.run.run(row.after), "");
    ASSERT_EQ(game.getState(), STATE_PLAYING);
    const double shot = session.shotDb();
    std::printf("%-62s full %6.1f dBFS, after %7.1f dBFS (%+.1f dB, volume %.1f)\n", row.name, fullDb, shot,
                shot - fullDb, row.shotGain);
    if (row.shotGain == 0.0f) {
        EXPECT_LT(shot, SILENT_DB) << "muted, yet heard";
    } else {
        EXPECT_NEAR(shot - fullDb, toDb(row.shotGain), SHOT_TOLERANCE_DB);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, LostDevice, ::testing::ValuesIn(ROWS), nameOf);

// The device is asked whether it is there a few times a second, not every
// frame; a device found again is watched as the first was, and each loss and
// each return says its line once.
TEST(SoundRecovery, TheDeviceIsWatchedAFewTimesASecondAndAgainAfterItsReturn) {
    glContext::ensure();
    Session session;
    ASSERT_NE(session.board().device, nullptr) << "no loopback device";
    ASSERT_EQ(session.run.run(INTO_PLAY), "");
    const int looksBefore = loopbackAudio::connectionLooks.load();
    ASSERT_EQ(session.run.run("120"), "");
    const int looksIn2Seconds = loopbackAudio::connectionLooks.load() - looksBefore;
    EXPECT_GE(looksIn2Seconds, 2 * 2);
    EXPECT_LE(looksIn2Seconds, 2 * 10);

    testing::internal::CaptureStdout();
    session.unplug(1);
    const bool firstBack = session.run.stepUntil([&] { return session.returned; }, MOST_STEPS_TO_RETURN);
    const std::string calmBetween = session.run.run("120");
    session.unplug(0);
    const bool secondBack = session.run.stepUntil([&] { return session.returned; }, MOST_STEPS_TO_RETURN);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(firstBack);
    EXPECT_EQ(calmBetween, "");
    EXPECT_TRUE(secondBack);
    EXPECT_EQ(said, std::string(LOSS_LINE) + BACK_LINE + LOSS_LINE + BACK_LINE);
    EXPECT_EQ(session.game().getState(), STATE_PLAYING);
}

// A device that takes its time to open holds up no frame: the game steps on
// while the try waits, and the board takes the device at a look after it opened.
TEST(SoundRecovery, NoStepWaitsForADeviceToOpen) {
    glContext::ensure();
    Session session;
    ASSERT_NE(session.board().device, nullptr) << "no loopback device";
    ASSERT_EQ(session.run.run(INTO_PLAY), "");
    session.awaitTries = false;
    loopbackAudio::holdOpens();
    const int heldTooLongBefore = loopbackAudio::opensHeldTooLong.load();
    session.unplug(0);
    SoundBoard& board = session.board();
    const bool tryStarted = session.run.stepUntil([&] { return board.reopening.valid(); }, MOST_STEPS_TO_NOTICE);
    const bool openHeld = tryStarted && loopbackAudio::awaitAHeldOpen();
    const std::string whileOpening = session.run.run("space 180");
    const bool tryInFlight = board.reopening.valid();
    const bool stillLost = board.lost;
    loopbackAudio::letOpensGo();
    session.awaitTries = true;
    EXPECT_TRUE(tryStarted);
    EXPECT_TRUE(openHeld) << "the try never asked for a device";
    EXPECT_EQ(whileOpening, "");
    EXPECT_TRUE(tryInFlight);
    EXPECT_TRUE(stillLost);
    EXPECT_EQ(loopbackAudio::opensHeldTooLong.load(), heldTooLongBefore) << "a step waited for the open";
    EXPECT_EQ(session.tryAtSteps.size(), 1u) << "a second try while the first was open";
    EXPECT_EQ(session.game().getState(), STATE_PLAYING);
    EXPECT_TRUE(session.run.stepUntil([&] { return session.returned; }, MOST_STEPS_TO_RETURN));
}

// The board alone, its effects held (a paused game) when the device goes and
// when another is found: they stay held, the night plays on quieter on the
// new device, and going on plays none of the effects lost with the old one;
// the next effect plays.
TEST(SoundRecovery, EffectsHeldAtTheLossStayHeldOnTheNewDevice) {
    SoundBoard board;
    board.open(Refs::SOUND_FOLDER);
    ASSERT_NE(board.device, nullptr) << "no loopback device";
    board.setPlayShare(1.0f);
    board.play(SOUND_CAR_DIES, 10.0f);
    board.pauseEffects();
    ALCdevice* const lostDevice = board.device;
    loopbackAudio::unplugged = lostDevice;
    board.watchDevice(SoundBoard::LOOK_SECONDS);  // lost, and a try started at once
    EXPECT_TRUE(board.lost);
    ASSERT_TRUE(board.reopening.valid());
    board.reopening.wait();
    board.watchDevice(SoundBoard::LOOK_SECONDS);  // taken
    loopbackAudio::unplugged = nullptr;
    ASSERT_NE(board.device, lostDevice);
    EXPECT_FALSE(board.lost);
    EXPECT_TRUE(board.effectsPaused());
    EXPECT_NEAR(sourceGain(board.ambience[1]), AMBIENCE_GAIN / 2, 1e-4);
    EXPECT_EQ(sourceState(board.ambience[1]), AL_PLAYING);
    for (const SoundBoard::Voice& voice : board.voices) EXPECT_EQ(sourceState(voice.source), AL_INITIAL);

    board.resumeEffects();
    EXPECT_FALSE(board.effectsPaused());
    EXPECT_NEAR(sourceGain(board.ambience[1]), AMBIENCE_GAIN, 1e-4);
    for (const SoundBoard::Voice& voice : board.voices) EXPECT_EQ(sourceState(voice.source), AL_INITIAL);
    board.play(SOUND_CAR_FIRES, 10.0f);
    int playing = 0;
    for (const SoundBoard::Voice& voice : board.voices) playing += sourceState(voice.source) == AL_PLAYING;
    EXPECT_EQ(playing, 1);
}
