// Inverting the camera's rigid transforms.
#include <gtest/gtest.h>

#include <cmath>

#include "matrix.h"
#include "matrixChecks.h"

namespace {
// c = a * b, all column-major 4 x 4.
void multiply(const double* a, const double* b, double* c) {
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

// Rotation by angle radians about the unit axis (x, y, z), then translation t.
void rigid(double angle, double x, double y, double z, const double* t, double* m) {
    const double c = cos(angle);
    const double s = sin(angle);
    const double d = 1.0 - c;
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

void expectIdentity(const double* m) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(m[i], i % 5 == 0 ? 1.0 : 0.0, 1e-12) << "element " << i;
    }
}
}  // namespace

TEST(Matrix, RotationWithTranslationTimesItsInverseIsTheIdentity) {
    const double axisLength = sqrt(1.0 + 4.0 + 9.0);
    const double t[3] = {-10.0, -4.0, -150.0};
    double m[16];
    rigid(0.7, 1.0 / axisLength, 2.0 / axisLength, -3.0 / axisLength, t, m);
    double p[16];
    inverse(m, p);
    double product[16];
    multiply(m, p, product);
    expectIdentity(product);
    multiply(p, m, product);
    expectIdentity(product);
}

TEST(Matrix, InverseOfATranslationUndoesIt) {
    const double t[3] = {-10.0, -4.0, -150.0};
    double m[16];
    rigid(0.0, 0.0, 0.0, 1.0, t, m);
    double p[16];
    inverse(m, p);
    expectElements(p, {{12, 10.0}, {13, 4.0}, {14, 150.0}, {0, 1.0}, {15, 1.0}});
}

TEST(Matrix, InverseIgnoresTheBottomRow) {
    const double t[3] = {1.0, 2.0, 3.0};
    double m[16];
    rigid(1.1, 0.0, 1.0, 0.0, t, m);
    m[3] = 5.0;
    m[7] = 6.0;
    m[11] = 7.0;
    double p[16];
    inverse(m, p);
    expectElements(p, {{3, 0.0}, {7, 0.0}, {11, 0.0}, {15, 1.0}});
}
