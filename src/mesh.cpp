#include "mesh.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>

#include "grid.h"
#include "helper.h"
#include "lighting.h"
#include "windowProjection.h"

namespace {
const int LINE_LEN = 256;                 // at most 255 characters per line; longer lines are split
const float GRID_MARGIN = 0.1f;           // keeps every vertex strictly inside the clustering grid
const unsigned int MAX_RESOLUTION = 1625; // 1625^3 cells still have 32-bit indices
const Vec3Df UNTINTED(1, 1, 1);
const Vec3Df BLACK(0, 0, 0);

// A face as written, kept until the whole file is read: it may name later vertices.
struct FaceLine {
    std::vector<long long> numbers;  // vertex numbers, counting from 1
    unsigned int line;
};

bool isRecord(const char* line, char kind) { return line[0] == kind && line[1] == ' '; }
bool endsLine(char c) { return c == '\0' || c == '\r' || c == '\n'; }

// Coordinates missing from the line are 0; no vertex without its first one.
void readVertex(const char* line, std::vector<Vertex>& vertices) {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    if (sscanf(line, "v %f %f %f", &x, &y, &z) >= 1) {
        vertices.push_back(Vertex(Vec3Df(x, y, z)));
    }
}

// The a of a, a/b, a/b/c or a//c: a sign and digits; what follows them is ignored.
long long readVertexNumber(const char* reference) {
    const char* c = reference;
    long long sign = 1;
    if (*c == '+' || *c == '-') {
        sign = *c == '-' ? -1 : 1;
        ++c;
    }
    long long number = 0;
    for (; *c >= '0' && *c <= '9'; ++c) {
        if (number < 1000000000000LL) {
            number = number * 10 + (*c - '0');
        }
    }
    return sign * number;
}

// References are separated by spaces only; a tab belongs to its reference.
std::vector<long long> readFaceNumbers(const char* text) {
    std::vector<long long> numbers;
    const char* c = text;
    for (;;) {
        while (*c == ' ') {
            ++c;
        }
        if (endsLine(*c)) {
            return numbers;
        }
        numbers.push_back(readVertexNumber(c));
        while (*c != ' ' && !endsLine(*c)) {
            ++c;
        }
    }
}

bool namesExistingVertices(const std::string& filename, const FaceLine& face, size_t vertexCount) {
    for (const long long number : face.numbers) {
        if (number < 1 || number > static_cast<long long>(vertexCount)) {
            printf("TriMesh::LOAD: %s, line %u: vertex %lld does not exist (%zu vertices). Ignoring face\n",
                   filename.c_str(), face.line, number, vertexCount);
            return false;
        }
    }
    return true;
}

// A polygon becomes a fan of triangles around its first corner.
void appendFan(const FaceLine& face, std::vector<Triangle>& triangles) {
    const std::vector<long long>& a = face.numbers;
    for (size_t j = 0; j + 2 < a.size(); ++j) {
        triangles.push_back(Triangle(static_cast<uint32_t>(a[0] - 1), static_cast<uint32_t>(a[j + 1] - 1),
                                     static_cast<uint32_t>(a[j + 2] - 1)));
    }
}

// Unit normal of the counter-clockwise side; zero for a triangle without area.
Vec3Df faceNormal(const std::vector<Vertex>& vertices, const Triangle& t) {
    const Vec3Df& p0 = vertices[t.v[0]].p;
    Vec3Df normal = Vec3Df::crossProduct(vertices[t.v[1]].p - p0, vertices[t.v[2]].p - p0);
    normal.normalize();
    return normal;
}

// The same triangle with the same winding always gives the same key.
std::array<uint32_t, 3> windingKey(uint32_t s0, uint32_t s1, uint32_t s2) {
    return std::min({std::array<uint32_t, 3>{s0, s1, s2}, std::array<uint32_t, 3>{s1, s2, s0},
                     std::array<uint32_t, 3>{s2, s0, s1}});
}
}  // namespace

Mesh::Mesh() : Mesh(std::vector<Vertex>(), std::vector<Triangle>()) {}

Mesh::Mesh(const std::vector<Vertex>& _vertices, const std::vector<Triangle>& _triangles)
    : vertices(_vertices),
      triangles(_triangles),
      bbMinPos(0, 0, 0),
      bbEdgeSize(0.0f),
      color(1, 1, 1),
      colorType(NONE),
      lighting(nullptr) {}

bool Mesh::loadMesh(const std::string& filename) {
    FILE* file = fopen(filename.c_str(), "r");
    if (file == nullptr) {
        return false;
    }
    clearGeometry();
    std::vector<FaceLine> faces;
    char line[LINE_LEN] = {};
    unsigned int lineNumber = 1;
    while (fgets(line, LINE_LEN, file) != nullptr) {
        if (isRecord(line, 'v')) {
            readVertex(line, vertices);
        } else if (isRecord(line, 'f')) {
            FaceLine face{readFaceNumbers(line + 2), lineNumber};
            if (face.numbers.size() < 3) {
                printf("TriMesh::LOAD: Unexpected number of face vertices (<3). Ignoring face");
            } else {
                faces.push_back(face);
            }
        }
        // The whole cleared buffer is searched: a NUL byte inside a line must not hide its end.
        if (memchr(line, '\n', sizeof(line) - 1) != nullptr) {
            ++lineNumber;
        }
        memset(line, 0, sizeof(line));
    }
    fclose(file);

    if (vertices.empty()) {
        printf("TriMesh::LOAD: %s has no vertices. Leaving the mesh empty\n", filename.c_str());
        clearGeometry();
        return true;
    }
    const float radius = farthestFrom(vertexMean());
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        printf("TriMesh::LOAD: %s has no extent: its vertices coincide or are not finite. Leaving the mesh empty\n",
               filename.c_str());
        clearGeometry();
        return true;
    }
    for (const FaceLine& face : faces) {
        if (namesExistingVertices(filename, face, vertices.size())) {
            appendFan(face, triangles);
        }
    }
    centerAndScaleToUnit();
    computeVertexNormals();
    computeBoundingCube();
    return true;
}

// Vertices that coincide are only moved to the origin.
void Mesh::centerAndScaleToUnit() {
    if (vertices.empty()) {
        return;
    }
    const Vec3Df centre = vertexMean();
    const float maxD = farthestFrom(centre);
    for (Vertex& vertex : vertices) {
        vertex.p = maxD > 0.0f ? (vertex.p - centre) / maxD : vertex.p - centre;
    }
}

void Mesh::computeVertexNormals() {
    for (Vertex& vertex : vertices) {
        vertex.n = Vec3Df(0, 0, 0);
    }
    for (const Triangle& t : triangles) {
        const Vec3Df normal = faceNormal(vertices, t);
        for (const uint32_t corner : t.v) {
            vertices[corner].n += normal;
        }
    }
    for (Vertex& vertex : vertices) {
        vertex.n.normalize();
    }
}

void Mesh::computeBoundingCube() {
    if (vertices.empty()) {
        bbMinPos = Vec3Df(0, 0, 0);
        bbEdgeSize = 0.0f;
        return;
    }
    Vec3Df lo = vertices[0].p;
    Vec3Df hi = lo;
    for (const Vertex& vertex : vertices) {
        for (int k = 0; k < 3; ++k) {
            lo[k] = Helper::Min(lo[k], vertex.p[k]);
            hi[k] = Helper::Max(hi[k], vertex.p[k]);
        }
    }
    bbMinPos = lo;
    bbEdgeSize = Helper::Max(Helper::Max(hi[0] - lo[0], hi[1] - lo[1]), hi[2] - lo[2]);
}

void Mesh::setLighting(Lighting* _lighting) {
    lighting = _lighting;
    recalculateStaticLighting();
}

Lighting* Mesh::getLighting() const { return lighting; }

// Without a light set the diffuse light is zero; normals and centroids are still filled.
void Mesh::recalculateStaticLighting() {
    const size_t count = triangles.size();
    diffuseLighting.resize(count);
    triangleNormals.resize(count);
    trianglePositions.resize(count);
    specularLighting.resize(count);
    for (size_t t = 0; t < count; ++t) {
        const Triangle& triangle = triangles[t];
        const Vec3Df normal = faceNormal(vertices, triangle);
        const Vec3Df centroid =
            (vertices[triangle.v[0]].p + vertices[triangle.v[1]].p + vertices[triangle.v[2]].p) / 3.0f;
        triangleNormals[t] = normal;
        trianglePositions[t] = centroid;
        diffuseLighting[t] = lighting != nullptr ? lighting->computeDiffuse(centroid, normal) : BLACK;
    }
}

void Mesh::computeSpecularLighting(const Vec3Df& camPos, float x, float y, float z) {
    computeSpecularLighting(camPos, Vec3Df(x, y, z), nullptr);
}

// Hidden triangles are never drawn again (culling is for good), so they keep
// their last value; on a mountain range that is about 60 % of them. Those out
// of view keep theirs until they come into it.
void Mesh::computeSpecularLighting(const Vec3Df& camPos, const Vec3Df& offset,
                                   const std::vector<unsigned char>* inView) {
    if (lighting == nullptr) {
        return;
    }
    specularLighting.resize(trianglePositions.size());
    const size_t count = std::min(trianglePositions.size(), triangles.size());
    for (size_t t = 0; t < count; ++t) {
        if (triangles[t].visible && (inView == nullptr || (*inView)[t])) {
            specularLighting[t] = lighting->computeSpecular(trianglePositions[t] + offset, triangleNormals[t], camPos);
        }
    }
}

void Mesh::backfaceCulling(const Vec3Df& cameraDirection, float threshold) {
    const size_t count = std::min(triangles.size(), triangleNormals.size());
    for (size_t t = 0; t < count; ++t) {
        if (Vec3Df::dotProduct(triangleNormals[t], cameraDirection) > threshold) {
            triangles[t].visible = false;
        }
    }
}

void Mesh::draw(float x, float y, float z, const Vec3Df& camPos) {
    const Vec3Df offset(x, y, z);
    const std::vector<unsigned char>& inView = markInView(offset);
    computeSpecularLighting(camPos, offset, &inView);
    drawTriangles(colorType, specularLighting.data(), camPos, offset, inView);
}

void Mesh::draw(const Vec3Df& camPos) { draw(0.0f, 0.0f, 0.0f, camPos); }

void Mesh::draw(float x, float y, float z, const Vec3Df& camPos, ColorType drawColorType) const {
    const Vec3Df offset(x, y, z);
    drawTriangles(drawColorType, nullptr, camPos, offset, markInView(offset));
}

void Mesh::drawSmooth() const {
    glBegin(GL_TRIANGLES);
    for (const Triangle& t : triangles) {
        for (const uint32_t corner : t.v) {
            const Vertex& vertex = vertices[corner];
            glNormal3f(vertex.n[0], vertex.n[1], vertex.n[2]);
            glVertex3f(vertex.p[0], vertex.p[1], vertex.p[2]);
        }
    }
    glEnd();
}

Mesh Mesh::simplify(int resolution) {
    computeBoundingCube();
    const unsigned int r = static_cast<unsigned int>(std::clamp(resolution, 1, static_cast<int>(MAX_RESOLUTION)));
    const Vec3Df margin(GRID_MARGIN, GRID_MARGIN, GRID_MARGIN);
    Grid grid(bbMinPos - margin, bbEdgeSize + 2 * GRID_MARGIN, r);
    grid.putVertices(vertices);
    grid.computeRepresentants(vertices);

    // New vertices in ascending cell order: x fastest, then y, then z.
    std::vector<Vertex> newVertices;
    std::vector<uint32_t> newIndexOf(vertices.size());
    for (const auto& cell : grid.representants) {
        for (const unsigned int i : grid.verticesInCell.at(cell.first)) {
            newIndexOf[i] = static_cast<uint32_t>(newVertices.size());
        }
        newVertices.push_back(cell.second);
    }

    // Drop triangles collapsed to a point and repeats with the same winding.
    std::vector<Triangle> newTriangles;
    std::set<std::array<uint32_t, 3>> accepted;
    for (const Triangle& t : triangles) {
        const uint32_t s0 = newIndexOf[t.v[0]];
        const uint32_t s1 = newIndexOf[t.v[1]];
        const uint32_t s2 = newIndexOf[t.v[2]];
        if (s0 == s1 && s1 == s2) {
            continue;
        }
        if (!accepted.insert(windingKey(s0, s1, s2)).second) {
            continue;
        }
        newTriangles.push_back(Triangle(s0, s1, s2));
    }

    Mesh simplified(newVertices, newTriangles);
    simplified.computeVertexNormals();
    simplified.color = color;
    if (lighting != nullptr) {
        simplified.setLighting(lighting);
    }
    simplified.colorType = colorType;
    return simplified;
}

Vec3Df Mesh::vertexMean() const {
    Vec3Df sum;
    for (const Vertex& vertex : vertices) {
        sum += vertex.p;
    }
    return sum / static_cast<float>(vertices.size());
}

float Mesh::farthestFrom(const Vec3Df& centre) const {
    float maxD = Vec3Df::distance(vertices[0].p, centre);
    for (const Vertex& vertex : vertices) {
        const float m = Vec3Df::distance(vertex.p, centre);
        if (m > maxD) {
            maxD = m;
        }
    }
    return maxD;
}

void Mesh::clearGeometry() {
    vertices.clear();
    triangles.clear();
    specularLighting.clear();
    diffuseLighting.clear();
    triangleNormals.clear();
    trianglePositions.clear();
}

// Lit once the per-triangle arrays describe the current triangle list.
bool Mesh::isLit() const {
    const size_t count = triangles.size();
    return lighting != nullptr && diffuseLighting.size() == count && triangleNormals.size() == count &&
           trianglePositions.size() == count && specularLighting.size() == count;
}

// Sent as one vertex array: thousands of triangles a frame cost the driver
// far less that way than one call per colour, normal and corner.
void Mesh::drawTriangles(ColorType drawColorType, const Vec3Df* specular, const Vec3Df& camPos,
                         const Vec3Df& offset, const std::vector<unsigned char>& inView) const {
    const bool lit = isLit();
    Vec3Df diffuse;
    Vec3Df specularHere;
    auto shade = [&](const Vec3Df& base) {
        return lit ? lighting->combineLighting(diffuse, specularHere, base, true) : base;
    };

    std::vector<ArrayVertex>& batch = drawBatch();
    batch.clear();
    Vec3Df base = drawColorType == NONE ? UNTINTED : drawColorType == MESH ? color : BLACK;
    for (size_t t = 0; t < triangles.size(); ++t) {
        const Triangle& triangle = triangles[t];
        if (!triangle.visible || !inView[t]) {
            continue;
        }
        if (lit) {
            diffuse = diffuseLighting[t];
            specularHere = specular != nullptr
                               ? specular[t]
                               : lighting->computeSpecular(trianglePositions[t] + offset, triangleNormals[t], camPos);
        }
        if (drawColorType == TRIANGLE) {
            base = triangle.color;
        }
        const Vec3Df triangleShade = drawColorType != VERTEX ? shade(base) : Vec3Df();
        for (const uint32_t corner : triangle.v) {
            const Vertex& vertex = vertices[corner];
            const Vec3Df shaded = drawColorType == VERTEX ? shade(vertex.color) : triangleShade;
            batch.push_back({{shaded[0], shaded[1], shaded[2], 1.0f},
                             {vertex.n[0], vertex.n[1], vertex.n[2]},
                             {vertex.p[0], vertex.p[1], vertex.p[2]}});
        }
    }

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(offset[0], offset[1], offset[2]);
    if (!batch.empty()) {
        // Every corner is opaque: blending would give the same pixels, and
        // costs a software rasterizer a read of each one.
        const GLboolean blending = glIsEnabled(GL_BLEND);
        glDisable(GL_BLEND);
        glInterleavedArrays(GL_C4F_N3F_V3F, 0, batch.data());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size()));
        if (blending) glEnable(GL_BLEND);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    glPopMatrix();
}

namespace {
// The sides of the view volume a clip-space point lies beyond, one bit each;
// a hair's margin keeps a corner on the edge inside.
unsigned char sidesBeyond(const double clip[4]) {
    const double margin = 1e-4 * std::fabs(clip[3]);
    unsigned char sides = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (clip[axis] < -clip[3] - margin) sides |= static_cast<unsigned char>(1u << (2 * axis));
        if (clip[axis] > clip[3] + margin) sides |= static_cast<unsigned char>(2u << (2 * axis));
    }
    return sides;
}
}  // namespace

const std::vector<unsigned char>& Mesh::markInView(const Vec3Df& offset) const {
    GLdouble modelview[16];
    GLdouble projection[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    double toClip[16];
    clipMatrix(modelview, projection, toClip);
    static thread_local std::vector<unsigned char> vertexSides;
    vertexSides.resize(vertices.size());
    for (size_t v = 0; v < vertices.size(); ++v) {
        const double p[3] = {static_cast<double>(vertices[v].p[0]) + offset[0],
                             static_cast<double>(vertices[v].p[1]) + offset[1],
                             static_cast<double>(vertices[v].p[2]) + offset[2]};
        double clip[4];
        for (int row = 0; row < 4; ++row) {
            clip[row] = toClip[row] * p[0] + toClip[4 + row] * p[1] + toClip[8 + row] * p[2] + toClip[12 + row];
        }
        vertexSides[v] = sidesBeyond(clip);
    }
    static thread_local std::vector<unsigned char> inView;
    inView.resize(triangles.size());
    for (size_t t = 0; t < triangles.size(); ++t) {
        const Triangle& triangle = triangles[t];
        inView[t] = (vertexSides[triangle.v[0]] & vertexSides[triangle.v[1]] & vertexSides[triangle.v[2]]) == 0;
    }
    return inView;
}

// One per thread, kept between frames so drawing allocates nothing.
std::vector<Mesh::ArrayVertex>& Mesh::drawBatch() {
    static thread_local std::vector<ArrayVertex> batch;
    return batch;
}
