// The score's lettering: the ten digits at three sizes and the three labels,
// in one texture, drawn like the menus' text (white with an ink outline) with
// a soft drop shadow so it reads over the sky, the clouds and the blasts.
// Where each glyph lies is src/scoreGlyphLayout.h, which the game's
// ScoreDisplay cuts the same cells by.
#include "art.h"
#include "scoreGlyphLayout.h"

namespace art {

namespace {

using ScoreGlyphLayout::GlyphRow;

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
    using namespace ScoreGlyphLayout;
    for (const GlyphRow* row : {&BIG_DIGITS, &PLAY_DIGITS, &SMALL_DIGITS}) {
        for (int digit = 0; digit < 10; ++digit) {
            glyph(cr, f, std::string(1, static_cast<char>('0' + digit)), *row, digit, 0.0);
        }
    }
    for (int i = 0; i < LABEL_COUNT; ++i) {
        glyph(cr, f, LABEL_TEXTS[i], LABELS, i, LABELS.em * 0.06);
    }
    cairo_restore(cr);
}

}  // namespace art
