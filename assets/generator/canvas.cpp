/*
 * Moves pictures between cairo's premultiplied 32-bit pixels and the straight-alpha bytes that PNG
 * files hold. Drawing lands on a Canvas surface; toImage() divides the alpha back out and lets
 * bleedColors() fill the invisible pixels, and writePng() stores the result, as grey when it has
 * no colour. readPng() goes the other way and delivers RGBA whatever the file holds. Code that
 * touches the surface's memory directly needs a flush before and a dirty mark after:
 * clearFainterThan() does both itself, while blendPixel() leaves them to its caller.
 */
#include "canvas.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace art {

Color hex(uint32_t rgb, double alpha) {
    return Color{((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

Color mix(const Color& x, const Color& y, double t) {
    return Color{x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Color withAlpha(Color c, double alpha) {
    c.a = alpha;
    return c;
}

void setColor(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void addStop(cairo_pattern_t* p, double offset, const Color& c) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
}

namespace {
// Stops at the first pixel whose three colour bytes differ. Fully transparent pixels count too, so
// a bled colour keeps an image out of the grey format. An image without pixels passes as
// colourless.
bool isColourless(const Image8& image) {
    for (size_t i = 0; i + 2 < image.pixels.size(); i += static_cast<size_t>(image.channels)) {
        if (image.pixels[i] != image.pixels[i + 1] || image.pixels[i] != image.pixels[i + 2]) {
            return false;
        }
    }
    return true;
}

// The red channel and alpha, if any: grey or grey-and-alpha pixels.
std::vector<uint8_t> greyPixels(const Image8& image) {
    std::vector<uint8_t> grey;
    // Exact for RGBA, where four bytes become two; for RGB it reserves a little more than the
    // third that is used.
    grey.reserve(image.pixels.size() / 2);
    for (size_t i = 0; i < image.pixels.size(); i += static_cast<size_t>(image.channels)) {
        grey.push_back(image.pixels[i]);
        if (image.channels == 4) {
            grey.push_back(image.pixels[i + 3]);
        }
    }
    return grey;
}
}  // namespace

// A picture without colour (the menu overlays, tinted when drawn) is stored as
// grey, with alpha where it has one: the game then loads it as a luminance
// texture, which OpenGL keeps in half the memory of RGBA.
bool writePng(const std::string& path, const Image8& image) {
    png_image png;
    // libpng's simplified interface expects a zeroed structure with the version filled in before
    // the first call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    const bool hasAlpha = image.channels == 4;
    // Declared outside the branch because pixels may point into it until the file is written.
    std::vector<uint8_t> grey;
    const uint8_t* pixels = image.pixels.data();
    if (isColourless(image)) {
        grey = greyPixels(image);
        pixels = grey.data();
        png.format = hasAlpha ? PNG_FORMAT_GA : PNG_FORMAT_GRAY;
    } else {
        png.format = hasAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    }
    // The zeros ask for no 8-bit conversion and for tightly packed rows, which is how Image8
    // stores them.
    const int ok = png_image_write_to_file(&png, path.c_str(), 0, pixels, 0, nullptr);
    png_image_free(&png);
    return ok != 0;
}

bool readPng(const std::string& path, Image8& image) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    // A failure here leaves the caller's image untouched.
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        return false;
    }
    // Must follow the header read and precede PNG_IMAGE_SIZE, which computes the buffer from this
    // format. libpng then converts grey or RGB files to RGBA while reading.
    png.format = PNG_FORMAT_RGBA;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.channels = 4;
    image.pixels.assign(PNG_IMAGE_SIZE(png), 0);
    // If decoding fails now, the image already has its new size but no dependable content, so use
    // it only when the result is true.
    const int ok = png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr);
    png_image_free(&png);
    return ok != 0;
}

// The context is created from surface_, so surface_ has to stay declared before cr_ in the class:
// members are initialised in declaration order.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// Source-over blending on a premultiplied destination: the new colour is multiplied by its alpha,
// the stored one already is. Half-transparent white over opaque black gives alpha 0.5 + 1 * 0.5 =
// 1 and channels of 0.5, stored as 255 and 128.
void Canvas::blendPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || c.a <= 0) {
        return;
    }
    unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // The stride counts bytes, so it is added before the cast; x counts whole pixels and is added
    // after it.
    auto* px = reinterpret_cast<uint32_t*>(data + y * stride) + x;
    const double a = std::min(1.0, c.a);
    const double inv = 1.0 - a;
    const double da = ((*px >> 24) & 0xff) / 255.0;
    const double dr = ((*px >> 16) & 0xff) / 255.0;
    const double dg = ((*px >> 8) & 0xff) / 255.0;
    const double db = (*px & 0xff) / 255.0;
    auto q = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    *px = (q(a + da * inv) << 24) | (q(c.r * a + dr * inv) << 16) | (q(c.g * a + dg * inv) << 8) |
          q(c.b * a + db * inv);
}

// The comparison is strict: a pixel exactly at the level stays, and a level of 0 clears nothing.
// The whole word is zeroed because a premultiplied pixel without alpha must not keep colour.
void Canvas::clearFainterThan(int alphaLevel) {
    flush();
    unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            if (static_cast<int>(row[x] >> 24) < alphaLevel) row[x] = 0;
        }
    }
    markDirty();
}

Image8 Canvas::toImage(bool withAlpha) const {
    // Calls cairo directly because flush() is not a const method.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    Image8 out;
    out.width = width_;
    out.height = height_;
    out.channels = withAlpha ? 4 : 3;
    out.pixels.resize(static_cast<size_t>(width_) * height_ * out.channels);
    size_t o = 0;
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            uint32_t rgb[3] = {(p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff};
            if (withAlpha) {
                // Undoes the premultiplication, with a / 2 added to round to nearest: a channel of
                // 64 at alpha 128 becomes (64 * 255 + 64) / 128 = 128. Alpha 0 is handled apart to
                // avoid dividing by zero. Without alpha this step is skipped, so a translucent
                // pixel comes out as if laid over black.
                for (uint32_t& v : rgb) {
                    v = a == 0 ? 0 : std::min<uint32_t>(255, (v * 255 + a / 2) / a);
                }
            }
            out.pixels[o++] = static_cast<uint8_t>(rgb[0]);
            out.pixels[o++] = static_cast<uint8_t>(rgb[1]);
            out.pixels[o++] = static_cast<uint8_t>(rgb[2]);
            if (withAlpha) {
                out.pixels[o++] = static_cast<uint8_t>(a);
            }
        }
    }
    if (withAlpha) {
        bleedColors(out);
    }
    return out;
}

// Needs four channels, and changes colour only, never alpha. It works in rings outwards from the
// visible pixels. In a row with visible 100 and 200 at its ends and two transparent pixels
// between, the first ring holds both: one takes 100 and the other 200, as neither sees the other's
// new colour.
void bleedColors(Image8& image) {
    const int w = image.width;
    const int h = image.height;
    const size_t n = static_cast<size_t>(w) * h;
    std::vector<uint8_t> done(n, 0);
    std::vector<int> frontier;
    std::vector<int> next;
    for (size_t i = 0; i < n; ++i) {
        if (image.pixels[i * 4 + 3] != 0) {
            done[i] = 1;
        }
    }
    // The first frontier: transparent pixels that touch a visible one.
    auto touchesDone = [&](int x, int y) {
        return (x > 0 && done[y * w + x - 1]) || (x + 1 < w && done[y * w + x + 1]) ||
               (y > 0 && done[(y - 1) * w + x]) || (y + 1 < h && done[(y + 1) * w + x]);
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!done[y * w + x] && touchesDone(x, y)) {
                frontier.push_back(y * w + x);
            }
        }
    }
    if (frontier.empty()) {
        return;  // fully opaque or fully transparent
    }
    // Keeps a pixel from entering a ring twice when several pixels of the previous ring touch it.
    std::vector<uint8_t> queued(n, 0);
    for (int i : frontier) {
        queued[i] = 1;
    }
    while (!frontier.empty()) {
        next.clear();
        // Colours of this ring come only from rings already finished.
        std::vector<uint8_t> colors(frontier.size() * 3);
        for (size_t k = 0; k < frontier.size(); ++k) {
            const int i = frontier[k];
            const int x = i % w;
            const int y = i / w;
            int sum[3] = {0, 0, 0};
            int count = 0;
            const int nb[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& p : nb) {
                if (p[0] < 0 || p[1] < 0 || p[0] >= w || p[1] >= h) {
                    continue;
                }
                const int j = p[1] * w + p[0];
                if (done[j]) {
                    for (int c = 0; c < 3; ++c) {
                        sum[c] += image.pixels[j * 4 + c];
                    }
                    ++count;
                } else if (!queued[j]) {
                    queued[j] = 1;
                    next.push_back(j);
                }
            }
            for (int c = 0; c < 3; ++c) {
                // Rounded average: neighbours of 100 and 201 give (301 + 1) / 2 = 151.
                colors[k * 3 + c] = static_cast<uint8_t>(count ? (sum[c] + count / 2) / count : 0);
            }
        }
        // Colours are stored and pixels marked done only after the whole ring is computed;
        // otherwise the result would depend on the order within the ring.
        for (size_t k = 0; k < frontier.size(); ++k) {
            const int i = frontier[k];
            for (int c = 0; c < 3; ++c) {
                image.pixels[i * 4 + c] = colors[k * 3 + c];
            }
            done[i] = 1;
        }
        frontier.swap(next);
    }
}

}  // namespace art
