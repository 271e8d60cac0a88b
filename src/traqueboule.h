// The camera matrix applied to every frame. It starts as the fixed camera
// translation set up by main.
#pragma once

#include <GL/gl.h>

#include "matrix.h"

inline double tb_matrix[16];   // column-major; 12, 13, 14 hold the translation
inline double tb_inverse[16];  // kept equal to the inverse of tb_matrix

// Takes the current model-view matrix as the camera matrix.
inline void tbInitTransform() {
    glGetDoublev(GL_MODELVIEW_MATRIX, tb_matrix);
    inverse(tb_matrix, tb_inverse);
}

inline void tbVisuTransform() { glMultMatrixd(tb_matrix); }
