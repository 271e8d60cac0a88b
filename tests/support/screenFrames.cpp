/*
 * Maps areas of the picture to a screen's pixels, draws the game's frame and reads it back, and
 * tells the volume by sampling that frame.
 */
#include "screenFrames.h"

#include "volume.h"

Area onScreen(const Area& area, const Screen& screen) {
    const double scale = static_cast<double>(screen.picture.width) / frameScript::WIDTH;
    // The viewport's y counts from the bottom, areas count from the top: on the 16:10 screen this
    // gives 1200 - 60 - 1080 = 60.
    const int top = screen.height - screen.picture.y - screen.picture.height;
    return {screen.picture.x + static_cast<int>(area.left * scale), top + static_cast<int>(area.top * scale),
            screen.picture.x + static_cast<int>(area.right * scale), top + static_cast<int>(area.bottom * scale)};
}

bool inside(const Area& area, int x, int y) {
    return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

Screenshot drawn(ModelManager& game, const frameScript::Offscreen& offscreen) {
    frameScript::drawFrame(game);
    return Screenshot(frameScript::WIDTH, frameScript::HEIGHT, offscreen.readRows());
}

int litVolumeBars(const Screenshot& frame) {
    const float barStep = 12.0f;  // an 8-pixel bar and its 4-pixel gap
    const int firstBarMiddle = VOLUME_MARK.left + 48 + 4 + 4;
    const auto lit = [](const Pixel& p) { return p.r + p.g + p.b > 600; };
    int bars = 0;
    for (int bar = 0; bar < Volume::STEPS; ++bar) {
        const int x = firstBarMiddle + static_cast<int>(bar * barStep);
        // The right edge is excluded, so this looks at columns x - 1 and x; one lit pixel is
        // enough.
        bars += frame.count({x - 1, VOLUME_MARK.top + 16, x + 1, VOLUME_MARK.bottom - 16}, lit) > 0;
    }
    return bars;
}
