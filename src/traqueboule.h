// The camera matrix applied to every frame, and the mouse trackball that moves
// it in inspection mode. It starts as the fixed camera translation set up by main.
#pragma once

#include <GL/glut.h>  // standard GLUT only: the browser build has no freeglut

#include <cmath>

#include "matrix.h"

inline double tb_matrix[16];        // column-major; 12, 13, 14 hold the translation
inline double tb_inverse[16];       // kept equal to the inverse of tb_matrix
inline int    tb_ancienX = 0;       // mouse position at the previous event, y downward
inline int    tb_ancienY = 0;
inline int    tb_tournerXY = 0;     // left button down: rotate
inline int    tb_translaterXY = 0;  // right button down: shift in the screen plane
inline int    tb_bougerZ = 0;       // middle button down: turn about or push along the view axis
// Window pixels per picture pixel: drags count in the picture's pixels, so a
// full-screen picture turns as far for the same share of it dragged.
inline double tb_windowPixelsPerPicturePixel = 1.0;

const double TB_PIXELS_PER_UNIT = 100.0;  // shift and push speed

// Takes the current model-view matrix as the camera matrix.
inline void tbInitTransform() {
    glGetDoublev(GL_MODELVIEW_MATRIX, tb_matrix);
    inverse(tb_matrix, tb_inverse);
}

inline void tbVisuTransform() { glMultMatrixd(tb_matrix); }

// tb_matrix = rotation by angle degrees about an eye-space axis, times tb_matrix.
// The translation is kept, so the scene turns about the world origin.
inline void tbTurn(double angle, double x, double y, double z) {
    const double translation[3] = {tb_matrix[12], tb_matrix[13], tb_matrix[14]};
    tb_matrix[12] = tb_matrix[13] = tb_matrix[14] = 0.0;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glRotated(angle, x, y, z);
    glMultMatrixd(tb_matrix);
    glGetDoublev(GL_MODELVIEW_MATRIX, tb_matrix);
    glPopMatrix();
    tb_matrix[12] = translation[0];
    tb_matrix[13] = translation[1];
    tb_matrix[14] = translation[2];
}

// Mouse-button callback, installed only in inspection mode.
inline void tbMouseFunc(int button, int state, int x, int y) {
    const int down = state == GLUT_DOWN ? 1 : 0;
    if (button == GLUT_LEFT_BUTTON) {
        tb_tournerXY = down;
    } else if (button == GLUT_MIDDLE_BUTTON) {
        tb_bougerZ = down;
    } else if (button == GLUT_RIGHT_BUTTON) {
        tb_translaterXY = down;
    } else {
        return;
    }
    if (down) {
        tb_ancienX = x;
        tb_ancienY = y;
    }
}

// Left drag: turn about the axis across the drag, sqrt(2) degrees per pixel.
inline void tbRotateDrag(double dx, double dy) {
    if (dx == 0.0 && dy == 0.0) {
        return;  // no axis, no turn
    }
    tbTurn(sqrt(dx * dx + dy * dy + dx * dx + dy * dy), -dy, dx, 0.0);
}

// Right drag: the scene follows the mouse in the screen plane.
inline void tbShiftDrag(double dx, double dy) {
    tb_matrix[12] += dx / TB_PIXELS_PER_UNIT;
    tb_matrix[13] += dy / TB_PIXELS_PER_UNIT;
}

// Middle drag: sideways turns about the view axis, clockwise to the right;
// up pushes the scene away, down pulls it closer; a diagonal does nothing.
inline void tbPushDrag(double dx, double dy) {
    if (fabs(dx) > fabs(dy)) {
        tbTurn(dx, 0.0, 0.0, -1.0);
    } else if (fabs(dy) > fabs(dx)) {
        tb_matrix[14] -= dy / TB_PIXELS_PER_UNIT;
    }
}

// Mouse-motion callback: acts only while a tracked button is down.
inline void tbMotionFunc(int x, int y) {
    if (!tb_tournerXY && !tb_translaterXY && !tb_bougerZ) {
        return;
    }
    const double dx = (x - tb_ancienX) / tb_windowPixelsPerPicturePixel;
    const double dy = (tb_ancienY - y) / tb_windowPixelsPerPicturePixel;  // up is positive
    if (tb_tournerXY) {
        tbRotateDrag(dx, dy);
    } else if (tb_translaterXY) {
        tbShiftDrag(dx, dy);
    } else {
        tbPushDrag(dx, dy);
    }
    tb_ancienX = x;
    tb_ancienY = y;
    inverse(tb_matrix, tb_inverse);
    glutPostRedisplay();
}
