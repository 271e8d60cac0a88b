/*
 * Checks the float vector type against small hand-worked numbers: arithmetic, products, lengths
 * and division by zero. expectVec compares component by component with EXPECT_FLOAT_EQ, so
 * rounding in the last few bits passes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Vec3D.h"

namespace {
void expectVec(const Vec3Df& v, float x, float y, float z) {
    EXPECT_FLOAT_EQ(v[0], x);
    EXPECT_FLOAT_EQ(v[1], y);
    EXPECT_FLOAT_EQ(v[2], z);
}
}  // namespace

TEST(Vec3D, ArithmeticIsComponentWise) {
    const Vec3Df a(1, 2, 3);
    const Vec3Df b(4, 5, 6);
    expectVec(a + b, 5, 7, 9);
    expectVec(a - b, -3, -3, -3);
    expectVec(-a, -1, -2, -3);
    expectVec(2.0f * a, 2, 4, 6);
    expectVec(a * 2.0f, 2, 4, 6);
    expectVec(a * b, 4, 10, 18);
    expectVec(b / 2.0f, 2, 2.5f, 3);
    EXPECT_FLOAT_EQ(Vec3Df::dotProduct(a, b), 32);

    Vec3Df c = a;
    c += b;
    expectVec(c, 5, 7, 9);
    c -= a;
    expectVec(c, 4, 5, 6);
    c /= 2.0f;
    expectVec(c, 2, 2.5f, 3);
    expectVec(c.init(7, 8, 9), 7, 8, 9);
}

TEST(Vec3D, CrossProductIsRightHanded) {
    expectVec(Vec3Df::crossProduct(Vec3Df(1, 0, 0), Vec3Df(0, 1, 0)), 0, 0, 1);
    expectVec(Vec3Df::crossProduct(Vec3Df(0, 1, 0), Vec3Df(1, 0, 0)), 0, 0, -1);
}

TEST(Vec3D, LengthAndDistance) {
    const Vec3Df v(3, 0, 4);
    EXPECT_FLOAT_EQ(v.getSquaredLength(), 25);
    EXPECT_FLOAT_EQ(v.getLength(), 5);
    const Vec3Df w(-1, 2, 7);
    // The difference is (4, -2, -3) or its negative, so both orders give the root of 29.
    EXPECT_FLOAT_EQ(Vec3Df::distance(v, w), Vec3Df::distance(w, v));
    EXPECT_EQ(Vec3Df::distance(w, w), 0);
}

TEST(Vec3D, NormalizeReturnsThePreviousLength) {
    Vec3Df v(3, 0, 4);
    EXPECT_FLOAT_EQ(v.normalize(), 5);
    expectVec(v, 0.6f, 0, 0.8f);

    // Relies on the default vector being all zeros. Normalizing it must report 0 and leave it
    // unchanged, since dividing by that length would turn each component into NaN.
    Vec3Df zero;
    EXPECT_EQ(zero.normalize(), 0);
    expectVec(zero, 0, 0, 0);
}

TEST(Vec3D, DivisionByZeroFollowsIeee) {
    // No guard on the divisor: 1/0 gives +inf, -1/0 gives -inf and 0/0 gives NaN.
    const Vec3Df v = Vec3Df(1, -1, 0) / 0.0f;
    EXPECT_TRUE(std::isinf(v[0]) && v[0] > 0);
    EXPECT_TRUE(std::isinf(v[1]) && v[1] < 0);
    EXPECT_TRUE(std::isnan(v[2]));
}
