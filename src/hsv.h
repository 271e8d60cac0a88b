// Colour conversion from hue (degrees), saturation and value to RGB.
#pragma once

#include "Vec3D.h"

// The standard six-sector conversion; hue 360 and above counts as 0.
inline Vec3Df hsv2rgb(Vec3Df in) {
    const double h = in[0];
    const double s = in[1];
    const double v = in[2];
    if (s <= 0.0) {
        return Vec3Df(static_cast<float>(v), static_cast<float>(v), static_cast<float>(v));
    }
    double hh = h >= 360.0 ? 0.0 : h;
    hh /= 60.0;
    const long i = static_cast<long>(hh);
    const double f = hh - static_cast<double>(i);
    const float p = static_cast<float>(v * (1.0 - s));
    const float q = static_cast<float>(v * (1.0 - s * f));
    const float t = static_cast<float>(v * (1.0 - s * (1.0 - f)));
    const float value = static_cast<float>(v);
    switch (i) {
        case 0: return Vec3Df(value, t, p);
        case 1: return Vec3Df(q, value, p);
        case 2: return Vec3Df(p, value, t);
        case 3: return Vec3Df(p, q, value);
        case 4: return Vec3Df(t, p, value);
        default: return Vec3Df(value, p, q);
    }
}
