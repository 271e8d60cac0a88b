// The player's car: one 512 x 256 sheet holding the body, the two wheels and
// the canon at the places the game cuts them from.
#include "art.h"
#include "noise.h"

#include <cmath>

namespace art {

using namespace palette;

namespace {

// Sprite rectangles on the sheet, in pixels from the top-left corner.
struct Rect {
    double x0, y0, x1, y1;
};
constexpr Rect kBody{41, 45, 247, 229};
constexpr Rect kCanon{403, 64, 436, 76};
constexpr Rect kSmallWheel{310, 199, 340, 229};
constexpr Rect kLargeWheel{369, 125, 473, 229};

const Color kPaint = hex(0xe9a23b);      // body colour
const Color kPaintDark = hex(0xa8612a);  // its shadow side
const Color kPaintLight = hex(0xffd98a);
const Color kTrim = hex(0x2f8f9d);  // teal trim and spokes
const Color kSteel = hex(0x687087);
const Color kSteelDark = hex(0x363a4c);
const Color kSteelLight = hex(0xc9d2ec);
const Color kTyre = hex(0x26232e);

void outline(cairo_t* cr, double width) {
    setColor(cr, kOutline);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Fills the current path with a vertical gradient and keeps the path.
void fillVertical(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    addStop(g, 0, top);
    addStop(g, 1, bottom);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

void rivet(cairo_t* cr, double x, double y, double r) {
    ellipsePath(cr, x, y, r, r);
    setColor(cr, kPaintDark);
    cairo_fill(cr);
    ellipsePath(cr, x - r * 0.3, y - r * 0.3, r * 0.45, r * 0.45);
    setColor(cr, kPaintLight);
    cairo_fill(cr);
}

// Antenna with a pennant, behind everything.
void drawAntenna(cairo_t* cr) {
    cairo_move_to(cr, 26, 92);
    cairo_curve_to(cr, 24, 60, 20, 30, 17, 6);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    cairo_move_to(cr, 26, 92);
    cairo_curve_to(cr, 24, 60, 20, 30, 17, 6);
    setColor(cr, kSteelLight);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_move_to(cr, 17, 5);
    cairo_curve_to(cr, 28, 7, 36, 4, 46, 10);
    cairo_curve_to(cr, 37, 14, 28, 15, 18, 20);
    cairo_close_path(cr);
    fillVertical(cr, 4, 20, hex(0xff6b6b), hex(0xb8324a));
    outline(cr, 2.0);
    ellipsePath(cr, 17, 5, 3, 3);
    setColor(cr, kPaintLight);
    cairo_fill_preserve(cr);
    outline(cr, 1.5);
}

// Exhaust pipe at the back.
void drawExhaust(cairo_t* cr) {
    roundedRectPath(cr, 6, 62, 11, 40, 3);
    fillVertical(cr, 62, 100, kSteelLight, kSteelDark);
    outline(cr, 2.2);
    roundedRectPath(cr, 3, 58, 17, 8, 3);
    fillVertical(cr, 58, 66, kSteelLight, kSteel);
    outline(cr, 2.2);
}

// Turret pylon rising from the front deck to the ball mount.
void drawTurretPylon(cairo_t* cr) {
    cairo_move_to(cr, 172, 96);
    cairo_curve_to(cr, 178, 70, 186, 48, 188, 30);
    cairo_line_to(cr, 202, 30);
    cairo_curve_to(cr, 203, 50, 204, 72, 204, 96);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(172, 0, 204, 0);
    addStop(g, 0, kSteelLight);
    addStop(g, 0.35, kSteel);
    addStop(g, 1, kSteelDark);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    outline(cr, 2.4);
    for (double y : {50.0, 66.0, 82.0}) {
        cairo_move_to(cr, 187 - (y - 30) * 0.25, y);
        cairo_line_to(cr, 202, y);
        setColor(cr, withAlpha(kSteelDark, 0.8));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

// Canopy: a glass bubble with a little helmeted driver inside.
void drawCanopy(cairo_t* cr) {
    cairo_move_to(cr, 44, 92);
    cairo_curve_to(cr, 44, 46, 70, 30, 92, 30);
    cairo_curve_to(cr, 118, 30, 140, 50, 142, 92);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(60, 30, 130, 95);
    addStop(g, 0, hex(0x3b5a8f));
    addStop(g, 1, hex(0x141a3a));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_clip(cr);
    // Driver: helmet, goggles and a scarf.
    ellipsePath(cr, 96, 66, 19, 18);
    fillVertical(cr, 48, 84, hex(0xdfe4f2), hex(0x8c93ad));
    outline(cr, 2.0);
    roundedRectPath(cr, 92, 58, 24, 11, 5);
    setColor(cr, hex(0x2a2f45));
    cairo_fill_preserve(cr);
    outline(cr, 1.6);
    ellipsePath(cr, 108, 62, 3.5, 2.2);
    setColor(cr, hex(0x9fe8ff));
    cairo_fill(cr);
    cairo_move_to(cr, 74, 92);
    cairo_curve_to(cr, 80, 80, 110, 80, 118, 92);
    setColor(cr, hex(0xd9475a));
    cairo_fill(cr);
    cairo_restore(cr);
    // Moonlight on the glass.
    cairo_move_to(cr, 56, 80);
    cairo_curve_to(cr, 56, 56, 70, 42, 88, 38);
    cairo_curve_to(cr, 74, 48, 66, 62, 64, 82);
    cairo_close_path(cr);
    setColor(cr, withAlpha(kMoonLight, 0.55));
    cairo_fill(cr);
    cairo_move_to(cr, 44, 92);
    cairo_curve_to(cr, 44, 46, 70, 30, 92, 30);
    cairo_curve_to(cr, 118, 30, 140, 50, 142, 92);
    outline(cr, 2.6);
}

// Rear swing arm to the small wheel's axle, behind the hull.
void drawSwingArm(cairo_t* cr) {
    cairo_move_to(cr, 58, 140);
    cairo_line_to(cr, 34, 169);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, 58, 140);
    cairo_line_to(cr, 34, 169);
    setColor(cr, kSteel);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// Hull: one rounded shell from the tail to the nose.
void drawHull(cairo_t* cr) {
    auto hull = [&]() {
        cairo_move_to(cr, 12, 153);
        cairo_curve_to(cr, 5, 150, 3, 146, 3, 138);
        cairo_line_to(cr, 3, 104);
        cairo_curve_to(cr, 3, 96, 8, 91, 18, 90);
        cairo_line_to(cr, 170, 83);
        cairo_line_to(cr, 192, 83);
        cairo_curve_to(cr, 197, 83, 199, 85, 201, 89);
        cairo_line_to(cr, 205, 100);
        cairo_line_to(cr, 205, 124);
        cairo_curve_to(cr, 205, 130, 200, 134, 192, 135);
        cairo_line_to(cr, 168, 135);
        cairo_line_to(cr, 76, 138);
        cairo_curve_to(cr, 66, 140, 60, 150, 52, 154);
        cairo_close_path(cr);
    };
    hull();
    fillVertical(cr, 86, 154, kPaintLight, kPaintDark);
    cairo_new_path(cr);
    // Lower half in shadow, top edge catching the moon.
    cairo_save(cr);
    hull();
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 118, 206, 40);
    fillVertical(cr, 118, 154, withAlpha(kPaintDark, 0.85), withAlpha(hex(0x6b3520), 0.95));
    cairo_new_path(cr);
    cairo_move_to(cr, 8, 100);
    cairo_curve_to(cr, 14, 92, 20, 91, 30, 91);
    cairo_line_to(cr, 168, 88);
    setColor(cr, withAlpha(hex(0xfff3d6), 0.8));
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
    // Teal stripe along the side.
    cairo_move_to(cr, 4, 112);
    cairo_line_to(cr, 206, 106);
    cairo_line_to(cr, 206, 116);
    cairo_line_to(cr, 4, 122);
    cairo_close_path(cr);
    setColor(cr, kTrim);
    cairo_fill(cr);
    cairo_move_to(cr, 4, 112);
    cairo_line_to(cr, 206, 106);
    setColor(cr, withAlpha(hex(0xa8f0f0), 0.8));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_restore(cr);
    hull();
    outline(cr, 2.8);
    for (double x = 30; x <= 160; x += 26) {
        rivet(cr, x, 98 - (x - 30) * 0.02, 2.2);
    }
}

// Mudguards over both wheels.
void drawMudguards(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_arc(cr, 122, 132, 63, kPi * 1.06, kPi * 1.94);
    cairo_arc_negative(cr, 122, 132, 55, kPi * 1.94, kPi * 1.06);
    cairo_close_path(cr);
    fillVertical(cr, 68, 112, kPaintLight, kPaintDark);
    outline(cr, 2.4);
    cairo_new_path(cr);
    cairo_arc(cr, 34, 169, 22, kPi * 1.05, kPi * 1.95);
    cairo_arc_negative(cr, 34, 169, 17, kPi * 1.95, kPi * 1.05);
    cairo_close_path(cr);
    fillVertical(cr, 145, 160, kSteelLight, kSteel);
    outline(cr, 2.0);
}

// Crescent badge on the tail, and a steel bumper on the nose.
void drawBadgeAndBumper(cairo_t* cr) {
    ellipsePath(cr, 36, 128, 9, 9);
    setColor(cr, kSteelDark);
    cairo_fill_preserve(cr);
    outline(cr, 1.8);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 36, 128, 6, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 39, 126, 5, 2 * kPi, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_save(cr);
    cairo_clip(cr);
    ellipsePath(cr, 36, 128, 6, 6);
    setColor(cr, hex(0xfff3c8));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    roundedRectPath(cr, 196, 121, 12, 12, 3);
    fillVertical(cr, 121, 133, kSteelLight, kSteelDark);
    outline(cr, 2.0);
}

// Headlight with its glow.
void drawHeadlight(cairo_t* cr) {
    radialGlow(cr, 200, 112, 9, withAlpha(hex(0xfff2b0), 0.9), 0.6);
    ellipsePath(cr, 199, 112, 5, 6);
    setColor(cr, hex(0xfffbe0));
    cairo_fill_preserve(cr);
    outline(cr, 1.8);
}

// Ball mount of the canon.
void drawBallMount(cairo_t* cr) {
    ellipsePath(cr, 195, 25, 10, 10);
    cairo_pattern_t* g = cairo_pattern_create_radial(191, 21, 1, 195, 25, 11);
    addStop(g, 0, hex(0xffffff));
    addStop(g, 0.3, kSteelLight);
    addStop(g, 1, kSteelDark);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    outline(cr, 2.2);
}

// Body, drawn in coordinates local to its rectangle (206 x 184, y down; the
// ground line is y = 184). The wheels are drawn over it by the game: the
// small one centred at (34, 169) with radius 15, the large one at (122, 132)
// with radius 52. The canon turns about (195, 25) and lies behind the body,
// so the ball mount there hides its root.
void drawBody(cairo_t* cr) {
    drawAntenna(cr);
    drawExhaust(cr);
    drawTurretPylon(cr);
    drawCanopy(cr);
    drawSwingArm(cr);
    drawHull(cr);
    drawMudguards(cr);
    drawBadgeAndBumper(cr);
    drawHeadlight(cr);
    drawBallMount(cr);
}

// One spoke of a wheel of radius r, pointing up from its hub to the rim
// (tyreIn), in the wheel's own turned coordinates.
void spokePath(cairo_t* cr, double r, double tyreIn) {
    cairo_move_to(cr, -r * 0.09, 0);
    cairo_line_to(cr, -r * 0.06, -tyreIn * 0.9);
    cairo_line_to(cr, r * 0.06, -tyreIn * 0.9);
    cairo_line_to(cr, r * 0.09, 0);
    cairo_close_path(cr);
}

// A wheel centred at (cx, cy): tyre with tread, rim, coloured spokes and hub.
// Lit evenly all round, because the game spins it.
void drawWheel(cairo_t* cr, double cx, double cy, double r, int spokes, int knobs) {
    const double tyreIn = r * 0.72;
    // Tread knobs on the rim of the tyre.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    for (int i = 0; i < knobs; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, 2 * kPi * i / knobs);
        roundedRectPath(cr, -r * 0.13, -r + 0.6, r * 0.26, r * 0.2, r * 0.05);
        setColor(cr, kTyre);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    ellipsePath(cr, 0, 0, r * 0.9, r * 0.9);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, tyreIn, 0, 0, r * 0.9);
    addStop(g, 0, hex(0x1a1822));
    addStop(g, 0.5, hex(0x3a3746));
    addStop(g, 1, kTyre);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Rim.
    ellipsePath(cr, 0, 0, tyreIn, tyreIn);
    setColor(cr, kSteelLight);
    cairo_fill(cr);
    ellipsePath(cr, 0, 0, tyreIn * 0.84, tyreIn * 0.84);
    setColor(cr, hex(0x1c1f33));
    cairo_fill(cr);
    // Spokes, in the trim colour so the rolling shows.
    for (int i = 0; i < spokes; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, 2 * kPi * i / spokes);
        spokePath(cr, r, tyreIn);
        setColor(cr, kTrim);
        cairo_fill_preserve(cr);
        setColor(cr, kOutline);
        cairo_set_line_width(cr, std::max(1.0, r * 0.03));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // One spoke painted in the body colour marks the turn clearly.
    cairo_save(cr);
    spokePath(cr, r, tyreIn);
    setColor(cr, kPaint);
    cairo_fill(cr);
    cairo_restore(cr);
    // Hub with bolts.
    ellipsePath(cr, 0, 0, r * 0.24, r * 0.24);
    g = cairo_pattern_create_radial(0, 0, 0, 0, 0, r * 0.24);
    addStop(g, 0, kSteelLight);
    addStop(g, 1, kSteel);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, std::max(1.0, r * 0.04));
    cairo_stroke(cr);
    if (r > 30) {
        for (int i = 0; i < spokes; ++i) {
            const double a = 2 * kPi * (i + 0.5) / spokes;
            ellipsePath(cr, std::cos(a) * r * 0.14, std::sin(a) * r * 0.14, r * 0.03, r * 0.03);
            setColor(cr, kSteelDark);
            cairo_fill(cr);
        }
    }
    // Outline of the whole tyre, kept inside the square.
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r - 1.0, 0, 2 * kPi);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, std::max(1.2, r * 0.035));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The canon barrel, pointing right; its left end is the pivot.
void drawCanon(cairo_t* cr, const Rect& r) {
    const double cy = (r.y0 + r.y1) / 2;
    roundedRectPath(cr, r.x0 + 0.5, cy - 4.5, r.x1 - r.x0 - 6, 9, 2);
    fillVertical(cr, cy - 4.5, cy + 4.5, kSteelLight, kSteelDark);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Muzzle brake: the full thickness of the sprite.
    roundedRectPath(cr, r.x1 - 8.5, r.y0 + 0.5, 8, r.y1 - r.y0 - 1, 2);
    fillVertical(cr, r.y0, r.y1, kSteelLight, kSteelDark);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Trim band.
    cairo_rectangle(cr, r.x0 + 12, cy - 4, 4, 8);
    setColor(cr, kPaint);
    cairo_fill(cr);
}

}  // namespace

void paintCar(Canvas& c) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_rectangle(cr, kBody.x0, kBody.y0, kBody.x1 - kBody.x0, kBody.y1 - kBody.y0);
    cairo_clip(cr);
    cairo_translate(cr, kBody.x0, kBody.y0);
    drawBody(cr);
    cairo_restore(cr);
    for (const Rect& w : {kSmallWheel, kLargeWheel}) {
        const double r = (w.x1 - w.x0) / 2;
        cairo_save(cr);
        cairo_rectangle(cr, w.x0, w.y0, w.x1 - w.x0, w.y1 - w.y0);
        cairo_clip(cr);
        drawWheel(cr, (w.x0 + w.x1) / 2, (w.y0 + w.y1) / 2, r, r > 30 ? 5 : 3, r > 30 ? 18 : 8);
        cairo_restore(cr);
    }
    cairo_save(cr);
    cairo_rectangle(cr, kCanon.x0, kCanon.y0, kCanon.x1 - kCanon.x0, kCanon.y1 - kCanon.y0);
    cairo_clip(cr);
    drawCanon(cr, kCanon);
    cairo_restore(cr);
}

void drawAssembledCar(cairo_t* cr, double canonDegrees) {
    // The canon behind the body, turned about its pivot as the game turns it
    // (counter-clockwise for positive angles, so up when y points down).
    const double length = kCanon.x1 - kCanon.x0;
    const double thickness = kCanon.y1 - kCanon.y0;
    cairo_save(cr);
    cairo_translate(cr, 195, 25);
    cairo_rotate(cr, -canonDegrees * kPi / 180.0);
    drawCanon(cr, Rect{0, -thickness / 2, length, thickness / 2});
    cairo_restore(cr);
    cairo_save(cr);
    drawBody(cr);
    cairo_restore(cr);
    // The wheels where the game puts them over the body.
    cairo_save(cr);
    drawWheel(cr, 34, 169, 15, 3, 8);
    cairo_restore(cr);
    cairo_save(cr);
    drawWheel(cr, 122, 132, 52, 5, 18);
    cairo_restore(cr);
}

}  // namespace art
