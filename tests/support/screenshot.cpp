/*
 * Fills a screenshot from an image file, from rows already in memory or from a live X window,
 * always as tightly packed RGB bytes from the top row down. The measures all read pixels through
 * at() and take the colour test as a function, so vivid, mountain and white can be passed to them
 * directly. A load or grab that fails leaves the pixels empty, which callers learn from empty().
 */
#include "screenshot.h"

#include <SOIL/SOIL.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

bool vivid(const Pixel& p) {
    const int high = std::max({p.r, p.g, p.b});
    const int low = std::min({p.r, p.g, p.b});
    // The spread between channels is what rules out white and grey: 255, 240, 230 is bright but
    // spreads only 25.
    return high > 180 && high - low > 120;
}

bool mountain(const Pixel& p) {
    const int high = std::max({p.r, p.g, p.b});
    const int low = std::min({p.r, p.g, p.b});
    return high < 140 && high - low < 28 && p.b <= p.r + 12;
}

bool white(const Pixel& p) { return std::min({p.r, p.g, p.b}) > 200; }

Screenshot::Screenshot(const std::string& path) {
    int channels = 0;
    unsigned char* data = SOIL_load_image(path.c_str(), &imageWidth, &imageHeight, &channels, SOIL_LOAD_RGB);
    if (data == nullptr) {
        imageWidth = imageHeight = 0;
        return;
    }
    // SOIL_LOAD_RGB forces three bytes a pixel whatever the file holds, so the size uses 3 and not
    // channels, which reports the file's own count.
    pixels.assign(data, data + static_cast<size_t>(imageWidth) * imageHeight * 3);
    SOIL_free_image_data(data);
}

Screenshot::Screenshot(int width, int height, std::vector<unsigned char> rgbRows)
    : imageWidth(width), imageHeight(height), pixels(std::move(rgbRows)) {}

// Much faster than an external tool, so a moving sprite is caught where it is.
Screenshot Screenshot::grab(const std::string& window, const char* displayName) {
    // Stays empty unless the display opens, the window answers and its image arrives.
    Screenshot shot;
    Display* display = XOpenDisplay(displayName);
    if (display == nullptr) return shot;
    // Base 0 takes the id in decimal or in hexadecimal with 0x.
    const Window id = static_cast<Window>(std::strtoul(window.c_str(), nullptr, 0));
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, id, &attributes) != 0) {
        XImage* image = XGetImage(display, id, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (image != nullptr) {
            shot.imageWidth = attributes.width;
            shot.imageHeight = attributes.height;
            shot.pixels.resize(static_cast<size_t>(shot.imageWidth) * shot.imageHeight * 3);
            for (int y = 0; y < shot.imageHeight; ++y) {
                for (int x = 0; x < shot.imageWidth; ++x) {
                    const unsigned long value = XGetPixel(image, x, y);
                    unsigned char* p = &shot.pixels[(static_cast<size_t>(y) * shot.imageWidth + x) * 3];
                    // The shifts expect eight bits a channel with red highest: 0x204060 gives 32,
                    // 64, 96.
                    p[0] = static_cast<unsigned char>((value & image->red_mask) >> 16);
                    p[1] = static_cast<unsigned char>((value & image->green_mask) >> 8);
                    p[2] = static_cast<unsigned char>(value & image->blue_mask);
                }
            }
            XDestroyImage(image);
        }
    }
    XCloseDisplay(display);
    return shot;
}

bool Screenshot::save(const std::string& path) const {
    if (empty()) return false;
    // SOIL writes a BMP beside the target, which ImageMagick's convert then turns into the file
    // asked for; the BMP is removed only once that worked.
    const int saved = SOIL_save_image((path + ".bmp").c_str(), SOIL_SAVE_TYPE_BMP, imageWidth, imageHeight, 3,
                                      pixels.data());
    if (saved == 0) return false;
    const std::string command = "convert '" + path + ".bmp' '" + path + "' && rm -f '" + path + ".bmp'";
    return std::system(command.c_str()) == 0;
}

// Does not check its bounds: x and y must lie inside the picture, as the loops below ensure by
// clipping.
Pixel Screenshot::at(int x, int y) const {
    const unsigned char* p = &pixels[(static_cast<size_t>(y) * imageWidth + x) * 3];
    return {p[0], p[1], p[2]};
}

int Screenshot::count(const Area& region, const std::function<bool(const Pixel&)>& test) const {
    int found = 0;
    // Clipped to the picture, so a region partly outside counts only what is there and one wholly
    // outside gives 0.
    for (int y = std::max(region.top, 0); y < std::min(region.bottom, imageHeight); ++y)
        for (int x = std::max(region.left, 0); x < std::min(region.right, imageWidth); ++x)
            if (test(at(x, y))) ++found;
    return found;
}

double Screenshot::medianX(const Area& region, const std::function<bool(const Pixel&)>& test) const {
    std::vector<int> xs;
    for (int y = std::max(region.top, 0); y < std::min(region.bottom, imageHeight); ++y)
        for (int x = std::max(region.left, 0); x < std::min(region.right, imageWidth); ++x)
            if (test(at(x, y))) xs.push_back(x);
    if (xs.empty()) return -1;
    // Only the middle element needs its sorted place. With an even count it is the upper of the
    // two middles: 10, 11, 12, 300 gives 12.
    std::nth_element(xs.begin(), xs.begin() + static_cast<long>(xs.size() / 2), xs.end());
    return xs[xs.size() / 2];
}

int Screenshot::countChanged(const Screenshot& other, const Area& region, int tolerance) const {
    // Pictures of different sizes cannot be compared pixel by pixel; -1 keeps that apart from 0,
    // nothing changed.
    if (other.width() != width() || other.height() != height()) return -1;
    int changed = 0;
    for (int y = std::max(region.top, 0); y < std::min(region.bottom, imageHeight); ++y)
        for (int x = std::max(region.left, 0); x < std::min(region.right, imageWidth); ++x) {
            const Pixel a = at(x, y);
            const Pixel b = other.at(x, y);
            if (std::abs(a.r - b.r) > tolerance || std::abs(a.g - b.g) > tolerance || std::abs(a.b - b.b) > tolerance)
                ++changed;
        }
    return changed;
}

std::vector<bool> Screenshot::mask(const std::function<bool(const Pixel&)>& test) const {
    // Covers the whole picture, so the same index means the same place in masks of equally sized
    // screenshots, as overlap needs.
    std::vector<bool> passed(static_cast<size_t>(imageWidth) * imageHeight);
    for (int y = 0; y < imageHeight; ++y)
        for (int x = 0; x < imageWidth; ++x) passed[static_cast<size_t>(y) * imageWidth + x] = test(at(x, y));
    return passed;
}

double Screenshot::overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
    if (a.size() != b.size()) return 0;
    size_t both = 0, either = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    // Two masks with nothing set give 0 rather than a division by zero. Masks 1100 and 0110 share
    // one pixel of three, about 0.33.
    return either == 0 ? 0 : static_cast<double>(both) / either;
}
