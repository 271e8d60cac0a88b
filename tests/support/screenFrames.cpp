#include "screenFrames.h"

Area onScreen(const Area& area, const Screen& screen) {
    const double scale = static_cast<double>(screen.picture.width) / frameScript::WIDTH;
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
