// Fuzzes the mesh file reader with what the game then does to the balloon:
// light it, simplify it at the game's resolutions and cull the back faces.
// Beyond the sanitizers it checks what the reader promises about the mesh.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzzInputFile.h"
#include "lighting.h"
#include "mesh.h"

namespace {
const int RESOLUTIONS[] = {5, 4, 3};
const float UNIT_SLACK = 1.0001f;  // rounding of the scaling to the unit sphere

void fail(const char* what) {
    std::fprintf(stderr, "meshFuzzer: %s\n", what);
    std::abort();
}

bool isFinite(const Vec3Df& v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

void checkMesh(const Mesh& mesh) {
    for (const Triangle& t : mesh.triangles) {
        for (const uint32_t corner : t.v) {
            if (corner >= mesh.vertices.size()) fail("a triangle names a vertex past the end");
        }
    }
    for (const Vertex& vertex : mesh.vertices) {
        if (!isFinite(vertex.p) || !isFinite(vertex.n)) fail("a vertex is not finite");
    }
}

Lighting balloonLighting() {
    Lighting lighting;
    lighting.addLight(Vec3Df(1.0f, -1.0f, -1.0f), Vec3Df(1.0f, 1.0f, 1.0f));
    lighting.setAmbientLight(Vec3Df(1.0f, 1.0f, 1.0f), 0.5f);
    return lighting;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzzInputFile::InputFile input(".obj");
    static Lighting lighting = balloonLighting();

    Mesh mesh;
    if (!mesh.loadMesh(input.write(data, size))) fail("an existing file was not read");
    checkMesh(mesh);
    for (const Vertex& vertex : mesh.vertices) {
        if (vertex.p.getLength() > UNIT_SLACK) fail("a vertex lies outside the unit sphere");
    }
    mesh.setLighting(&lighting);
    for (const int resolution : RESOLUTIONS) {
        Mesh simplified = mesh.simplify(resolution);
        checkMesh(simplified);
        simplified.backfaceCulling(Vec3Df(0.0f, 0.0f, -1.0f), 0.1f);
    }
    return 0;
}
