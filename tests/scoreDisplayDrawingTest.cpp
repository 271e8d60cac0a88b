// The score's glyph quads as OpenGL receives them (GL feedback): which cells
// of the glyph texture, where in the 1280 x 720 window, in what colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "glContext.h"
#include "gameView.h"
#include "scoreDisplay.h"

namespace {
using glContext::Polygon;
using Row = ScoreDisplay::GlyphRow;

// A quad read back: window pixels (y up) and texture coordinates.
struct Box {
    float left, right, bottom, top;
    float sLeft, sRight, tBottom, tTop;
    float r, g, b, a;
};

Box box(const Polygon& polygon) {
    Box b{1e9f, -1e9f, 1e9f, -1e9f, 1e9f, -1e9f, 1e9f, -1e9f, 0, 0, 0, 0};
    for (const glContext::FeedbackVertex& v : polygon) {
        b.left = std::min(b.left, v.x);
        b.right = std::max(b.right, v.x);
        b.bottom = std::min(b.bottom, v.y);
        b.top = std::max(b.top, v.y);
        b.sLeft = std::min(b.sLeft, v.s);
        b.sRight = std::max(b.sRight, v.s);
        b.tBottom = std::min(b.tBottom, v.t);
        b.tTop = std::max(b.tTop, v.t);
    }
    if (!polygon.empty()) {
        b.r = polygon[0].r;
        b.g = polygon[0].g;
        b.b = polygon[0].b;
        b.a = polygon[0].a;
    }
    return b;
}

// Feedback may split a quad in two triangles; pairs that share the cell are merged.
std::vector<Box> boxes(const std::vector<Polygon>& polygons) {
    std::vector<Box> found;
    for (const Polygon& polygon : polygons) {
        const Box b = box(polygon);
        auto same = std::find_if(found.begin(), found.end(), [&](const Box& o) {
            return std::abs(o.sLeft - b.sLeft) < 1e-6f && std::abs(o.tTop - b.tTop) < 1e-6f &&
                   std::abs(o.left - b.left) < 0.5f && std::abs(o.top - b.top) < 0.5f;
        });
        if (same == found.end()) {
            found.push_back(b);
        } else {
            same->left = std::min(same->left, b.left);
            same->right = std::max(same->right, b.right);
            same->bottom = std::min(same->bottom, b.bottom);
            same->top = std::max(same->top, b.top);
            same->sRight = std::max(same->sRight, b.sRight);
            same->tBottom = std::min(same->tBottom, b.tBottom);
        }
    }
    std::sort(found.begin(), found.end(), [](const Box& x, const Box& y) { return x.left < y.left; });
    return found;
}

float s(int texel) { return static_cast<float>(texel) / ScoreDisplay::TEXTURE_WIDTH; }
float t(int texel) { return 1.0f - static_cast<float>(texel) / ScoreDisplay::TEXTURE_HEIGHT; }

class ScoreDisplayDrawing : public ::testing::Test {
protected:
    ScoreDisplay display;
    ScoreDisplay::Facts facts;  // what the game core hands over

    void SetUp() override {
        glContext::ensure();
        // The game's window: feedback reports window pixels through the viewport.
        glViewport(0, 0, GameView::PICTURE_WIDTH, GameView::PICTURE_HEIGHT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_DEPTH_TEST);
        glGenTextures(1, &display.texture);  // no image is needed for feedback
    }
    void TearDown() override { display.release(); }

    std::vector<Box> drawn(float playAlpha = 1.0f) {
        return boxes(glContext::capturePolygons([&] { display.draw(playAlpha, facts); }));
    }
};
}  // namespace

TEST_F(ScoreDisplayDrawing, ScoreInPlayIsItsDigitsRightAlignedInTheCorner) {
    struct Case {
        int score;
        std::vector<int> digits;
    };
    const Case cases[] = {{0, {0}}, {7, {7}}, {40, {4, 0}}, {123456, {1, 2, 3, 4, 5, 6}}, {999999, {9, 9, 9, 9, 9, 9}}};
    const Row& row = ScoreDisplay::PLAY_DIGITS;
    const float right = ScoreDisplay::PLAY_RIGHT;
    const float top = GameView::PICTURE_HEIGHT - ScoreDisplay::PLAY_TOP;
    facts.state = Enums::STATE_PLAYING;
    for (const Case& c : cases) {
        facts.score = c.score;
        const std::vector<Box> quads = drawn();
        ASSERT_EQ(quads.size(), c.digits.size()) << c.score;
        const int n = static_cast<int>(c.digits.size());
        for (int i = 0; i < n; ++i) {
            const Box& q = quads[static_cast<size_t>(i)];
            const int d = c.digits[static_cast<size_t>(i)];
            const float left = right - row.cellWidth - static_cast<float>((n - 1 - i) * row.advance);
            EXPECT_NEAR(q.left, left, 0.01f) << c.score << " digit " << i;
            EXPECT_NEAR(q.right, left + row.cellWidth, 0.01f) << c.score << " digit " << i;
            EXPECT_NEAR(q.top, top, 0.01f) << c.score;
            EXPECT_NEAR(q.bottom, top - row.cellHeight, 0.01f) << c.score;
            EXPECT_NEAR(q.sLeft, s(d * row.cellWidth), 1e-6f) << c.score << " digit " << i;
            EXPECT_NEAR(q.sRight, s((d + 1) * row.cellWidth), 1e-6f) << c.score << " digit " << i;
            EXPECT_NEAR(q.tTop, t(row.top), 1e-6f) << c.score;
            EXPECT_NEAR(q.tBottom, t(row.top + row.cellHeight), 1e-6f) << c.score;
            EXPECT_NEAR(q.r + q.g + q.b + q.a, 4.0f, 1e-3f);
        }
        EXPECT_NEAR(quads.back().right, right, 0.01f) << c.score << ": not at the same right edge";
    }
}

// The moon stands in the top-left corner (x 0..230, y 490..720 in pixels at
// full health), the score in the top-right: six digits popped to the peak
// still stay on screen and far from it.
TEST_F(ScoreDisplayDrawing, PopGrowsAboutTheRightEdgeAndFlashIsRed) {
    facts = {Enums::STATE_PLAYING, 999999, 999999, 0, false};
    display.pointWon();
    for (int k = 0; k < 3; ++k) display.update(1.0f / 60.0f);
    const std::vector<Box> popped = drawn();
    ASSERT_EQ(popped.size(), 6u);
    const float height = popped[0].top - popped[0].bottom;
    EXPECT_NEAR(height, ScoreDisplay::PLAY_DIGITS.cellHeight * (1 + ScoreDisplay::POP_GROWTH), 0.1f);
    EXPECT_NEAR(popped.back().right, ScoreDisplay::PLAY_RIGHT, 0.01f);
    EXPECT_LE(popped[0].top, GameView::PICTURE_HEIGHT);
    EXPECT_GT(popped[0].left, 640.0f);

    facts.score = 999998;
    display.pointLost();
    const std::vector<Box> hit = drawn(0.5f);
    ASSERT_EQ(hit.size(), 6u);
    EXPECT_GT(hit[0].r, 0.9f);
    EXPECT_LT(hit[0].g, 0.4f);
    EXPECT_LT(hit[0].b, 0.4f);
    EXPECT_NEAR(hit[0].a, 0.5f, 1e-3f);  // fades with the menu transitions
}

// Death menu: the final score in big digits left of the overlay's panel, the
// best right of it, each under its label; nothing over the title (above
// y 490), the panel (x 348..932) or its subtitle.
TEST_F(ScoreDisplayDrawing, DeathMenuShowsScoreLargeAndBestBesideThePanel) {
    display.pointLost();  // a flash still running: the death menu stays white
    facts = {Enums::STATE_DIED, 40, 999999, 0, false};
    const std::vector<Box> quads = drawn(0.0f);  // the play fade does not touch the menus
    ASSERT_EQ(quads.size(), 1u + 2u + 1u + 6u);
    const Row& labels = ScoreDisplay::LABELS;
    const Row& big = ScoreDisplay::BIG_DIGITS;
    int bigDigits = 0;
    int labelCells = 0;
    for (const Box& q : quads) {
        EXPECT_TRUE(q.right <= 348.0f || q.left >= 932.0f) << q.left << ".." << q.right;
        EXPECT_LT(q.top, 490.0f);
        EXPECT_GT(q.bottom, 150.0f);
        EXPECT_NEAR(q.a, 1.0f, 1e-3f);
        EXPECT_NEAR(q.g, 1.0f, 1e-3f);
        if (std::abs(q.tTop - t(big.top)) < 1e-6f) ++bigDigits;
        if (std::abs(q.tTop - t(labels.top)) < 1e-6f) ++labelCells;
    }
    EXPECT_EQ(bigDigits, 2);
    EXPECT_EQ(labelCells, 2);
    EXPECT_NEAR(quads[0].sLeft, s(ScoreGlyphLayout::LABEL_SCORE * labels.cellWidth), 1e-6f);
    EXPECT_NEAR(quads.back().sLeft, s(9 * ScoreDisplay::PLAY_DIGITS.cellWidth), 1e-6f);  // best: 999999
}

// The main menu shows nothing until a game has ended, then LAST and BEST
// small in the bottom-right corner, below the panel and inside the frame.
TEST_F(ScoreDisplayDrawing, MainMenuShowsLastAndBestOnceAGameWasPlayed) {
    facts = {Enums::STATE_INITIAL, 0, 123, 123, false};
    EXPECT_TRUE(drawn().empty());
    facts.played = true;
    const std::vector<Box> quads = drawn(0.0f);
    ASSERT_EQ(quads.size(), 2u + 3u + 3u);
    for (const Box& q : quads) {
        EXPECT_GT(q.left, 960.0f);
        EXPECT_LT(q.right, 1270.0f);
        EXPECT_LT(q.top, 130.0f);
        EXPECT_GT(q.bottom, 15.0f);
    }
}

TEST_F(ScoreDisplayDrawing, WithoutItsTextureNothingIsDrawn) {
    display.release();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(display.load("textures/NO_SUCH_GLYPHS.png"));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("textures/NO_SUCH_GLYPHS.png"), std::string::npos) << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    facts = {Enums::STATE_PLAYING, 5, 5, 0, false};
    EXPECT_TRUE(drawn().empty());
}
