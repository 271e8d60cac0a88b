#include "scoreDisplay.h"

#include <algorithm>

#include "gameView.h"
#include "overlayTexture.h"

const float ScoreDisplay::POP_SECONDS = 0.2f;
const float ScoreDisplay::POP_GROW_SECONDS = 0.05f;
const float ScoreDisplay::POP_GROWTH = 0.35f;
const float ScoreDisplay::FLASH_SECONDS = 0.24f;

namespace {
// In front of everything: the window depth of the glyphs is 0.05, the menu
// overlay (the nearest thing the world draws, at z = 3) lands at about 0.64.
const float GLYPH_Z = 0.9f;
const float NEAR_Z = -1.0f;
const float FAR_Z = 1.0f;

// The death menu: the final score in the free space left of the overlay's
// panel, the best right of it, both centred there under their labels.
const float DEATH_SCORE_CENTRE_X = 180.0f;
const float DEATH_SCORE_LABEL_TOP = 352.0f;
const float DEATH_SCORE_TOP = 388.0f;
const float DEATH_BEST_CENTRE_X = 1100.0f;
const float DEATH_BEST_LABEL_TOP = 366.0f;
const float DEATH_BEST_TOP = 402.0f;
// The main menu's corner: two right-aligned lines below the panel's right end,
// clear of the frame's corner bracket.
const float MENU_RIGHT = 1228.0f;
const float MENU_FIRST_TOP = 592.0f;
const float MENU_LINE_STEP = 38.0f;
const float MENU_LABEL_GAP = 2.0f;

const GLfloat GLYPH_TINT[4] = {1.0f, 1.0f, 1.0f, 1.0f};
const GLfloat FLASH_TINT[3] = {1.0f, 0.22f, 0.18f};
}  // namespace

bool ScoreDisplay::load(const std::string& path) {
    release();
    texture = OverlayTexture::load(path, TEXTURE_WIDTH, TEXTURE_HEIGHT, "ScoreDisplay", "the score is not shown");
    return texture != 0;
}

void ScoreDisplay::release() {
    if (texture != 0) {
        glDeleteTextures(1, &texture);
    }
    texture = 0;
}

void ScoreDisplay::onState(Enums::GameState newState) {
    if (newState == Enums::STATE_INITIAL || newState == Enums::STATE_INITIAL_TO_PLAYING) {
        popSecondsLeft = 0.0f;
        flashSecondsLeft = 0.0f;
    }
}

void ScoreDisplay::pointWon() {
    popSecondsLeft = POP_SECONDS;
    flashSecondsLeft = 0.0f;
}

void ScoreDisplay::pointLost() {
    flashSecondsLeft = FLASH_SECONDS;
    popSecondsLeft = 0.0f;
}

void ScoreDisplay::update(float dt) {
    popSecondsLeft = std::max(0.0f, popSecondsLeft - dt);
    flashSecondsLeft = std::max(0.0f, flashSecondsLeft - dt);
}

int ScoreDisplay::shownValue(int score) { return std::clamp(score, 0, MAX_SHOWN); }

int ScoreDisplay::digitCount(int value) {
    int digits = 1;
    for (int rest = shownValue(value) / 10; rest > 0; rest /= 10) {
        ++digits;
    }
    return digits;
}

int ScoreDisplay::numberWidth(int value, const GlyphRow& row) {
    return (digitCount(value) - 1) * row.advance + row.cellWidth;
}

// Grows quickly to its peak, then settles back in a straight line.
float ScoreDisplay::popScale() const {
    if (popSecondsLeft <= 0.0f) {
        return 1.0f;
    }
    const float elapsed = POP_SECONDS - popSecondsLeft;
    if (elapsed < POP_GROW_SECONDS) {
        return 1.0f + POP_GROWTH * elapsed / POP_GROW_SECONDS;
    }
    return 1.0f + POP_GROWTH * popSecondsLeft / (POP_SECONDS - POP_GROW_SECONDS);
}

bool ScoreDisplay::flashing() const { return flashSecondsLeft > 0.0f; }

void ScoreDisplay::layout(const Facts& facts) {
    quadCount = 0;
    switch (facts.state) {
        case Enums::STATE_INITIAL:
            if (facts.played) layoutMenu(facts.last, facts.best);
            break;
        case Enums::STATE_DIED:
            layoutDeath(facts.score, facts.best);
            break;
        case Enums::STATE_INITIAL_TO_PLAYING:
        case Enums::STATE_PLAYING:
        case Enums::STATE_PLAYING_TO_INITIAL:
        case Enums::STATE_PLAYING_TO_DIED:
            layoutPlay(facts.score);
            break;
    }
}

// The pop grows the number about the middle of its right edge, so it stays
// on screen and keeps its place.
void ScoreDisplay::layoutPlay(int score) {
    const float right = static_cast<float>(PLAY_RIGHT);
    const float top = static_cast<float>(PLAY_TOP);
    addNumber(score, PLAY_DIGITS, right, top, popScale(), right, top + PLAY_DIGITS.cellHeight / 2.0f);
}

void ScoreDisplay::layoutDeath(int score, int best) {
    const float labelHalf = LABELS.cellWidth / 2.0f;
    addLabel(ScoreGlyphLayout::LABEL_SCORE, DEATH_SCORE_CENTRE_X - labelHalf, DEATH_SCORE_LABEL_TOP);
    addNumber(score, BIG_DIGITS, DEATH_SCORE_CENTRE_X + static_cast<float>(numberWidth(score, BIG_DIGITS) / 2),
              DEATH_SCORE_TOP);
    addLabel(ScoreGlyphLayout::LABEL_BEST, DEATH_BEST_CENTRE_X - labelHalf, DEATH_BEST_LABEL_TOP);
    addNumber(best, PLAY_DIGITS, DEATH_BEST_CENTRE_X + static_cast<float>(numberWidth(best, PLAY_DIGITS) / 2),
              DEATH_BEST_TOP);
}

// LAST and BEST in a column, the numbers right-aligned beside them.
void ScoreDisplay::layoutMenu(int last, int best) {
    const int column = std::max(numberWidth(last, SMALL_DIGITS), numberWidth(best, SMALL_DIGITS));
    const float labelLeft = MENU_RIGHT - static_cast<float>(column) - MENU_LABEL_GAP - LABELS.cellWidth;
    const float labelDrop = (SMALL_DIGITS.cellHeight - LABELS.cellHeight) / 2.0f;
    const Label labels[2] = {ScoreGlyphLayout::LABEL_LAST, ScoreGlyphLayout::LABEL_BEST};
    const int values[2] = {last, best};
    for (int line = 0; line < 2; ++line) {
        const float top = MENU_FIRST_TOP + MENU_LINE_STEP * static_cast<float>(line);
        addLabel(labels[line], labelLeft, top + labelDrop);
        addNumber(values[line], SMALL_DIGITS, MENU_RIGHT, top);
    }
}

void ScoreDisplay::addNumber(int value, const GlyphRow& row, float right, float top, float scale, float anchorX,
                             float anchorY) {
    auto scaledX = [&](float x) { return anchorX + (x - anchorX) * scale; };
    auto scaledY = [&](float y) { return anchorY + (y - anchorY) * scale; };
    int rest = shownValue(value);
    const int digits = digitCount(rest);
    for (int fromRight = 0; fromRight < digits; ++fromRight) {
        const int digit = rest % 10;
        rest /= 10;
        const float left = right - static_cast<float>(row.cellWidth + fromRight * row.advance);
        const float cellRight = left + static_cast<float>(row.cellWidth);
        const float bottom = top + static_cast<float>(row.cellHeight);
        const int texelLeft = digit * row.cellWidth;
        addQuad(scaledX(left), scaledY(top), scaledX(cellRight), scaledY(bottom), texelLeft, row.top,
                texelLeft + row.cellWidth, row.top + row.cellHeight);
    }
}

void ScoreDisplay::addLabel(Label label, float left, float top) {
    const int texelLeft = static_cast<int>(label) * LABELS.cellWidth;
    addQuad(left, top, left + static_cast<float>(LABELS.cellWidth), top + static_cast<float>(LABELS.cellHeight),
            texelLeft, LABELS.top, texelLeft + LABELS.cellWidth, LABELS.top + LABELS.cellHeight);
}

// The texture is loaded upside down (its top row at t = 1), as all the game's are.
void ScoreDisplay::addQuad(float left, float top, float right, float bottom, int texelLeft, int texelTop,
                           int texelRight, int texelBottom) {
    if (quadCount >= MAX_QUADS) {
        return;
    }
    const float s0 = static_cast<float>(texelLeft) / TEXTURE_WIDTH;
    const float s1 = static_cast<float>(texelRight) / TEXTURE_WIDTH;
    const float t0 = 1.0f - static_cast<float>(texelTop) / TEXTURE_HEIGHT;
    const float t1 = 1.0f - static_cast<float>(texelBottom) / TEXTURE_HEIGHT;
    GlyphVertex* v = &vertices[static_cast<size_t>(quadCount) * 4];
    v[0] = {s0, t1, left, bottom, GLYPH_Z};
    v[1] = {s1, t1, right, bottom, GLYPH_Z};
    v[2] = {s1, t0, right, top, GLYPH_Z};
    v[3] = {s0, t0, left, top, GLYPH_Z};
    ++quadCount;
}

// In window pixels under a projection of its own, so neither the camera shake
// nor the inspection camera moves the numbers. Depth writes stay off while
// they draw: the cells overlap their neighbours' clear margins.
void ScoreDisplay::draw(float playAlpha, const Facts& facts) {
    if (texture == 0) {
        return;
    }
    layout(facts);
    if (quadCount == 0) {
        return;
    }
    const bool inPlay = facts.state != Enums::STATE_INITIAL && facts.state != Enums::STATE_DIED;
    const GLfloat* tint = inPlay && flashing() ? FLASH_TINT : GLYPH_TINT;
    GameView::pushPicturePixels(NEAR_Z, FAR_Z);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glBindTexture(GL_TEXTURE_2D, texture);
    glColor4f(tint[0], tint[1], tint[2], inPlay ? playAlpha : 1.0f);
    glNormal3f(0.0f, 0.0f, 1.0f);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, sizeof(GlyphVertex), &vertices[0].s);
    glVertexPointer(3, GL_FLOAT, sizeof(GlyphVertex), &vertices[0].x);
    glDrawArrays(GL_QUADS, 0, quadCount * 4);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    GameView::popPicturePixels();
}
