// The score's lettering: the ten digits at three sizes and the three labels,
// in one texture, drawn like the menus' text (white with an ink outline) with
// a soft drop shadow so it reads over the sky, the clouds and the blasts.
// The game shows every cell texel for pixel at 1280 x 720, so the sizes here
// are the sizes on screen. The game's ScoreDisplay (src/scoreDisplay.cpp)
// holds the same table of rows; change both together.
#include "art.h"

namespace art {

namespace {

struct GlyphRow {
    int top;        // texels from the top of the image
    int cellWidth;  // one cell per glyph, side by side from x = 0
    int cellHeight;
    double em;      // font size in texels
};

// Digits 0..9: the death menu's big number, the number in play, the menu corner.
const GlyphRow kBig = {0, 66, 84, 72};
const GlyphRow kPlay = {84, 46, 58, 48};
const GlyphRow kSmall = {142, 28, 36, 28};
// SCORE, BEST, LAST, each centred in its cell.
const GlyphRow kLabels = {178, 120, 34, 24};
const char* const kLabelTexts[] = {"SCORE", "BEST", "LAST"};

const double kCapHeight = 0.729;  // DejaVu Sans Bold, in em

void glyph(cairo_t* cr, const Fonts& f, const std::string& text, const GlyphRow& row, int cell, double spacing) {
    const double em = row.em;
    const double cx = cell * row.cellWidth + row.cellWidth / 2.0;
    const double baseline = row.top + (row.cellHeight + kCapHeight * em) / 2.0 - em * 0.02;
    useFont(cr, f.sansBold(), em);
    // Shadow: the outline again, a little down and right, faint and wide.
    textPath(cr, text, cx + em * 0.035, baseline + em * 0.05, 0.5, spacing);
    setColor(cr, withAlpha(hex(0x000000), 0.35));
    cairo_set_line_width(cr, em * 0.22);
    cairo_stroke(cr);
    // The menus' label: ink outline, white fill.
    textPath(cr, text, cx, baseline, 0.5, spacing);
    setColor(cr, withAlpha(hex(0x000000), 0.85));
    cairo_set_line_width(cr, em * 0.14);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
}

}  // namespace

void paintScoreGlyphs(Canvas& c, const Fonts& f) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const GlyphRow* row : {&kBig, &kPlay, &kSmall}) {
        for (int digit = 0; digit < 10; ++digit) {
            glyph(cr, f, std::string(1, static_cast<char>('0' + digit)), *row, digit, 0.0);
        }
    }
    for (int i = 0; i < 3; ++i) {
        glyph(cr, f, kLabelTexts[i], kLabels, i, kLabels.em * 0.06);
    }
    cairo_restore(cr);
}

}  // namespace art
