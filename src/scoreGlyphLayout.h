// scoreGlyphLayout: where the score's glyphs lie in their texture,
// textures/SCORE_GLYPHS.png. The generator (assets/generator/scoreGlyphs.cpp)
// draws each glyph into its cell, and the game's ScoreDisplay cuts the same
// cells out; the game shows every texel for a pixel of the picture, so these
// sizes are sizes on screen.
#pragma once

#include "assetTable.h"

namespace ScoreGlyphLayout {
// One row of cells, in texels from the texture's top-left corner, one cell
// per glyph side by side from x = 0.
struct GlyphRow {
    int    top;
    int    cellWidth;
    int    cellHeight;
    int    advance;  // pen step between two digits
    double em;       // the font size the glyphs are drawn at, in texels
};

constexpr int      TEXTURE_WIDTH = AssetTable::TEXTURES[AssetTable::SCORE_GLYPHS].width;
constexpr int      TEXTURE_HEIGHT = AssetTable::TEXTURES[AssetTable::SCORE_GLYPHS].height;
// Digits 0..9.
constexpr GlyphRow BIG_DIGITS = {0, 66, 84, 50, 72};      // the death menu's final score
constexpr GlyphRow PLAY_DIGITS = {84, 46, 58, 34, 48};    // the score in play, and the best on the death menu
constexpr GlyphRow SMALL_DIGITS = {142, 28, 36, 20, 28};  // the main menu's corner
// The labels, each centred in its cell, in the order of Label.
constexpr GlyphRow LABELS = {178, 120, 34, 0, 24};
enum Label { LABEL_SCORE = 0, LABEL_BEST = 1, LABEL_LAST = 2, LABEL_COUNT = 3 };
constexpr const char* LABEL_TEXTS[LABEL_COUNT] = {"SCORE", "BEST", "LAST"};
}  // namespace ScoreGlyphLayout
