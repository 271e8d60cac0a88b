/*
 * Fits the picture's shape into a window and tells whether a window covers the screen, in plain
 * arithmetic without window calls.
 */
#include "fullScreen.h"

#include <cmath>

#include "gameView.h"

using GameView::PICTURE_HEIGHT;
using GameView::PICTURE_WIDTH;

FullScreen::Picture FullScreen::pictureIn(int windowWidth, int windowHeight) {
    // Compared in whole numbers, so a window of the picture's shape is filled exactly.
    const bool fillsWidth = windowWidth * PICTURE_HEIGHT <= windowHeight * PICTURE_WIDTH;
    // A 1920 x 1200 window fills its width (1382400 <= 1536000): the picture is 1920 x 1080 at y
    // 60, scale 1.5.
    const double across = static_cast<double>(windowWidth) * PICTURE_HEIGHT / PICTURE_WIDTH;
    const double down = static_cast<double>(windowHeight) * PICTURE_WIDTH / PICTURE_HEIGHT;
    const int width = fillsWidth ? windowWidth : static_cast<int>(std::lround(down));
    const int height = fillsWidth ? static_cast<int>(std::lround(across)) : windowHeight;
    return {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height,
            static_cast<double>(width) / PICTURE_WIDTH};
}

bool FullScreen::covers(int windowX, int windowY, int windowWidth, int windowHeight, int screenWidth,
                        int screenHeight) {
    // A window reaching past the screen's edges counts too.
    return windowX <= 0 && windowY <= 0 && windowX + windowWidth >= screenWidth && windowY + windowHeight >= screenHeight;
}
