// Shots and fire: bullet frames, the explosion, fire particles and the "PEW"
// muzzle burst. All share one heat ramp from white through yellow and orange
// to red and smoke.
#include "art.h"
#include "noise.h"

#include <cmath>

namespace art {

using namespace palette;

namespace {

// Heat 0..1 to a fire colour: smoke, dark red, red, orange, yellow, white.
Color heatColor(double heat) {
    struct Stop {
        double at;
        Color c;
    };
    static const Stop stops[] = {{0.0, kSmoke},      {0.12, kFireDark},   {0.3, kFireRed},
                                 {0.5, kFireOrange}, {0.72, kFireYellow}, {0.92, kFireWhite}};
    if (heat <= 0) {
        return stops[0].c;
    }
    for (size_t i = 1; i < sizeof stops / sizeof stops[0]; ++i) {
        if (heat <= stops[i].at) {
            return mix(stops[i - 1].c, stops[i].c, (heat - stops[i - 1].at) / (stops[i].at - stops[i - 1].at));
        }
    }
    return kFireWhite;
}

}  // namespace

void paintBullet(Canvas& c, int frame) {
    const double w = c.width();
    const double h = c.height();
    Rng rng(900 + static_cast<uint64_t>(frame));
    // Each frame flickers: a slightly different length, girth and glow.
    const double tail = 0.32 + 0.12 * rng.uniform();
    const double girth = 0.16 + 0.03 * rng.uniform();
    const double glow = 0.85 + 0.3 * rng.uniform();
    const double head = 1.56;
    const uint32_t seed = 930u + static_cast<uint32_t>(frame);
    // Units: x 0..2 along the flight (the head is on the right), y 0..1.
    paintPixels(c, [&](double px, double py) {
        const double x = px / h;
        const double y = py / h;
        // Distance to a teardrop: round at the head, thinning to the tail.
        const double along = clamp01((x - tail) / (head - tail));
        const double radius = girth * (0.25 + 0.75 * std::pow(along, 0.6));
        const double cx = std::min(std::max(x, tail), head);
        const double d = std::sqrt((x - cx) * (x - cx) + (y - 0.5) * (y - 0.5)) / std::max(radius, 0.02);
        const double wobble = 0.85 + 0.3 * fbm(x * 6.0, y * 6.0, seed, 3);
        double heat = std::exp(-d * d * 0.9) * (0.55 + 0.45 * along) * wobble;
        heat += 0.45 * glow * std::exp(-std::pow(d / 2.0, 2.0)) * (0.4 + 0.6 * along);
        // Fade to nothing at the image border.
        const double edge = std::min({x, 2.0 - x, y, 1.0 - y});
        heat *= smoothstep(0.0, 0.2, edge);
        const double a = smoothstep(0.03, 0.35, heat);
        return withAlpha(heatColor(0.25 + heat * 0.8), a);
    });
    // A few sparks shed behind the shot.
    cairo_t* cr = c.cr();
    for (int i = 0; i < 4; ++i) {
        const double sx = rng.range(0.15, 0.9) * h;
        const double sy = (0.5 + rng.range(-0.22, 0.22)) * h;
        radialGlow(cr, sx, sy, rng.range(1.5, 2.8), withAlpha(kFireYellow, 0.9), 0.5);
    }
    (void)w;
}

void paintExplosion(Canvas& c, int frame) {
    const double s = c.width();
    const double t = (frame - 1) / 8.0;  // 0 = flash .. 1 = last wisps
    const uint32_t seed = 700u;
    if (frame == 1) {
        // White flash with rays.
        paintPixels(c, [&](double px, double py) {
            const double x = px / s - 0.5;
            const double y = py / s - 0.5;
            const double r = std::sqrt(x * x + y * y);
            const double ang = std::atan2(y, x);
            const double rays = std::pow(std::abs(std::cos(ang * 6.0 + 0.3)), 12.0) * 0.55 +
                                std::pow(std::abs(std::cos(ang * 4.0 + 1.1)), 20.0) * 0.35;
            double i = std::exp(-std::pow(r / 0.16, 2.0)) + 0.6 * std::exp(-std::pow(r / 0.3, 2.0)) +
                       rays * std::exp(-r / 0.16);
            i *= 1.0 - smoothstep(0.4, 0.5, r);
            return withAlpha(mix(kFireYellow, kFireWhite, clamp01(i * 1.4)), clamp01(i));
        });
        return;
    }
    const double radius = 0.3 + 0.15 * (1.0 - std::pow(1.0 - t, 2.0));
    const double heat = std::max(0.0, 1.1 - t * 1.3);
    const double smoke = 0.95 * (1.0 - 0.7 * smoothstep(0.55, 1.0, t));
    const double rise = 0.06 * t;
    paintPixels(c, [&](double px, double py) {
        const double x = px / s - 0.5;
        const double y = py / s - 0.5 + rise;
        const double r = std::sqrt(x * x + y * y);
        // Billowing outline and body.
        const double n1 = fbm(x * 5.0 + 10.0, y * 5.0 + 10.0 + t * 1.5, seed, 5);
        const double n2 = fbm(x * 9.0 + 3.0, y * 9.0 - t * 2.0, seed + 7u, 4);
        const double rr = r / (radius * (0.72 + 0.56 * n1));
        double density = 1.0 - smoothstep(0.7, 1.0, rr);
        // Late smoke tears apart into wisps.
        const double tear = 0.85 * smoothstep(0.55, 1.0, t);
        density *= 1.0 - tear * (1.0 - smoothstep(0.25 + 0.3 * tear, 0.55 + 0.2 * tear, n2));
        // Fade to nothing well inside the image border.
        density *= 1.0 - smoothstep(0.42, 0.49, r);
        const double temp = heat * std::pow(clamp01(1.0 - rr * 0.9), 0.8) * (0.75 + 0.5 * n2);
        Color col = heatColor(temp);
        if (temp < 0.15) {
            // Smoke, lit a little by the moon from above.
            col = mix(hex(0x4d4860), mix(hex(0x77728f), hex(0xc2bfdc), clamp01(0.5 - y * 2.4)), n1);
            col = mix(col, heatColor(temp), temp / 0.15);
        }
        const double a = density * (temp > 0.15 ? 1.0 : smoke * (0.75 + 0.25 * n1));
        return withAlpha(col, clamp01(a));
    });
    // Sparks flying outwards in the first frames.
    if (frame <= 5) {
        cairo_t* cr = c.cr();
        Rng rng(720);
        for (int i = 0; i < 12; ++i) {
            const double ang = rng.uniform() * 2 * kPi;
            const double dist = (0.3 + 0.5 * t) * rng.range(0.7, 1.0) * s;
            if (dist > s * 0.44) {
                continue;
            }
            const double ex = s / 2 + std::cos(ang) * dist;
            const double ey = s / 2 + std::sin(ang) * dist;
            radialGlow(cr, ex, ey, s * 0.035, withAlpha(kFireOrange, 0.7), 1.0);
            radialGlow(cr, ex, ey, s * 0.012, withAlpha(mix(kFireWhite, kFireYellow, t * 2.0), 1.0), 0.3);
        }
    }
}

void paintFireParticle(Canvas& c, int frame) {
    const double s = c.width();
    const double t = (frame - 1) / 8.0;
    const double heat = 1.0 - 0.92 * t;
    const double fade = 1.0 - 0.7 * t;
    const double radius = 0.46 - 0.08 * t;
    paintPixels(c, [&](double px, double py) {
        const double x = px / s - 0.5;
        const double y = py / s - 0.5;
        const double r = std::sqrt(x * x + y * y);
        const double n = fbm(x * 4.0 + 2.0, y * 4.0 + 2.0 + t, 610u, 3);
        const double rr = r / (radius * (0.8 + 0.3 * n));
        const double body = std::pow(clamp01(1.0 - rr), 0.9);
        const double a = smoothstep(0.0, 0.45, body) * fade;
        return withAlpha(heatColor(0.12 + heat * (0.35 + 0.6 * body)), a);
    });
}

void paintPew(Canvas& c, const Fonts& f) {
    cairo_t* cr = c.cr();
    const double s = c.width();
    const double cx = s / 2;
    const double cy = s / 2;
    // Jagged comic burst.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    starPath(cr, cx, cy, s * 0.31, s * 0.485, 11, 0.1);
    setColor(cr, kOutline);
    cairo_fill(cr);
    starPath(cr, cx, cy, s * 0.285, s * 0.45, 11, 0.1);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, s * 0.05, cx, cy, s * 0.45);
    addStop(g, 0, kFireWhite);
    addStop(g, 0.45, kFireYellow);
    addStop(g, 1, kFireOrange);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The word, tilted, in white with a thick ink outline.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.2);
    useFont(cr, f.sansBold(), s * 0.3);
    textPath(cr, "PEW!", 0, s * 0.105, 0.5, -s * 0.01);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, s * 0.07);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace art
