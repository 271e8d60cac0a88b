// Small mesh files for the mesh tests, written to the test's temporary directory.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "Vec3D.h"
#include "helper.h"

namespace meshFixtures {

// Unique per process, so parallel test runs do not share files.
inline std::string writeFile(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + "zandrel_" + std::to_string(getpid()) + "_" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

inline std::string withCrLf(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// A closed sphere of quads with triangle caps, counter-clockwise seen from
// outside, moved and scaled away from the unit sphere like a modelled file.
inline std::string uvSphereObj(int rings, int segments, const Vec3Df& centre, float radius) {
    const double pi = Helper::PI;
    std::vector<Vec3Df> points;
    points.push_back(Vec3Df(0, 1, 0));
    for (int i = 1; i < rings; ++i) {
        const double theta = pi * i / rings;
        for (int j = 0; j < segments; ++j) {
            const double phi = 2 * pi * j / segments;
            points.push_back(Vec3Df(static_cast<float>(std::sin(theta) * std::cos(phi)),
                                    static_cast<float>(std::cos(theta)),
                                    static_cast<float>(std::sin(theta) * std::sin(phi))));
        }
    }
    points.push_back(Vec3Df(0, -1, 0));
    const int bottom = static_cast<int>(points.size()) - 1;
    auto ring = [&](int i, int j) { return 1 + (i - 1) * segments + (j % segments); };

    std::vector<std::vector<int>> faces;
    for (int j = 0; j < segments; ++j) {
        faces.push_back({0, ring(1, j), ring(1, j + 1)});
        for (int i = 1; i + 1 < rings; ++i) {
            faces.push_back({ring(i, j), ring(i + 1, j), ring(i + 1, j + 1), ring(i, j + 1)});
        }
        faces.push_back({bottom, ring(rings - 1, j + 1), ring(rings - 1, j)});
    }
    std::string text = "# sphere\n";
    for (const Vec3Df& p : points) {
        const Vec3Df q = centre + radius * p;
        text += "v " + std::to_string(q[0]) + " " + std::to_string(q[1]) + " " + std::to_string(q[2]) + "\n";
    }
    for (std::vector<int> face : faces) {
        // Turn the face outward where the winding above came out inward.
        const Vec3Df& a = points[face[0]];
        const Vec3Df n = Vec3Df::crossProduct(points[face[1]] - a, points[face[2]] - a);
        if (Vec3Df::dotProduct(n, a + points[face[1]] + points[face[2]]) < 0) {
            std::reverse(face.begin() + 1, face.end());
        }
        text += "f";
        for (const int index : face) text += " " + std::to_string(index + 1);
        text += "\n";
    }
    return text;
}

}  // namespace meshFixtures
