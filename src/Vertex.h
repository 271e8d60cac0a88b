// Vertex: one corner of a mesh, with its position, normal and colour.
#pragma once

#include "Vec3D.h"

class Vertex {
public:
    Vec3Df p;      // position
    Vec3Df n;      // normal: unit length once computed, zero until then
    Vec3Df color;  // red, green, blue in 0..1, for per-vertex colouring

    Vertex() : color(1, 1, 1) {}
    explicit Vertex(const Vec3Df& _p) : p(_p), color(1, 1, 1) {}
    Vertex(const Vec3Df& _p, const Vec3Df& _n) : p(_p), n(_n), color(1, 1, 1) {}
    Vertex(const Vertex& other) = default;
    Vertex& operator=(const Vertex& other) = default;
    virtual ~Vertex() = default;
};
