// The volume's level mark, shown for a moment beside the score when the
// volume changes and for as long as the sound is muted. One small texture
// with four pieces in fixed rectangles (texels, y down, right and bottom
// edges excluded); the game samples exactly these, so move them together:
//   speaker           x   0..48,  y 0..48
//   muted speaker     x  48..96,  y 0..48
//   lit level bar     x 116..124, y 4..44
//   unlit level bar   x 164..172, y 4..44
// Everything else stays transparent. White with the sprites' dark outline,
// like the score's lettering, so it reads over any sky.
#include "art.h"

namespace art {

namespace {

const Color kFill = hex(0xffffff);
const Color kMarkInk = palette::kOutline;
const Color kMuteRed = hex(0xe8322c);

// The speaker's box and cone, its box starting at x, centred on y = 24.
void speakerPath(cairo_t* cr, double x) {
    cairo_move_to(cr, x, 18);
    cairo_line_to(cr, x + 8, 18);
    cairo_line_to(cr, x + 18, 9);
    cairo_line_to(cr, x + 18, 39);
    cairo_line_to(cr, x + 8, 30);
    cairo_line_to(cr, x, 30);
    cairo_close_path(cr);
}

void speaker(cairo_t* cr, double x) {
    speakerPath(cr, x);
    setColor(cr, kMarkInk);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke_preserve(cr);
    setColor(cr, kFill);
    cairo_fill(cr);
}

// A stroke in colour over a wider one in ink: the outline of a line.
void outlinedStroke(cairo_t* cr, const Color& c, double width, double outline) {
    setColor(cr, kMarkInk);
    cairo_set_line_width(cr, width + 2 * outline);
    cairo_stroke_preserve(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// A level bar filling the rectangle from x0, y0 to x1, y1: ink rim one texel
// wide inside it, slightly rounded corners.
void levelBar(cairo_t* cr, double x0, double y0, double x1, double y1, double rimAlpha, const Color& fill) {
    roundedRectPath(cr, x0, y0, x1 - x0, y1 - y0, 2.0);
    setColor(cr, withAlpha(kMarkInk, rimAlpha));
    cairo_fill(cr);
    // The inside replaces the rim's colour rather than blending over it, so a
    // translucent bar keeps its own alpha.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    roundedRectPath(cr, x0 + 1, y0 + 1, x1 - x0 - 2, y1 - y0 - 2, 1.2);
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

void paintVolumeMark(Canvas& c) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);

    // Speaker with three sound waves, in x 0..48.
    speaker(cr, 6);
    for (double r : {7.5, 13.0, 18.5}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 23, 24, r, -0.8, 0.8);
        outlinedStroke(cr, kFill, 2.6, 1.5);
    }

    // The same speaker, silent and crossed out in red, in x 48..96.
    speaker(cr, 48 + 6);
    const double cx = 48 + 35, cy = 24, arm = 6.5;
    cairo_move_to(cr, cx - arm, cy - arm);
    cairo_line_to(cr, cx + arm, cy + arm);
    cairo_move_to(cr, cx + arm, cy - arm);
    cairo_line_to(cr, cx - arm, cy + arm);
    outlinedStroke(cr, kMuteRed, 3.6, 1.5);

    levelBar(cr, 116, 4, 124, 44, 1.0, kFill);
    levelBar(cr, 164, 4, 172, 44, 0.55, withAlpha(kFill, 0.28));
    cairo_restore(cr);
}

}  // namespace art
