/*
 * Runs exactly one of two callbacks a frame, chosen by a public flag.
 */
#include "windowVisibility.h"

WindowVisibility::WindowVisibility() : visible(true) {}

void WindowVisibility::frame(const std::function<void()>& drawPicture, const std::function<void()>& rollBoard) const {
    if (visible) {
        drawPicture();
    } else {
        rollBoard();
    }
}
