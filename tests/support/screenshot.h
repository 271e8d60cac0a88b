// Screenshots of the game window read back as pixels, with the few measures
// the end-to-end tests look at.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct Pixel {
    int r, g, b;
};

struct Area {
    int left, top, right, bottom;  // window pixels, y downward, right and bottom excluded
};

// Menu text: white tinted by a fully saturated hue, vivid whatever the hue.
bool vivid(const Pixel& p);
// Lit mountain faces: dark, nearly grey, and never bluer than red, unlike the night sky.
bool mountain(const Pixel& p);
// White or nearly: the score's digits, the PAUSED panel's letters, the full moon.
bool white(const Pixel& p);

class Screenshot {
public:
    // Loads a PNG file; empty() tells whether that worked.
    explicit Screenshot(const std::string& path);
    // Takes RGB rows from the top, as read back from a framebuffer and flipped.
    Screenshot(int width, int height, std::vector<unsigned char> rgbRows);
    // Grabs a window straight from the X server (window id as xdotool prints it),
    // on the named display or else on $DISPLAY.
    static Screenshot grab(const std::string& window, const char* display = nullptr);
    // Writes the pixels as a PNG file for people to look at.
    bool save(const std::string& path) const;

    bool empty() const { return pixels.empty(); }
    int width() const { return imageWidth; }
    int height() const { return imageHeight; }
    Pixel at(int x, int y) const;

    int count(const Area& region, const std::function<bool(const Pixel&)>& test) const;
    // Median x of the pixels that pass the test (a few strays do not move it); -1 when none does.
    double medianX(const Area& region, const std::function<bool(const Pixel&)>& test) const;
    // Which pixels pass the test, row by row.
    std::vector<bool> mask(const std::function<bool(const Pixel&)>& test) const;
    // Shared over combined pixels of two masks of the same size: 1 for the same shape, 0 for disjoint.
    static double overlap(const std::vector<bool>& a, const std::vector<bool>& b);
    // Pixels whose colour differs from the other screenshot's by more than tolerance in some channel.
    int countChanged(const Screenshot& other, const Area& region, int tolerance) const;

private:
    Screenshot() = default;

    int imageWidth = 0;
    int imageHeight = 0;
    std::vector<unsigned char> pixels;  // RGB rows from the top
};
