// The balloon envelope mesh and the two mountain kernels.
#include "art.h"
#include "noise.h"

#include <cmath>
#include <cstdio>
#include <array>
#include <vector>

namespace art {

namespace {

struct Vec {
    double x, y, z;
};

// Hot-air balloon profile: (radius, height) pairs from just below the crown
// down to the bottom of the skirt around the mouth. The crown's pole and the
// centre of the closed mouth are added separately.
std::vector<std::pair<double, double>> envelopeProfile() {
    std::vector<std::pair<double, double>> p;
    // Dome: part of a unit sphere, down to 105 degrees from the crown.
    const double a1 = 105.0 * kPi / 180.0;
    const int domeRings = 12;
    for (int i = 1; i <= domeRings; ++i) {
        const double a = a1 * i / domeRings;
        p.emplace_back(std::sin(a), std::cos(a));
    }
    // Tapering lower part: a cubic that leaves the dome along its tangent and
    // narrows to the mouth.
    const double p0r = std::sin(a1), p0y = std::cos(a1);
    const double p1r = p0r + 0.45 * std::cos(a1), p1y = p0y - 0.45 * std::sin(a1);
    const double p3r = 0.26, p3y = -1.36;
    const double p2r = 0.33, p2y = -1.06;
    const int taperRings = 8;
    for (int i = 1; i <= taperRings; ++i) {
        const double t = static_cast<double>(i) / taperRings;
        const double u = 1 - t;
        p.emplace_back(u * u * u * p0r + 3 * u * u * t * p1r + 3 * u * t * t * p2r + t * t * t * p3r,
                       u * u * u * p0y + 3 * u * u * t * p1y + 3 * u * t * t * p2y + t * t * t * p3y);
    }
    // Skirt around the mouth.
    p.emplace_back(0.25, -1.44);
    return p;
}

constexpr double kBottomY = -1.46;  // centre of the closed mouth
constexpr int kGores = 12;
constexpr int kSegmentsPerGore = 3;

struct Envelope {
    std::vector<Vec> vertices;
    std::vector<std::array<int, 3>> triangles;  // zero-based, counter-clockwise from outside
};

Envelope buildEnvelope() {
    Envelope e;
    const auto profile = envelopeProfile();
    const int seg = kGores * kSegmentsPerGore;
    double maxR = 0;
    for (const auto& p : profile) {
        maxR = std::max(maxR, p.first);
    }
    e.vertices.push_back({0, 1, 0});  // crown
    for (const auto& p : profile) {
        for (int j = 0; j < seg; ++j) {
            const double phi = 2 * kPi * j / seg;
            // The fabric bulges a little between the seams of each gore.
            const int k = j % kSegmentsPerGore;
            const double bulge = 1.0 + 0.045 * (p.first / maxR) * std::sin(kPi * k / kSegmentsPerGore);
            const double r = p.first * bulge;
            e.vertices.push_back({r * std::cos(phi), p.second, -r * std::sin(phi)});
        }
    }
    e.vertices.push_back({0, kBottomY, 0});
    const int rings = static_cast<int>(profile.size());
    auto ring = [&](int i, int j) { return 1 + i * seg + (j % seg); };
    for (int j = 0; j < seg; ++j) {
        e.triangles.push_back({0, ring(0, j), ring(0, j + 1)});
    }
    for (int i = 0; i + 1 < rings; ++i) {
        for (int j = 0; j < seg; ++j) {
            e.triangles.push_back({ring(i, j), ring(i + 1, j), ring(i + 1, j + 1)});
            e.triangles.push_back({ring(i, j), ring(i + 1, j + 1), ring(i, j + 1)});
        }
    }
    const int bottom = static_cast<int>(e.vertices.size()) - 1;
    for (int j = 0; j < seg; ++j) {
        e.triangles.push_back({ring(rings - 1, j), bottom, ring(rings - 1, j + 1)});
    }
    return e;
}

// A smooth bump: 1 at the centre, 0 from distance `radius` on.
double bump(double u, double v, double cu, double cv, double radius) {
    const double d = std::sqrt((u - cu) * (u - cu) + (v - cv) * (v - cv)) / radius;
    return d >= 1 ? 0.0 : std::pow(1.0 - d, 1.5) * (0.7 + 0.3 * std::cos(kPi * d * 0.5));
}

// A ridge falling away from (cu, cv) in direction ang.
double ridge(double u, double v, double cu, double cv, double ang, double length, double width) {
    const double du = u - cu, dv = v - cv;
    const double along = du * std::cos(ang) + dv * std::sin(ang);
    const double across = -du * std::sin(ang) + dv * std::cos(ang);
    if (along < 0 || along > length) {
        return 0.0;
    }
    const double fall = 0.5 + 0.5 * std::cos(kPi * along / length);
    return fall * std::exp(-std::pow(across / width, 2.0));
}

}  // namespace

BalloonShape balloonShape() {
    // Centre and scale the mesh exactly as the game's loader does: the mean
    // of the vertices to the origin, the farthest vertex to distance 1.
    const Envelope e = buildEnvelope();
    Vec c{0, 0, 0};
    for (const Vec& v : e.vertices) {
        c.x += v.x;
        c.y += v.y;
        c.z += v.z;
    }
    const double n = static_cast<double>(e.vertices.size());
    c = {c.x / n, c.y / n, c.z / n};
    double maxD = 0;
    for (const Vec& v : e.vertices) {
        maxD = std::max(maxD, std::sqrt((v.x - c.x) * (v.x - c.x) + (v.y - c.y) * (v.y - c.y) + (v.z - c.z) * (v.z - c.z)));
    }
    const auto profile = envelopeProfile();
    return BalloonShape{(profile.back().second - c.y) / maxD, profile.back().first / maxD};
}

std::string balloonObj() {
    const Envelope e = buildEnvelope();
    std::string out = "# Zandrel hot-air balloon envelope: 12 gores, closed at the mouth.\n";
    char buf[128];
    std::snprintf(buf, sizeof buf, "# %zu vertices, %zu triangles, counter-clockwise seen from outside.\n",
                  e.vertices.size(), e.triangles.size());
    out += buf;
    for (const Vec& v : e.vertices) {
        std::snprintf(buf, sizeof buf, "v %.6f %.6f %.6f\n", v.x, v.y, v.z);
        out += buf;
    }
    for (const auto& t : e.triangles) {
        std::snprintf(buf, sizeof buf, "f %d %d %d\n", t[0] + 1, t[1] + 1, t[2] + 1);
        out += buf;
    }
    return out;
}

std::string mountainKernel(int variant) {
    // Line a of the file runs across the mountain's width, field b into its
    // depth. The game samples a kernel from its first row and column towards,
    // but never onto, the far edges, so the mass sits a little before the
    // middle and has died away well before the far border.
    const int n = 24;
    std::vector<double> h(static_cast<size_t>(n) * n, 0.0);
    double peak = 0;
    for (int a = 0; a < n; ++a) {
        for (int b = 0; b < n; ++b) {
            const double u = static_cast<double>(a) / (n - 1);
            const double v = static_cast<double>(b) / (n - 1);
            double z;
            if (variant == 1) {
                // One proud peak with a shoulder and three ridges.
                z = bump(u, v, 0.43, 0.43, 0.44);
                z = std::max(z, 0.5 * bump(u, v, 0.6, 0.3, 0.24));
                z += 0.42 * ridge(u, v, 0.42, 0.42, -2.5, 0.38, 0.055);
                z += 0.36 * ridge(u, v, 0.42, 0.42, 0.3, 0.36, 0.05);
                z += 0.3 * ridge(u, v, 0.42, 0.42, 1.8, 0.32, 0.05);
                z += 0.2 * ridge(u, v, 0.42, 0.42, -1.0, 0.3, 0.045);
            } else {
                // Twin summits joined by a saddle.
                z = 0.8 * bump(u, v, 0.27, 0.45, 0.3);
                z = std::max(z, bump(u, v, 0.55, 0.4, 0.34));
                z = std::max(z, 0.5 * bump(u, v, 0.42, 0.43, 0.42));
                z += 0.12 * ridge(u, v, 0.56, 0.38, -0.6, 0.26, 0.05);
            }
            // Settle gently into the plain towards every border.
            const double window = smoothstep(0.0, 0.1, u) * (1.0 - smoothstep(0.74, 0.86, u)) *
                                  smoothstep(0.0, 0.1, v) * (1.0 - smoothstep(0.74, 0.86, v));
            z *= window;
            h[static_cast<size_t>(a) * n + b] = z;
            peak = std::max(peak, z);
        }
    }
    std::string out;
    char buf[32];
    for (int a = 0; a < n; ++a) {
        for (int b = 0; b < n; ++b) {
            const bool border = a == 0 || b == 0 || a == n - 1 || b == n - 1;
            const double z = border ? 0.0 : h[static_cast<size_t>(a) * n + b] / peak;
            std::snprintf(buf, sizeof buf, "%s%.4f", b ? "," : "", z);
            out += buf;
        }
        out += "\n";
    }
    return out;
}

}  // namespace art
