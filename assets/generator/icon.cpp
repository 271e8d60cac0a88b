// The application icon: the player's car, canon raised, under a rising moon
// on a rounded night-sky badge. Only vector operations (paths, gradients,
// clips), so the one painter makes both the scalable SVG and the PNG.
#include "art.h"
#include "noise.h"

#include <cairo-svg.h>

#include <array>
#include <cmath>

namespace art {

using namespace palette;

namespace {

// Everything is laid out on a 256 x 256 design grid.
constexpr double kGrid = 256.0;
constexpr double kBadgeX = 10, kBadgeY = 10, kBadgeSize = 236, kBadgeRadius = 46;
constexpr double kGroundY = 204;  // where the wheels touch the grass
constexpr double kMoonX = 122, kMoonY = 84, kMoonR = 50;
constexpr double kBadgeCarScale = 0.94;
// A maskable icon's shape may cut all but the circle of 80 % of its size:
// the car's corners stay inside that circle.
constexpr double kMaskableCarScale = 0.62;

void badgePath(cairo_t* cr) {
    roundedRectPath(cr, kBadgeX, kBadgeY, kBadgeSize, kBadgeSize, kBadgeRadius);
}

void drawSky(cairo_t* cr) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kBadgeY, 0, kGroundY);
    addStop(g, 0, kSkyTop);
    addStop(g, 0.45, kSkyMid);
    addStop(g, 0.8, kSkyLow);
    addStop(g, 1, kHorizon);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);

    // Stars away from the moon, from a fixed seed.
    Rng rng(0x1c0);
    const Color tints[3] = {kMoonLight, hex(0xd8c8ff), hex(0xfff1c8)};
    for (int placed = 0, tries = 0; placed < 22 && tries < 500; ++tries) {
        const double x = rng.range(18, 238);
        const double y = rng.range(16, 150);
        const double dx = x - kMoonX;
        const double dy = y - kMoonY;
        if (std::sqrt(dx * dx + dy * dy) < kMoonR + 14) {
            continue;
        }
        const Color t = tints[rng.below(3)];
        radialGlow(cr, x, y, rng.range(2.5, 4.0), withAlpha(t, 0.45), 1.5);
        ellipsePath(cr, x, y, 0.9, 0.9);
        setColor(cr, withAlpha(t, 0.95));
        cairo_fill(cr);
        ++placed;
    }
    // Two bright stars with a four-pointed twinkle.
    for (const auto& s : {std::array<double, 3>{206, 40, 8}, std::array<double, 3>{36, 120, 6}}) {
        const double x = s[0], y = s[1], len = s[2];
        radialGlow(cr, x, y, len * 0.8, withAlpha(kMoonLight, 0.4), 1.8);
        setColor(cr, withAlpha(kMoonLight, 0.9));
        cairo_move_to(cr, x - len, y);
        cairo_curve_to(cr, x - 1, y - 0.5, x - 0.5, y - 1, x, y - len);
        cairo_curve_to(cr, x + 0.5, y - 1, x + 1, y - 0.5, x + len, y);
        cairo_curve_to(cr, x + 1, y + 0.5, x + 0.5, y + 1, x, y + len);
        cairo_curve_to(cr, x - 0.5, y + 1, x - 1, y + 0.5, x - len, y);
        cairo_fill(cr);
    }
}

// The moon: halo, pale disc with soft seas and a darker limb.
void drawMoon(cairo_t* cr) {
    radialGlow(cr, kMoonX, kMoonY, kMoonR * 1.9, withAlpha(hex(0xa9c0ff), 0.45), 1.6);
    ellipsePath(cr, kMoonX, kMoonY, kMoonR, kMoonR);
    cairo_pattern_t* g = cairo_pattern_create_radial(kMoonX - kMoonR * 0.35, kMoonY - kMoonR * 0.35, kMoonR * 0.1,
                                                     kMoonX, kMoonY, kMoonR);
    addStop(g, 0, hex(0xfbfcff));
    addStop(g, 0.7, hex(0xe4e9f8));
    addStop(g, 1, hex(0xb7c0dc));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    struct Sea {
        double x, y, rx, ry, a;
    };
    for (const Sea& s : {Sea{-18, -14, 15, 11, 0.22}, Sea{12, -22, 9, 7, 0.18}, Sea{16, 8, 17, 12, 0.2},
                         Sea{-12, 20, 10, 8, 0.16}, Sea{-30, 6, 6, 5, 0.14}}) {
        ellipsePath(cr, kMoonX + s.x, kMoonY + s.y, s.rx, s.ry);
        setColor(cr, withAlpha(hex(0x8e98b8), s.a));
        cairo_fill(cr);
    }
}

// A dark range of hills across the horizon, behind the car.
void drawHills(cairo_t* cr) {
    cairo_move_to(cr, 0, kGroundY);
    cairo_line_to(cr, 0, 168);
    cairo_curve_to(cr, 20, 160, 34, 142, 52, 146);
    cairo_curve_to(cr, 70, 150, 80, 170, 100, 166);
    cairo_curve_to(cr, 124, 160, 150, 128, 176, 134);
    cairo_curve_to(cr, 198, 139, 214, 160, 256, 152);
    cairo_line_to(cr, 256, kGroundY);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 130, 0, kGroundY);
    addStop(g, 0, hex(0x2a1f52));
    addStop(g, 1, hex(0x161238));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, withAlpha(kMoonLight, 0.25));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Grass on top of the earth, from the ground line to the badge's bottom.
void drawGround(cairo_t* cr) {
    cairo_rectangle(cr, 0, kGroundY - 4, kGrid, kGrid - kGroundY + 4);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kGroundY - 4, 0, kGrid);
    addStop(g, 0, kGrassLight);
    addStop(g, 0.12, kGrass);
    addStop(g, 0.3, kGrassDark);
    addStop(g, 0.34, kEarthTop);
    addStop(g, 1, kEarthDeep);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Tufts along the edge.
    Rng rng(0x6a55);
    setColor(cr, kGrassLight);
    for (double x = 4; x < kGrid; x += rng.range(7, 12)) {
        const double h = rng.range(3, 7);
        cairo_move_to(cr, x - 3, kGroundY - 3);
        cairo_line_to(cr, x + rng.range(-1.5, 1.5), kGroundY - 3 - h);
        cairo_line_to(cr, x + 3, kGroundY - 3);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

// The car's own pixels: 206 x 184 with the wheels on y = 184; the raised
// canon reaches to about x = 222 and y = 2. Drawn scale times that size,
// centred on the grid, the wheels on the grass.
void drawCar(cairo_t* cr, double scale) {
    cairo_save(cr);
    cairo_translate(cr, 128 - 112 * scale, kGroundY - 184 * scale);
    cairo_scale(cr, scale, scale);
    // A soft shadow under the wheels.
    cairo_save(cr);
    ellipsePath(cr, 88, 184, 92, 6);
    setColor(cr, withAlpha(kEarthDeep, 0.55));
    cairo_fill(cr);
    cairo_restore(cr);
    drawAssembledCar(cr, 45.0);
    cairo_restore(cr);
}

// What stands behind the car: the night sky, the moon, the hills, the ground.
void drawScenery(cairo_t* cr) {
    drawSky(cr);
    drawMoon(cr);
    drawHills(cr);
    drawGround(cr);
}

}  // namespace

void drawIcon(cairo_t* cr, double size) {
    cairo_save(cr);
    cairo_scale(cr, size / kGrid, size / kGrid);
    cairo_save(cr);
    badgePath(cr);
    cairo_clip(cr);
    drawScenery(cr);
    cairo_restore(cr);
    // Rim: moonlight inside the ink outline.
    roundedRectPath(cr, kBadgeX + 3, kBadgeY + 3, kBadgeSize - 6, kBadgeSize - 6, kBadgeRadius - 3);
    setColor(cr, withAlpha(kMoonLight, 0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    badgePath(cr);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    drawCar(cr, kBadgeCarScale);
    cairo_restore(cr);
}

void drawMaskableIcon(cairo_t* cr, double size) {
    cairo_save(cr);
    cairo_scale(cr, size / kGrid, size / kGrid);
    drawScenery(cr);
    drawCar(cr, kMaskableCarScale);
    cairo_restore(cr);
}

bool writeIconSvg(const std::string& path, double size) {
    cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), size, size);
    cairo_svg_surface_restrict_to_version(surface, CAIRO_SVG_VERSION_1_1);
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    drawIcon(cr, size);
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok && written;
}

bool writeIconPng(const std::string& path, int size, IconShape shape) {
    Canvas canvas(size, size);
    if (shape == IconShape::Badge) {
        drawIcon(canvas.cr(), size);
    } else {
        drawMaskableIcon(canvas.cr(), size);
    }
    if (cairo_status(canvas.cr()) != CAIRO_STATUS_SUCCESS) {
        return false;
    }
    return writePng(path, canvas.toImage(true));
}

}  // namespace art
