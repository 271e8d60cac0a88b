/* The bound texture drawn over the whole view while the matrices are the
 * identity: one quad from corner to corner of clip space. Both the baseline
 * window and the frame drawing benchmark draw it; C and C++ include this. */
#pragma once

#include <GL/gl.h>

static inline void drawWholeWindowQuad(void) {
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, 1);
    glEnd();
}
