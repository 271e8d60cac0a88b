// Shape, gradient and text helpers shared by the painters.
#pragma once

#include "canvas.h"

#include <cairo.h>

#include <string>

namespace art {

// The DejaVu faces the art uses, loaded from their files through FreeType so
// that no system font configuration can change the result.
class Fonts {
public:
    explicit Fonts(const std::string& fontDir);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    bool ok() const { return sans_ && sansBold_ && serifBold_; }
    cairo_font_face_t* sans() const { return sans_; }
    cairo_font_face_t* sansBold() const { return sansBold_; }
    cairo_font_face_t* serifBold() const { return serifBold_; }

private:
    cairo_font_face_t* load(const std::string& path);
    void* library_ = nullptr;
    cairo_font_face_t* sans_ = nullptr;
    cairo_font_face_t* sansBold_ = nullptr;
    cairo_font_face_t* serifBold_ = nullptr;
};

// Selects a face and size with hinting off, so glyph outlines are exact.
void useFont(cairo_t* cr, cairo_font_face_t* face, double size);
// Width of a string in the current font.
double textWidth(cairo_t* cr, const std::string& text);
// Adds the outline of text to the path; align 0 = left, 0.5 = centre,
// 1 = right of x; y is the baseline. Letter spacing in font units.
void textPath(cairo_t* cr, const std::string& text, double x, double y, double align, double spacing = 0);

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
// A star or burst with `points` tips between radii inner and outer.
void starPath(cairo_t* cr, double cx, double cy, double inner, double outer, int points, double rotation);

// Soft round glow: colour c at the centre fading to transparent at radius.
void radialGlow(cairo_t* cr, double cx, double cy, double radius, const Color& c, double falloff = 1.0);

}  // namespace art

namespace art {

// Composites f(x, y) (pixel centre coordinates, straight-alpha colour) over
// every pixel of the canvas.
template <class F>
void paintPixels(Canvas& c, F f) {
    c.flush();
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            c.blendPixel(x, y, f(x + 0.5, y + 0.5));
        }
    }
    c.markDirty();
}

}  // namespace art
