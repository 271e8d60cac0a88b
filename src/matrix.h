// Small routines on 4 x 4 matrices in OpenGL's column-major order.
#pragma once

// p = inverse of the rigid transform m (a rotation and a translation only).
inline void inverse(const double* m, double* p) {
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            p[column * 4 + row] = m[row * 4 + column];
        }
    }
    for (int row = 0; row < 3; ++row) {
        p[12 + row] = -(m[row * 4 + 0] * m[12] + m[row * 4 + 1] * m[13] + m[row * 4 + 2] * m[14]);
    }
    p[3] = 0.0;
    p[7] = 0.0;
    p[11] = 0.0;
    p[15] = 1.0;
}
