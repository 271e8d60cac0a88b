// The night sky: gradient, stars, moon, clouds and the spare sparkle sheet.
#include "art.h"
#include "noise.h"

#include <cmath>

namespace art {

using namespace palette;

namespace {

// Where the moon stands on the sky and star layers, in pixels of each image
// (the moon is centred on world (0, 9); the sky spans x -4..24, y -2..12 and
// the stars x -4..24, y 5..12).
constexpr double kMoonU = 4.0 / 28.0;
constexpr double kMoonSkyV = 3.0 / 14.0;
constexpr double kMoonStarsV = 3.0 / 7.0;
// Star texels fainter than this (of 255) change the sky by at most two levels.
constexpr int kStarsFaintestAlpha = 3;

// A small ordered dither against banding in smooth gradients.
double dither(double x, double y) {
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (bayer[static_cast<int>(y) & 3][static_cast<int>(x) & 3] / 16.0 - 0.47) / 255.0;
}

Color add(Color c, const Color& light, double amount) {
    c.r += light.r * amount;
    c.g += light.g * amount;
    c.b += light.b * amount;
    return c;
}

}  // namespace

void paintSky(Canvas& c) {
    const double w = c.width();
    const double h = c.height();
    paintPixels(c, [&](double x, double y) {
        const double v = y / h;
        Color col;
        if (v < 0.45) {
            col = mix(kSkyTop, kSkyMid, smoothstep(0.0, 0.45, v));
        } else if (v < 0.8) {
            col = mix(kSkyMid, kSkyLow, smoothstep(0.45, 0.8, v));
        } else {
            col = mix(kSkyLow, kHorizon, smoothstep(0.8, 1.0, v));
        }
        // Faint veils of high haze drifting across the middle of the sky.
        const double haze = fbm(x / 220.0, y / 60.0, 71u, 5);
        const double band = std::exp(-std::pow((v - 0.55) / 0.22, 2.0));
        col = add(col, hex(0x5a4c9e), 0.22 * band * smoothstep(0.45, 0.8, haze));
        col = add(col, hex(0x2a6a86), 0.07 * band * smoothstep(0.55, 0.85, fbm(x / 150.0 + 9, y / 40.0, 72u, 4)));
        // The moon lights the sky around it.
        const double dx = (x - kMoonU * w) / w;
        const double dy = (y - kMoonSkyV * h) / w;
        const double d = std::sqrt(dx * dx + dy * dy);
        col = add(col, hex(0x8fa6e8), 0.30 * std::exp(-d * 9.0) + 0.10 * std::exp(-d * 3.0));
        const double e = dither(x, y);
        return Color{col.r + e, col.g + e, col.b + e, 1.0};
    });
}

void paintStars(Canvas& c) {
    const double w = c.width();
    const double h = c.height();
    cairo_t* cr = c.cr();
    // A faint milky band with fine star dust.
    paintPixels(c, [&](double x, double y) {
        const double across = (y / h - 0.15) - (x / w - 0.5) * 0.35;
        const double band = std::exp(-std::pow(across / 0.18, 2.0));
        const double n = fbm(x / 90.0, y / 45.0, 301u, 5);
        const double fade = 1.0 - smoothstep(0.55, 1.0, y / h);
        const double a = 0.16 * band * smoothstep(0.35, 0.8, n) * fade;
        return withAlpha(mix(hex(0x9d8fe0), hex(0xc9d8ff), n), a);
    });
    Rng rng(4242);
    auto starAt = [&](double& x, double& y, double& weight) {
        x = rng.uniform() * w;
        y = std::pow(rng.uniform(), 1.35) * h;  // denser towards the top
        const double mdx = (x - kMoonU * w);
        const double mdy = (y - kMoonStarsV * h) * 2.0;
        const double nearMoon = smoothstep(40.0, 120.0, std::sqrt(mdx * mdx + mdy * mdy));
        weight = (1.0 - smoothstep(0.5, 0.95, y / h)) * nearMoon;
    };
    const Color tints[] = {hex(0xffffff), hex(0xcfe0ff), hex(0xfff1d6), hex(0xe0d4ff)};
    // Dust: many tiny faint stars.
    for (int i = 0; i < 900; ++i) {
        double x, y, wgt;
        starAt(x, y, wgt);
        const double a = wgt * rng.range(0.15, 0.6);
        radialGlow(cr, x, y, rng.range(0.9, 1.6), withAlpha(tints[rng.below(4)], a), 0.5);
    }
    // Stars with a little glow.
    for (int i = 0; i < 110; ++i) {
        double x, y, wgt;
        starAt(x, y, wgt);
        const Color t = tints[rng.below(4)];
        radialGlow(cr, x, y, rng.range(3.0, 5.0), withAlpha(t, 0.35 * wgt), 1.5);
        radialGlow(cr, x, y, rng.range(1.2, 1.8), withAlpha(t, 0.95 * wgt), 0.3);
    }
    // A few bright ones with a four-pointed twinkle.
    for (int i = 0; i < 9; ++i) {
        double x, y, wgt;
        starAt(x, y, wgt);
        if (wgt < 0.5) {
            --i;
            continue;
        }
        const Color t = tints[rng.below(4)];
        const double len = rng.range(7.0, 12.0);
        radialGlow(cr, x, y, len * 0.8, withAlpha(t, 0.35), 1.8);
        setColor(cr, withAlpha(t, 0.8));
        cairo_move_to(cr, x - len, y);
        cairo_curve_to(cr, x - 1.2, y - 0.6, x - 0.6, y - 1.2, x, y - len);
        cairo_curve_to(cr, x + 0.6, y - 1.2, x + 1.2, y - 0.6, x + len, y);
        cairo_curve_to(cr, x + 1.2, y + 0.6, x + 0.6, y + 1.2, x, y + len);
        cairo_curve_to(cr, x - 0.6, y + 1.2, x - 1.2, y + 0.6, x - len, y);
        cairo_fill(cr);
        radialGlow(cr, x, y, 2.4, withAlpha(hex(0xffffff), 1.0), 0.2);
    }
    // The band's and the glows' faintest tails, a level or two over the sky,
    // made fully transparent: the game draws the layer only where it shows.
    c.clearFainterThan(kStarsFaintestAlpha);
}

void paintMoon(Canvas& c) {
    const double s = c.width();
    const double cx = s / 2;
    const double cy = s / 2;
    const double r = s * 0.32;
    paintPixels(c, [&](double x, double y) {
        const double dx = x - cx;
        const double dy = y - cy;
        const double d = std::sqrt(dx * dx + dy * dy);
        // Halo: a wide soft glow and a tight bright ring around the disc.
        const double outer = s * 0.5 - 1.0;
        const double t = clamp01((d - r) / (outer - r));
        const double halo = std::pow(1.0 - t, 2.2) * 0.5 + std::pow(1.0 - t, 10.0) * 0.45;
        const Color glow = withAlpha(mix(hex(0xa9c0ff), hex(0xf4f7ff), std::pow(1.0 - t, 5.0)), halo);
        if (d > r + 1.0) {
            return glow;
        }
        // The disc: pale, with soft grey-blue seas and a darker limb.
        const double nx = dx / r;
        const double ny = dy / r;
        const double seas = fbm(nx * 1.4 + 5.0, ny * 1.4 + 3.0, 915u, 5);
        const double sea = smoothstep(0.45, 0.66, seas) * 0.62;
        const double fine = fbm(nx * 7.0, ny * 7.0, 912u, 3);
        Color disc = mix(hex(0xfcfaf0), hex(0xaeb8d6), sea);
        disc = mix(disc, hex(0xdcdfee), 0.3 * smoothstep(0.4, 0.75, fine));
        const double limb = std::sqrt(std::max(0.0, 1.0 - (nx * nx + ny * ny)));
        disc = mix(hex(0xc3cce9), disc, 0.6 + 0.4 * limb);
        const double cover = clamp01(r + 0.5 - d);
        Color out = mix(glow, disc, cover);
        out.a = glow.a + (1.0 - glow.a) * cover;
        return out;
    });
    // A few soft craters with a bright rim on their lower side.
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r - 1, 0, 2 * kPi);
    cairo_clip(cr);
    const double craters[][3] = {{0.38, 0.42, 0.1}, {-0.45, 0.28, 0.07}, {0.05, -0.55, 0.06}, {-0.2, 0.6, 0.05}};
    for (const auto& k : craters) {
        const double x = cx + k[0] * r;
        const double y = cy + k[1] * r;
        const double rr = k[2] * r;
        radialGlow(cr, x, y - rr * 0.2, rr, withAlpha(hex(0x7f89ab), 0.45), 0.2);
        cairo_arc(cr, x, y, rr, 0.15 * kPi, 0.85 * kPi);
        setColor(cr, withAlpha(hex(0xffffff), 0.5));
        cairo_set_line_width(cr, rr * 0.25);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void paintCloud(Canvas& c, int variant) {
    const double h = c.height();
    // The cloud is a heap of spheres seen from the front, lit by the moon from
    // the upper left. Puffs in units of the image height: x 0..2, y 0 (top)
    // ..1 (bottom), radius, and a depth offset that decides which bulges lie
    // in front.
    struct Puff {
        double x, y, r, z;
        double stretch = 1.0;  // width over height
    };
    const std::vector<Puff> puffs =
        variant == 0
            ? std::vector<Puff>{{0.3, 0.68, 0.16, 0.0},  {0.52, 0.56, 0.22, 0.05}, {0.8, 0.44, 0.27, 0.0},
                                {1.08, 0.36, 0.28, 0.02}, {1.36, 0.46, 0.25, 0.04}, {1.6, 0.58, 0.2, 0.02},
                                {1.78, 0.69, 0.13, 0.0},  {0.75, 0.7, 0.16, 0.1, 2.6}, {1.3, 0.71, 0.15, 0.1, 2.8}}
            : std::vector<Puff>{{0.26, 0.7, 0.13, 0.0},  {0.46, 0.6, 0.19, 0.04}, {0.72, 0.47, 0.25, 0.02},
                                {0.98, 0.3, 0.24, 0.0},   {1.2, 0.42, 0.26, 0.06}, {1.48, 0.52, 0.22, 0.03},
                                {1.72, 0.66, 0.15, 0.0},  {0.7, 0.72, 0.15, 0.1, 2.8}, {1.3, 0.73, 0.14, 0.1, 2.6}};
    const uint32_t seed = 500u + static_cast<uint32_t>(variant) * 17u;
    const double base = 0.84;  // flat underside
    const double lx = -0.5, ly = -0.62, lz = 0.6;
    const double ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    paintPixels(c, [&](double x, double y) {
        const double u = x / h;
        const double v = y / h;
        // Fluffy edges: the distance to each puff is ruffled by noise.
        const double ruffle = 1.0 + 0.28 * (fbm(u * 9.0, v * 9.0, seed, 5) - 0.5);
        double best = -1e9, cover = -1e9;
        struct Hit {
            double z, nx, ny, nz;
        };
        Hit hits[16];
        int count = 0;
        for (const Puff& p : puffs) {
            const double dx = (u - p.x) / (p.r * p.stretch);
            const double dy = (v - p.y) / p.r;
            const double d = std::sqrt(dx * dx + dy * dy) * ruffle;
            cover = std::max(cover, (1.0 - d) * p.r);
            if (d >= 1.0 || count == 16) {
                continue;
            }
            const double z = p.z + p.r * std::sqrt(1.0 - d * d);
            best = std::max(best, z);
            hits[count++] = Hit{z, dx, dy, std::sqrt(std::max(0.0, 1.0 - dx * dx - dy * dy))};
        }
        // Blend the normals of the bulges near the front, so the seams
        // between them stay soft.
        double nx = 0, ny = 0, nz = 0, wsum = 0;
        for (int i = 0; i < count; ++i) {
            const double wgt = std::exp((hits[i].z - best) / 0.035);
            nx += wgt * hits[i].nx;
            ny += wgt * hits[i].ny;
            nz += wgt * hits[i].nz;
            wsum += wgt;
        }
        const double crease = count ? smoothstep(0.3, 1.0, 1.0 / wsum) : 1.0;
        const double nl = std::sqrt(nx * nx + ny * ny + nz * nz) + 1e-9;
        nx /= nl;
        ny /= nl;
        nz /= nl;
        const double flat = 1.0 - smoothstep(base - 0.015, base + 0.015, v);
        const double a = smoothstep(-0.005, 0.05, cover) * flat;
        if (a <= 0) {
            return Color{0.3, 0.34, 0.5, 0.0};
        }
        const double diff = clamp01(((nx * lx + ny * ly + nz * lz) / ll + 0.35) / 1.35);
                const double low = smoothstep(0.45, base, v);
        Color col = mix(hex(0x252a52), hex(0x5c68a4), diff);
        col = mix(col, hex(0xb9c6ee), smoothstep(0.55, 0.95, diff));
        col = mix(col, hex(0x1f2347), 0.45 * low * (1.0 - diff));
        col = mix(hex(0x2a2f5c), col, 0.8 + 0.2 * crease);
        // Silver lining where the lit side thins out.
        const double rim = (1.0 - smoothstep(0.0, 0.05, cover)) * smoothstep(0.3, 0.8, diff);
        col = mix(col, hex(0xf0f4ff), 0.7 * rim);
        col = mix(col, hex(0x8f9bd0), 0.12 * (fbm(u * 12.0, v * 12.0, seed + 9u, 3) - 0.5));
        return withAlpha(col, a * (0.92 - 0.2 * low));
    });
}

void paintSkyParticles(Canvas& c) {
    cairo_t* cr = c.cr();
    const double s = c.width();
    Rng rng(77);
    for (int i = 0; i < 40; ++i) {
        const double x = rng.range(6, s - 6);
        const double y = rng.range(6, s - 6);
        radialGlow(cr, x, y, rng.range(2.0, 5.0), withAlpha(mix(kMoonLight, hex(0xd8c8ff), rng.uniform()), rng.range(0.3, 0.8)), 1.0);
    }
    radialGlow(cr, s / 2, s / 2, s * 0.45, withAlpha(kMoonLight, 0.35), 2.0);
    setColor(cr, withAlpha(hex(0xffffff), 0.9));
    starPath(cr, s / 2, s / 2, s * 0.05, s * 0.4, 4, 0);
    cairo_fill(cr);
    starPath(cr, s / 2, s / 2, s * 0.04, s * 0.2, 4, kPi / 4);
    cairo_fill(cr);
}

}  // namespace art
