/*
 * Counts a window as shown unless GLUT reports it hidden or fully covered.
 */
#include "windowStatus.h"

#include <GL/freeglut.h>

bool windowShown(int glutWindowStatus) {
    return glutWindowStatus != GLUT_HIDDEN && glutWindowStatus != GLUT_FULLY_COVERED;
}
