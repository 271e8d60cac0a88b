/*
 * Compares chosen elements of a 4 x 4 matrix for exact equality, and builds rigid motions to check
 * against.
 */
#include "matrixChecks.h"

#include <gtest/gtest.h>

#include <cmath>

void expectElements(const double* matrix, std::initializer_list<MatrixElement> elements) {
    for (const MatrixElement& element : elements) {
        EXPECT_EQ(matrix[element.index], element.value) << "element " << element.index;
    }
}

void rigid(double angle, double x, double y, double z, const double* t, double* m) {
    const double c = cos(angle);
    const double s = sin(angle);
    const double d = 1.0 - c;
    // Each line here is one column of the matrix, so t lands at indices 12 to 14. The formula
    // needs an axis of length 1.
    const double rotation[16] = {
        x * x * d + c,     y * x * d + z * s, z * x * d - y * s, 0.0,
        x * y * d - z * s, y * y * d + c,     z * y * d + x * s, 0.0,
        x * z * d + y * s, y * z * d - x * s, z * z * d + c,     0.0,
        t[0],              t[1],              t[2],              1.0,
    };
    for (int i = 0; i < 16; ++i) {
        m[i] = rotation[i];
    }
}
