// Inverting the camera's rigid transforms.
#include <gtest/gtest.h>

#include <cmath>

#include "matrix.h"
#include "matrixChecks.h"

namespace {
// c = a * b, all column-major 4 x 4.
void multiply(const double* a, const double* b, double* c) {
    // Element (row, column) sits at index column * 4 + row. c must be a different array from a and
    // b, as it is written while they are still being read.
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) {
                sum += a[k * 4 + row] * b[column * 4 + k];
            }
            c[column * 4 + row] = sum;
        }
    }
}

void expectIdentity(const double* m) {
    for (int i = 0; i < 16; ++i) {
        // The diagonal elements are 0, 5, 10 and 15, the multiples of 5.
        EXPECT_NEAR(m[i], i % 5 == 0 ? 1.0 : 0.0, 1e-12) << "element " << i;
    }
}
}  // namespace

TEST(Matrix, RotationWithTranslationTimesItsInverseIsTheIdentity) {
    const double axisLength = sqrt(1.0 + 4.0 + 9.0);
    const double t[3] = {-10.0, -4.0, -150.0};
    double m[16];
    // The axis (1, 2, -3) is divided by its length, the root of 14, to make it a unit vector.
    rigid(0.7, 1.0 / axisLength, 2.0 / axisLength, -3.0 / axisLength, t, m);
    double p[16];
    inverse(m, p);
    double product[16];
    multiply(m, p, product);
    expectIdentity(product);
    // Both orders are checked, so p must undo m from either side.
    multiply(p, m, product);
    expectIdentity(product);
}

TEST(Matrix, InverseOfATranslationUndoesIt) {
    const double t[3] = {-10.0, -4.0, -150.0};
    double m[16];
    rigid(0.0, 0.0, 0.0, 1.0, t, m);
    double p[16];
    inverse(m, p);
    // Elements 12 to 14 hold the translation, which comes back negated.
    EXPECT_DOUBLE_EQ(p[12], 10.0);
    EXPECT_DOUBLE_EQ(p[13], 4.0);
    EXPECT_DOUBLE_EQ(p[14], 150.0);
    EXPECT_DOUBLE_EQ(p[0], 1.0);
    EXPECT_DOUBLE_EQ(p[15], 1.0);
}

TEST(Matrix, InverseIgnoresTheBottomRow) {
    const double t[3] = {1.0, 2.0, 3.0};
    double m[16];
    rigid(1.1, 0.0, 1.0, 0.0, t, m);
    // Elements 3, 7 and 11 form the bottom row, (0, 0, 0) in a rigid transform. The inverse must
    // write 0, 0, 0, 1 there whatever it finds.
    m[3] = 5.0;
    m[7] = 6.0;
    m[11] = 7.0;
    double p[16];
    inverse(m, p);
    expectElements(p, {{3, 0.0}, {7, 0.0}, {11, 0.0}, {15, 1.0}});
}
