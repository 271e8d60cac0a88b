#include "windowVisibility.h"

#include <GL/glut.h>

WindowVisibility::WindowVisibility() : visible(true) {}

void WindowVisibility::onWindowStatus(int status) {
    visible = status != GLUT_HIDDEN && status != GLUT_FULLY_COVERED;
}

void WindowVisibility::frame(const std::function<void()>& drawPicture, const std::function<void()>& rollBoard) const {
    if (visible) {
        drawPicture();
    } else {
        rollBoard();
    }
}
