// Drawing surface for the art generator: a cairo image surface plus the
// conversion to straight-alpha RGBA with colour bleeding, and PNG input/output.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace art {

// A colour with straight (not premultiplied) alpha, components 0..1.
struct Color {
    double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB to a colour.
Color hex(uint32_t rgb, double alpha = 1.0);
Color mix(const Color& x, const Color& y, double t);
Color withAlpha(Color c, double alpha);
void setColor(cairo_t* cr, const Color& c);
void addStop(cairo_pattern_t* p, double offset, const Color& c);

// 8-bit image in memory, rows top to bottom, channels 3 (RGB) or 4 (RGBA),
// straight alpha.
struct Image8 {
    int width = 0;
    int height = 0;
    int channels = 4;
    std::vector<uint8_t> pixels;
};

bool writePng(const std::string& path, const Image8& image);
// Reads any PNG as straight-alpha RGBA.
bool readPng(const std::string& path, Image8& image);

// Owns a cairo ARGB32 surface and a context drawing on it.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Composites a straight-alpha colour over pixel (x, y); out-of-range
    // pixels are ignored. Call flush() before and markDirty() after a batch.
    void blendPixel(int x, int y, const Color& c);
    void flush() { cairo_surface_flush(surface_); }
    void markDirty() { cairo_surface_mark_dirty(surface_); }
    // Makes every pixel whose alpha is below the level (of 255) fully
    // transparent, so a layer drawn with it can skip what shows nothing.
    void clearFainterThan(int alphaLevel);

    // Straight alpha, with the colour of visible pixels spread into the fully
    // transparent ones so that linear filtering shows no dark fringes.
    Image8 toImage(bool withAlpha) const;

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Fills transparent pixels of an RGBA image with the colour of the nearest
// visible pixels (breadth-first, averaging the neighbours already filled).
void bleedColors(Image8& image);

}  // namespace art
