// The score in the window of the real game, in one run: a shot rabbit shows
// as the digit 1 in the top-right corner; the death menu shows the score the
// help board printed last, with the best beside it; a second, lower game
// leaves the best where it was. The numbers on screen are read back by
// matching the white of each digit cell against the glyph texture's own.
// Screenshots stay in the build tree's screenshots folder.
#include <gtest/gtest.h>

#include <SOIL/SOIL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gameProcess.h"
#include "scoreDisplay.h"
#include "screenshot.h"

namespace {
const GameProcess::Seconds STARTUP_TIMEOUT(120);
const GameProcess::Seconds TIMEOUT(60);
const GameProcess::Seconds SCORING_TIMEOUT(300);
const GameProcess::Seconds DEATH_TIMEOUT(400);
const std::string BOARD_END = "+ By: the Zandrel developers \n";
const int BOARDS_PER_SHOT = 12;  // about 2 s: the shot has hit or left the screen
const double MATCH = 0.6;        // white shared with the glyph's white, of their union
using Row = ScoreDisplay::GlyphRow;

std::string shotPath(const std::string& name) { return std::string(SCREENSHOT_DIR) + "/" + name + ".png"; }

std::vector<int> printedScores(const std::string& output) {
    std::vector<int> found;
    const std::string label = "+ Score: ";
    for (size_t at = output.find(label); at != std::string::npos; at = output.find(label, at + 1)) {
        found.push_back(std::atoi(output.c_str() + at + label.size()));
    }
    return found;
}

int lastScore(const GameProcess& game) {
    const std::vector<int> scores = printedScores(game.output());
    return scores.empty() ? -1 : scores.back();
}

// The glyph texture as the generator wrote it: white fill where a glyph is.
class Glyphs {
public:
    Glyphs() {
        int channels = 0;
        const std::string path = std::string(ZANDREL_RUN_DIR) + "/textures/SCORE_GLYPHS.png";
        pixels.reset(SOIL_load_image(path.c_str(), &width, &height, &channels, SOIL_LOAD_RGBA));
    }
    bool ok() const { return pixels != nullptr && width == ScoreDisplay::TEXTURE_WIDTH; }
    // Opaque white: the fill, away from the outline and the shadow.
    bool white(int x, int y) const {
        const unsigned char* p = pixels.get() + (static_cast<size_t>(y) * width + x) * 4;
        return p[3] > 200 && std::min({p[0], p[1], p[2]}) > 200;
    }

    // How well the window's white in the cell at (left, top) matches cell
    // `cell` of row: intersection over union of the two white masks.
    double match(const Screenshot& shot, const Row& row, int cell, int left, int top) const {
        int both = 0;
        int either = 0;
        for (int y = 0; y < row.cellHeight; ++y) {
            for (int x = 0; x < row.cellWidth; ++x) {
                const Pixel p = shot.at(left + x, top + y);
                const bool seen = std::min({p.r, p.g, p.b}) > 200;
                const bool drawn = white(cell * row.cellWidth + x, row.top + y);
                both += seen && drawn;
                either += seen || drawn;
            }
        }
        return either == 0 ? 0.0 : static_cast<double>(both) / either;
    }

    // Reads the number of `digits` digits whose right edge is at right: each
    // cell becomes its best-matching digit; worst is the weakest match.
    int read(const Screenshot& shot, const Row& row, int right, int top, int digits, double* worst) const {
        int value = 0;
        *worst = 1.0;
        for (int i = 0; i < digits; ++i) {
            const int left = right - row.cellWidth - (digits - 1 - i) * row.advance;
            int bestDigit = 0;
            double bestMatch = -1;
            for (int d = 0; d < 10; ++d) {
                const double m = match(shot, row, d, left, top);
                if (m > bestMatch) {
                    bestMatch = m;
                    bestDigit = d;
                }
            }
            value = value * 10 + bestDigit;
            *worst = std::min(*worst, bestMatch);
        }
        return value;
    }

private:
    struct Free {
        void operator()(unsigned char* p) const { SOIL_free_image_data(p); }
    };
    std::unique_ptr<unsigned char, Free> pixels;
    int width = 0;
    int height = 0;
};

// The death menu's places, as ScoreDisplay lays them out (window pixels, y down).
const int DEATH_SCORE_CENTRE = 180;
const int DEATH_SCORE_TOP = 388;
const int DEATH_BEST_CENTRE = 1100;
const int DEATH_BEST_LABEL_TOP = 366;
const int DEATH_BEST_TOP = 402;

int centredRight(int centre, int value, const Row& row) { return centre + ScoreDisplay::numberWidth(value, row) / 2; }

// BEST on the death menu: the highest score of the run, at least the highest
// the board printed (printed now and then, it may miss a brief peak); -1
// when no number from there on reads back.
int readBest(const Glyphs& glyphs, const Screenshot& shot, int atLeast) {
    const Row& play = ScoreDisplay::PLAY_DIGITS;
    for (int value = std::max(atLeast, 0); value < atLeast + 40; ++value) {
        double worst = 0;
        const int read = glyphs.read(shot, play, centredRight(DEATH_BEST_CENTRE, value, play), DEATH_BEST_TOP,
                                     ScoreDisplay::digitCount(value), &worst);
        if (read == value && worst > MATCH) return value;
    }
    return -1;
}
}  // namespace

class ScoreEndToEnd : public ::testing::Test {
protected:
    GameProcess game{ZANDREL_BINARY, ZANDREL_RUN_DIR};
    std::string window;
    Glyphs glyphs;

    void SetUp() override {
        mkdir(SCREENSHOT_DIR, 0755);
        ASSERT_TRUE(glyphs.ok());
        window = game.findWindow(STARTUP_TIMEOUT);
        ASSERT_FALSE(window.empty()) << game.output();
        ASSERT_TRUE(game.waitForCount(BOARD_END, 2, TIMEOUT));
    }

    void boards(int n) { game.waitForCount(BOARD_END, game.count(BOARD_END) + n, TIMEOUT); }

    bool deathMenuShows(const Screenshot& shot) const {
        const Row& labels = ScoreDisplay::LABELS;
        return glyphs.match(shot, labels, ScoreDisplay::LABEL_BEST, DEATH_BEST_CENTRE - labels.cellWidth / 2,
                            DEATH_BEST_LABEL_TOP) > MATCH;
    }

    // Hands off but for a few steps right, toward the rabbits, until the death menu shows.
    Screenshot dieAndGrab(const std::string& name) {
        game.key(window, "d d d d d d");
        const auto deadline = std::chrono::steady_clock::now() + DEATH_TIMEOUT;
        Screenshot shot = Screenshot::grab(window);
        while (!deathMenuShows(shot) && std::chrono::steady_clock::now() < deadline && game.isRunning()) {
            boards(3);
            shot = Screenshot::grab(window);
        }
        boards(3);  // a board printed after the grab: the score the menu shows
        shot.save(shotPath(name));
        return shot;
    }

    void expectDeathMenu(const Screenshot& shot, int score, int best) {
        ASSERT_TRUE(deathMenuShows(shot)) << "no death menu within the time limit";
        const Row& big = ScoreDisplay::BIG_DIGITS;
        const Row& play = ScoreDisplay::PLAY_DIGITS;
        double worst = 0;
        EXPECT_EQ(glyphs.read(shot, big, centredRight(DEATH_SCORE_CENTRE, score, big), DEATH_SCORE_TOP,
                              ScoreDisplay::digitCount(score), &worst),
                  score);
        EXPECT_GT(worst, MATCH);
        EXPECT_EQ(glyphs.read(shot, play, centredRight(DEATH_BEST_CENTRE, best, play), DEATH_BEST_TOP,
                              ScoreDisplay::digitCount(best), &worst),
                  best);
        EXPECT_GT(worst, MATCH);
    }
};

TEST_F(ScoreEndToEnd, ShotRabbitDeathMenuAndBestOfTheRun) {
    // Immune while it aims, so the rabbits cannot end the game first.
    game.key(window, typedKeys(INSPECTION_CODE));
    game.key(window, "space");
    ASSERT_TRUE(game.waitForOutput([](const std::string& out) { return out.find("+ Score: ") != std::string::npos; },
                                   TIMEOUT));

    // One shot at a time until a rabbit is down, then no more; the score has
    // to stand still long enough for the pop to settle, before and after the
    // screenshot. (A balloon downed by its own side's shot scores too, so the
    // score may pass 1 without a shot of ours.)
    const Row& play = ScoreDisplay::PLAY_DIGITS;
    const auto deadline = std::chrono::steady_clock::now() + SCORING_TIMEOUT;
    bool seen = false;
    int shown = -1;
    Screenshot scored = Screenshot::grab(window);
    while (!seen && std::chrono::steady_clock::now() < deadline && game.isRunning()) {
        if (lastScore(game) < 1) {
            game.key(window, "space");
            boards(BOARDS_PER_SHOT);
            continue;
        }
        shown = lastScore(game);
        boards(3);
        scored = Screenshot::grab(window);
        boards(2);
        const std::vector<int> since = printedScores(game.output());
        seen = since.size() >= 5 &&
               std::all_of(since.end() - 5, since.end(), [&](int score) { return score == shown; });
    }
    scored.save(shotPath("score-play"));
    ASSERT_TRUE(seen) << "no rabbit shot within the time limit";
    double worst = 0;
    const int top = ScoreDisplay::PLAY_TOP;
    const int digits = ScoreDisplay::digitCount(shown);
    EXPECT_EQ(glyphs.read(scored, play, ScoreDisplay::PLAY_RIGHT, top, digits, &worst), shown);
    EXPECT_GT(worst, MATCH);
    // Nothing left of its digits.
    const int leftOfNumber = ScoreDisplay::PLAY_RIGHT - play.cellWidth - digits * play.advance;
    EXPECT_LT(glyphs.match(scored, play, 1, leftOfNumber, top), 0.2);

    // Vulnerable again; the rabbits end the game.
    game.key(window, typedKeys(INSPECTION_CODE));
    const Screenshot death = dieAndGrab("score-death");
    const std::vector<int> firstGame = printedScores(game.output());
    const int best = readBest(glyphs, death, *std::max_element(firstGame.begin(), firstGame.end()));
    ASSERT_GE(best, 1) << "no best of at least the printed scores' highest on the death menu";
    const int firstFinal = lastScore(game);
    expectDeathMenu(death, firstFinal, best);

    // The menu, then a second game without a shot: it ends lower, the best stays.
    game.key(window, "space");
    boards(6);
    Screenshot::grab(window).save(shotPath("score-menu"));
    const size_t printedBeforeSecond = printedScores(game.output()).size();
    game.key(window, "space");
    boards(6);
    const Screenshot second = dieAndGrab("score-death-again");
    const int secondFinal = lastScore(game);
    const std::vector<int> printed = printedScores(game.output());
    const int secondPeak = *std::max_element(printed.begin() + static_cast<long>(printedBeforeSecond), printed.end());
    if (secondPeak >= best) {
        // Balloons downed by their own side's shots score too: now and then a game without a shot beats the first.
        EXPECT_GE(readBest(glyphs, second, secondPeak), secondPeak);
        GTEST_SKIP() << "the second game reached " << secondPeak << ", the first " << best << ": the best rose";
    }
    EXPECT_LT(secondFinal, best);
    expectDeathMenu(second, secondFinal, best);

    game.key(window, "Escape");
    EXPECT_EQ(game.waitForExit(TIMEOUT), 0);
}
