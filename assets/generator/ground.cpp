// The ground strip and the dust thrown up by the wheels.
#include "art.h"
#include "noise.h"

#include <cmath>

namespace art {

using namespace palette;

namespace {

// Draws f three times, shifted by one image width either way, so shapes that
// cross the left or right edge wrap around and the strip tiles seamlessly.
template <class F>
void wrapped(double width, F f) {
    // Something at x 995 on a strip 1000 wide is also drawn at -5, which supplies the part cut off
    // at the right. Callers draw their random numbers before calling, since f runs three times and
    // its copies must match.
    for (double shift : {-width, 0.0, width}) {
        f(shift);
    }
}

// Fills one blade with two curves, up from the left of the root to the tip and down to the right.
// The gradient runs along the same slanted line, so the tip colour lands on the tip however far
// the blade leans.
void blade(cairo_t* cr, double x, double rootY, double height, double width, double lean, const Color& base,
           const Color& tip) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x, rootY, x + lean, rootY - height);
    addStop(g, 0.0, base);
    addStop(g, 1.0, tip);
    cairo_set_source(cr, g);
    cairo_move_to(cr, x - width / 2, rootY);
    cairo_curve_to(cr, x - width / 2, rootY - height * 0.5, x + lean * 0.5, rootY - height * 0.8, x + lean,
                   rootY - height);
    cairo_curve_to(cr, x + lean * 0.55, rootY - height * 0.75, x + width / 2, rootY - height * 0.45, x + width / 2,
                   rootY);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// The strip's top edge is the horizon at world y 0.4; the car's wheels and
// the rabbits' feet stand at y 0, about 30 rows down. The turf starts a
// little above that so they stand in the grass.
const double turf = 24.0;
// Where fbm gets a last argument here, it equals the noise range that x covers over the full
// width. A factor of 1.5 on x / cell goes with 16 * 3 / 2 = 24, and a factor of 8 with 128. Change
// both together, and keep the product whole, or the strip's ends stop matching.
const int period = 16;  // noise cells across the width

// Earth, with layers, grain and darker depths.
void paintEarth(Canvas& c) {
    const double w = c.width();
    const double h = c.height();
    const double cell = w / period;
    paintPixels(c, [&](double x, double y) {
        // The earth fades in over rows 28 to 30, and the turf band painted later starts higher up
        // and covers this edge.
        const double edge = turf + 6.0;
        if (y < edge - 2.0) {
            return Color{0.15, 0.3, 0.22, 0.0};
        }
        const double depth = (y - turf) / (h - turf);
        Color col = mix(kEarthTop, kEarth, smoothstep(0.0, 0.45, depth));
        // The deep colour starts at depth 0.4, before the first blend ends at 0.45, so no flat
        // band shows between them.
        col = mix(col, kEarthDeep, smoothstep(0.4, 1.0, depth));
        const double warp = 6.0 * fbm(x / cell * 1.5, y / 40.0, 12u, 3, period * 3 / 2);
        // One layer repeats about every 57 rows, 2 pi times 9. The warp shifts the rows by a
        // different amount along x, which bends the layers.
        const double strata = 0.5 + 0.5 * std::sin((y + warp * 3.0) / 9.0);
        col = mix(col, hex(0x4a3532), 0.3 * strata * (1.0 - 0.7 * depth));
        const double grain = fbm(x / cell * 8, y / 10.0, 13u, 4, period * 8);
        // Grain above 0.5 lightens and the rest darkens, by distance from 0.5: a value of 0.7
        // mixes in 0.2 * 0.9 = 18 percent. The weight is zero at the switch, so the two tones meet
        // without a step.
        col = mix(col, grain > 0.5 ? hex(0x5a4240) : hex(0x120c12), std::abs(grain - 0.5) * 0.9);
        return withAlpha(col, smoothstep(edge - 2.0, edge, y));
    });
}

// Stones half buried in the earth, lit from above.
void drawStones(Canvas& c, Rng& rng) {
    const double w = c.width();
    const double h = c.height();
    cairo_t* cr = c.cr();
    for (int i = 0; i < 46; ++i) {
        const double x = rng.uniform() * w;
        const double y = rng.range(turf + 26, h - 8);
        // Stones grow with depth: with h 200, one at row 124 is scaled by 0.6 + 0.5 = 1.1.
        const double r = rng.range(3.0, 9.0) * (0.6 + (y - turf) / h);
        const double squash = rng.range(0.55, 0.8);
        const double tilt = rng.range(-0.4, 0.4);
        const Color stone = mix(hex(0x4b4658), hex(0x6d6878), rng.uniform());
        wrapped(w, [&](double s) {
            cairo_save(cr);
            cairo_translate(cr, x + s, y);
            cairo_rotate(cr, tilt);
            // The dark ellipse goes first, slightly larger and lower, so it shows as a contact
            // shadow under the stone.
            ellipsePath(cr, 0, 1.5, r * 1.05, r * squash + 1.5);
            setColor(cr, withAlpha(hex(0x0c080c), 0.55));
            cairo_fill(cr);
            ellipsePath(cr, 0, 0, r, r * squash);
            cairo_pattern_t* g = cairo_pattern_create_radial(-r * 0.3, -r * 0.4, r * 0.1, 0, 0, r * 1.1);
            addStop(g, 0, mix(stone, kMoonLight, 0.35));
            addStop(g, 0.6, stone);
            addStop(g, 1, mix(stone, hex(0x000000), 0.5));
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            cairo_restore(cr);
        });
    }
}

// Roots hanging from the turf.
void drawRoots(Canvas& c, Rng& rng) {
    const double w = c.width();
    cairo_t* cr = c.cr();
    // The round cap is not restored, so it also applies to later strokes on this context, such as
    // the carrot leaves and flower stems.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 70; ++i) {
        const double x = rng.uniform() * w;
        const double len = rng.range(10, 34);
        const double sway = rng.range(-8, 8);
        const double lw = rng.range(0.8, 2.0);
        wrapped(w, [&](double s) {
            cairo_move_to(cr, x + s, turf + 14);
            cairo_curve_to(cr, x + s + sway * 0.3, turf + 14 + len * 0.4, x + s + sway, turf + 14 + len * 0.6,
                           x + s + sway * 0.6, turf + 14 + len);
            setColor(cr, withAlpha(hex(0x6b5446), 0.55));
            cairo_set_line_width(cr, lw);
            cairo_stroke(cr);
        });
    }
}

// A few carrots the rabbits have not found yet.
void drawCarrots(Canvas& c, Rng& rng) {
    const double w = c.width();
    cairo_t* cr = c.cr();
    for (int i = 0; i < 3; ++i) {
        // Each carrot keeps to the middle of its own third, so they cannot bunch up: with w 900
        // the second lies between 390 and 510.
        const double x = (i + 0.3 + rng.range(0.0, 0.4)) * w / 3;
        const double y = rng.range(turf + 40, turf + 70);
        // The angles come to 0.4 to 1.4 or 1.7 to 2.7 radians. With y pointing down, both ranges
        // turn the tip downwards, to the right or to the left.
        const double ang = rng.range(-0.5, 0.5) + (i % 2 ? 2.2 : 0.9);
        wrapped(w, [&](double s) {
            cairo_save(cr);
            cairo_translate(cr, x + s, y);
            cairo_rotate(cr, ang);
            // Drawn lying along x, with the crown at -13 and the tip at 14; the rotation above
            // stands it in the earth.
            cairo_move_to(cr, -13, -4.5);
            cairo_curve_to(cr, -4, -5.5, 8, -2, 14, 0);
            cairo_curve_to(cr, 8, 2, -4, 5.5, -13, 4.5);
            cairo_close_path(cr);
            cairo_pattern_t* g = cairo_pattern_create_linear(0, -5, 0, 5);
            addStop(g, 0, hex(0xc9743a));
            addStop(g, 1, hex(0x7a3a22));
            cairo_set_source(cr, g);
            // The path is kept so that the outline below can stroke the same shape.
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(g);
            setColor(cr, withAlpha(kOutline, 0.8));
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
            setColor(cr, hex(0x3f6b3f));
            for (int k = -1; k <= 1; ++k) {
                cairo_move_to(cr, -12, 0);
                cairo_line_to(cr, -20, k * 5.0);
                cairo_set_line_width(cr, 2.0);
                cairo_stroke(cr);
            }
            cairo_restore(cr);
        });
    }
}

// The turf: a dense band of dark grass, its lower edge ragged.
void paintTurf(Canvas& c) {
    const double w = c.width();
    const double cell = w / period;
    paintPixels(c, [&](double x, double y) {
        // The noise is sampled at a fixed y, so a column has a single lower edge whichever row is
        // being painted. A noise value of 0.5 puts it at 24 + 12 + 3.5 = 39.5.
        const double bottom = turf + 12.0 + 7.0 * fbm(x / cell * 3, 1.5, 21u, 3, period * 3);
        if (y < turf - 3 || y > bottom + 1) {
            return Color{0.15, 0.3, 0.22, 0.0};
        }
        // Rows just above turf would give a negative value, hence the clamp.
        const double t = clamp01((y - turf) / (bottom - turf));
        const double n = fbm(x / cell * 12, y / 6.0, 22u, 3, period * 12);
        Color col = mix(kGrass, kGrassDark, t);
        col = mix(col, n > 0.5 ? kGrassLight : hex(0x0d1f1a), std::abs(n - 0.5) * 0.7);
        // Alpha rises over rows 21 to 25 and falls over the two rows around the lower edge,
        // matching the cut-offs tested above.
        const double top = smoothstep(turf - 3, turf + 1, y);
        return withAlpha(col, top * (1.0 - smoothstep(bottom - 1, bottom + 1, y)));
    });
}

// Grass blades: dark ones behind, moonlit ones in front.
void drawGrassBlades(Canvas& c, Rng& rng) {
    const double w = c.width();
    cairo_t* cr = c.cr();
    // Layers are painted back to front, each rooted 2 rows lower and with lighter tips than the
    // one before.
    for (int layer = 0; layer < 3; ++layer) {
        const int count = 900;
        for (int i = 0; i < count; ++i) {
            const double x = rng.uniform() * w;
            // About 6 in 100 blades get 10 extra rows, which breaks up an even skyline.
            const double height = rng.range(6.0, 16.0) + (layer == 1 ? 5.0 : 0.0) + (rng.uniform() < 0.06 ? 10.0 : 0.0);
            const double width = rng.range(2.0, 3.6);
            const double lean = rng.range(-5.0, 5.0);
            const double root = turf + rng.range(2.0, 8.0) + layer * 2.0;
            // A blade 31 high rooted at row 28 is cut to 25, leaving its tip at row 3.
            const double tall = std::min(height, root - 3.0);  // tips stay inside the image
            const Color base = layer == 0 ? hex(0x10261f) : kGrassDark;
            const Color tip = layer == 0 ? hex(0x24503d) : mix(kGrass, kGrassLight, layer == 2 ? 0.7 : 0.35);
            wrapped(w, [&](double s) { blade(cr, x + s, root, tall, width, lean, base, tip); });
        }
    }
}

// Tiny pale flowers catching the moonlight.
void drawFlowers(Canvas& c, Rng& rng) {
    const double w = c.width();
    cairo_t* cr = c.cr();
    for (int i = 0; i < 40; ++i) {
        const double x = rng.uniform() * w;
        const double y = turf + rng.range(-6.0, 2.0);
        const Color petal = rng.uniform() < 0.5 ? hex(0xe8e4ff) : hex(0xc9b8ff);
        wrapped(w, [&](double s) {
            cairo_move_to(cr, x + s, y + 8);
            cairo_line_to(cr, x + s, y);
            setColor(cr, kGrassDark);
            cairo_set_line_width(cr, 1.0);
            cairo_stroke(cr);
            // The glow goes under the petal and replaces the current source, so the petal colour
            // has to be set after it.
            radialGlow(cr, x + s, y, 3.5, withAlpha(petal, 0.35), 1.0);
            ellipsePath(cr, x + s, y, 1.6, 1.6);
            setColor(cr, petal);
            cairo_fill(cr);
        });
    }
}

}  // namespace

// Painted from back to front: the turf must follow the stones, roots and carrots to cover the root
// tops, and the blades and flowers then stand on it.
void paintGround(Canvas& c) {
    paintEarth(c);
    // The fixed seed gives the same strip on each run. The helpers share this one sequence, so an
    // extra draw in one, or a new call order, moves everything placed after it.
    Rng rng(2024);
    drawStones(c, rng);
    drawRoots(c, rng);
    drawCarrots(c, rng);
    paintTurf(c);
    drawGrassBlades(c, rng);
    drawFlowers(c, rng);
}

// Nothing wraps here, so the sizes keep the blades inside the image: at s 16 the middle one runs
// from 15.5 up to 0.5, and the outer tips lie at 0.1 and 0.95 of the width.
void paintGrassParticle(Canvas& c) {
    cairo_t* cr = c.cr();
    const double s = c.width();
    blade(cr, s * 0.35, s - 0.5, s * 0.9, s * 0.28, -s * 0.25, kGrassDark, kGrassLight);
    blade(cr, s * 0.55, s - 0.5, s - 1.0, s * 0.3, s * 0.05, kGrass, kGrassLight);
    blade(cr, s * 0.7, s - 0.5, s * 0.75, s * 0.26, s * 0.25, kGrassDark, kGrassLight);
}

// Fills a lopsided clod made of three joined curves, sized entirely from the width, so it expects
// a square canvas. The gradient's inner circle sits up and to the left, which makes the lump look
// lit from there.
void paintGroundParticle(Canvas& c) {
    cairo_t* cr = c.cr();
    const double s = c.width();
    cairo_move_to(cr, s * 0.1, s * 0.55);
    cairo_curve_to(cr, s * 0.1, s * 0.15, s * 0.5, s * 0.02, s * 0.8, s * 0.2);
    cairo_curve_to(cr, s * 1.0, s * 0.35, s * 0.98, s * 0.8, s * 0.7, s * 0.92);
    cairo_curve_to(cr, s * 0.45, s * 1.0, s * 0.1, s * 0.9, s * 0.1, s * 0.55);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(s * 0.4, s * 0.3, s * 0.05, s * 0.5, s * 0.5, s * 0.6);
    addStop(g, 0, hex(0x8a6a58));
    addStop(g, 0.5, hex(0x5a3f36));
    addStop(g, 1, kEarth);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

}  // namespace art
