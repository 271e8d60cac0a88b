// Deterministic random numbers and smooth noise, so that every build renders
// the same pixels on every machine.
#pragma once

#include <cmath>
#include <cstdint>

namespace art {

// SplitMix64: small, fast and the same everywhere.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return static_cast<int>(uniform() * n); }

private:
    uint64_t state_;
};

inline uint32_t hash3(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h = seed * 0x27d4eb2du + static_cast<uint32_t>(x) * 0x85ebca6bu + static_cast<uint32_t>(y) * 0xc2b2ae35u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

// Value noise in 0..1 on a lattice of unit cells; periodX > 0 makes it repeat
// every periodX cells along x (for textures that tile horizontally).
inline double valueNoise(double x, double y, uint32_t seed, int periodX = 0) {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const double tx = x - fx;
    const double ty = y - fy;
    int x1 = x0 + 1;
    if (periodX > 0) {
        x0 = ((x0 % periodX) + periodX) % periodX;
        x1 = ((x1 % periodX) + periodX) % periodX;
    }
    auto v = [&](int xi, int yi) { return (hash3(xi, yi, seed) & 0xffffff) / 16777215.0; };
    const double sx = tx * tx * (3 - 2 * tx);
    const double sy = ty * ty * (3 - 2 * ty);
    const double a = v(x0, y0) + (v(x1, y0) - v(x0, y0)) * sx;
    const double b = v(x0, y0 + 1) + (v(x1, y0 + 1) - v(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Fractal sum of value noise, roughly 0..1.
inline double fbm(double x, double y, uint32_t seed, int octaves, int periodX = 0) {
    double sum = 0;
    double amp = 0.5;
    double norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * valueNoise(x, y, seed + 101u * static_cast<uint32_t>(i), periodX);
        norm += amp;
        amp *= 0.5;
        if (periodX > 0) {
            x *= 2;
            y *= 2;
            periodX *= 2;
        } else {
            // Turn each octave so the lattice of the noise does not show.
            const double nx = (x * 0.8 - y * 0.6) * 2.0;
            y = (x * 0.6 + y * 0.8) * 2.0 + 17.0;
            x = nx + 31.0;
        }
    }
    return sum / norm;
}

inline double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline double smoothstep(double e0, double e1, double v) {
    const double t = clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

constexpr double kPi = 3.14159265358979323846;

}  // namespace art
