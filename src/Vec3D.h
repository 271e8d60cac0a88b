// Vec3D: the three-component value type used for positions, directions,
// velocities, offsets, normals and colours throughout the game.
#pragma once

#include <cmath>

template <typename T>
class Vec3D {
public:
    T p[3];

    Vec3D() { init(0, 0, 0); }
    Vec3D(T p0, T p1, T p2) { init(p0, p1, p2); }
    Vec3D(const Vec3D& v) { init(v[0], v[1], v[2]); }

    Vec3D& operator=(const Vec3D& P) {
        p[0] = P[0];
        p[1] = P[1];
        p[2] = P[2];
        return *this;
    }

    Vec3D& init(T x, T y, T z) {
        p[0] = x;
        p[1] = y;
        p[2] = z;
        return *this;
    }

    T& operator[](int Index) { return p[Index]; }
    const T& operator[](int Index) const { return p[Index]; }

    Vec3D& operator+=(const Vec3D& P) {
        p[0] += P[0];
        p[1] += P[1];
        p[2] += P[2];
        return *this;
    }
    Vec3D& operator-=(const Vec3D& P) {
        p[0] -= P[0];
        p[1] -= P[1];
        p[2] -= P[2];
        return *this;
    }
    // A true division per component, not a multiplication by 1/s.
    Vec3D& operator/=(T s) {
        p[0] /= s;
        p[1] /= s;
        p[2] /= s;
        return *this;
    }

    T getSquaredLength() const { return dotProduct(*this, *this); }
    // The root is taken in double precision on the widened value.
    T getLength() const { return static_cast<T>(std::sqrt(static_cast<double>(getSquaredLength()))); }

    // Scales to unit length by the reciprocal; returns the length before.
    // A zero vector is left as it is and 0 is returned.
    T normalize() {
        const T length = getLength();
        if (length == 0) {
            return 0;
        }
        const T rezLength = 1 / length;
        p[0] *= rezLength;
        p[1] *= rezLength;
        p[2] *= rezLength;
        return length;
    }

    static T dotProduct(const Vec3D& a, const Vec3D& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
    static Vec3D crossProduct(const Vec3D& a, const Vec3D& b) {
        return Vec3D(a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]);
    }
    static T distance(const Vec3D& a, const Vec3D& b) { return (a - b).getLength(); }
};

template <typename T>
inline const Vec3D<T> operator+(const Vec3D<T>& p1, const Vec3D<T>& p2) {
    return Vec3D<T>(p1[0] + p2[0], p1[1] + p2[1], p1[2] + p2[2]);
}
template <typename T>
inline const Vec3D<T> operator-(const Vec3D<T>& p1, const Vec3D<T>& p2) {
    return Vec3D<T>(p1[0] - p2[0], p1[1] - p2[1], p1[2] - p2[2]);
}
template <typename T>
inline const Vec3D<T> operator-(const Vec3D<T>& p) {
    return Vec3D<T>(-p[0], -p[1], -p[2]);
}
template <typename T>
inline const Vec3D<T> operator*(const Vec3D<T>& p, T factor) {
    return Vec3D<T>(p[0] * factor, p[1] * factor, p[2] * factor);
}
template <typename T>
inline const Vec3D<T> operator*(T factor, const Vec3D<T>& p) {
    return Vec3D<T>(p[0] * factor, p[1] * factor, p[2] * factor);
}
// Component-wise product, used to modulate one colour by another.
template <typename T>
inline const Vec3D<T> operator*(const Vec3D<T>& p1, const Vec3D<T>& p2) {
    return Vec3D<T>(p1[0] * p2[0], p1[1] * p2[1], p1[2] * p2[2]);
}
template <typename T>
inline const Vec3D<T> operator/(const Vec3D<T>& p, T divisor) {
    return Vec3D<T>(p[0] / divisor, p[1] / divisor, p[2] / divisor);
}

using Vec3Df = Vec3D<float>;
