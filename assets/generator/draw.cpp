/*
 * Draws shapes, glows and text on a cairo context, with faces loaded straight from font files. The
 * path helpers only add outlines to the current path, so the caller sets a source and then fills
 * or strokes, while radialGlow paints at once and leaves its own gradient as the source. For text,
 * useFont has to come before textWidth or textPath, which measure with whatever face and size are
 * set. A cairo face owns its FreeType face, and both must be gone before the library closes.
 */
#include "draw.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>

#include "noise.h"

namespace art {

namespace {

cairo_user_data_key_t faceKey;

void releaseFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

}  // namespace

Fonts::Fonts(const std::string& fontDir) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        // All the pointers stay null here, so ok() reports false and the destructor has nothing to
        // free.
        return;
    }
    library_ = lib;
    sans_ = load(fontDir + "/DejaVuSans.ttf");
    sansBold_ = load(fontDir + "/DejaVuSans-Bold.ttf");
    serifBold_ = load(fontDir + "/DejaVuSerif-Bold.ttf");
}

Fonts::~Fonts() {
    for (cairo_font_face_t* f : {sans_, sansBold_, serifBold_}) {
        if (f) {
            cairo_font_face_destroy(f);
        }
    }
    // Cairo caches scaled fonts; drop them so the FreeType faces are released
    // before the library is.
    cairo_debug_reset_static_data();
    if (library_) {
        FT_Done_FreeType(static_cast<FT_Library>(library_));
    }
}

cairo_font_face_t* Fonts::load(const std::string& path) {
    FT_Face face = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(library_), path.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "artgen: cannot load font %s\n", path.c_str());
        return nullptr;
    }
    cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
    // Ties the FreeType face to the cairo face: releaseFace runs when the last cairo reference
    // goes, not before. If attaching fails, that callback will not run, so the FreeType face is
    // released by hand.
    if (cairo_font_face_set_user_data(cf, &faceKey, face, releaseFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(cf);
        FT_Done_Face(face);
        return nullptr;
    }
    return cf;
}

void useFont(cairo_t* cr, cairo_font_face_t* face, double size) {
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* opt = cairo_font_options_create();
    cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, opt);
    cairo_font_options_destroy(opt);
}

namespace {

// Splits UTF-8 text into single characters (the art only uses ASCII and a
// few symbols, each kept whole).
std::string nextChar(const std::string& s, size_t& i) {
    size_t len = 1;
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0xF0) {
        len = 4;
    } else if (c >= 0xE0) {
        len = 3;
    } else if (c >= 0xC0) {
        len = 2;
    }
    // A sequence cut short at the end of the string is safe to read: substr clamps, and i moves
    // past size(), which ends the callers' loops.
    std::string out = s.substr(i, len);
    i += len;
    return out;
}

}  // namespace

double textWidth(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    return ext.x_advance;
}

void textPath(cairo_t* cr, const std::string& text, double x, double y, double align, double spacing) {
    double width = textWidth(cr, text);
    size_t count = 0;
    for (size_t i = 0; i < text.size();) {
        nextChar(text, i);
        ++count;
    }
    if (count > 1) {
        // Spacing falls between letters only: four letters 100 wide at spacing -2 give 100 - 6 =
        // 94, so align 0.5 starts the pen 47 left of x.
        width += spacing * static_cast<double>(count - 1);
    }
    double pen = x - width * align;
    for (size_t i = 0; i < text.size();) {
        const std::string ch = nextChar(text, i);
        cairo_move_to(cr, pen, y);
        cairo_text_path(cr, ch.c_str());
        pen += textWidth(cr, ch) + spacing;
    }
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The path is stored already transformed, so restoring afterwards keeps the ellipse but lets a
    // later stroke have an even width. Neither radius may be zero, as cairo rejects a matrix it
    // cannot invert.
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double inner, double outer, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, so 5 points give 10 corners 36 degrees apart. Subtracting a
        // quarter turn puts the first tip straight up at rotation 0.
        const double a = rotation + kPi * i / points - kPi / 2;
        const double r = (i % 2 == 0) ? outer : inner;
        const double px = cx + r * std::cos(a);
        const double py = cy + r * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, px, py);
        } else {
            cairo_line_to(cr, px, py);
        }
    }
    cairo_close_path(cr);
}

void radialGlow(cairo_t* cr, double cx, double cy, double radius, const Color& c, double falloff) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    const int steps = 8;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        // With falloff 1, the stop halfway out gets 0.5 squared, a quarter of the colour's alpha.
        const double a = std::pow(1.0 - t, 1.0 + falloff) * c.a;
        addStop(p, t, withAlpha(c, a));
    }
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

}  // namespace art
