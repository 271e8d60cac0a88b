// Mesh: an indexed triangle mesh, read from a small subset of the OBJ format,
// shaded in software per triangle with a shared light set and drawn in
// immediate mode.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Vec3D.h"
#include "Vertex.h"

class Lighting;

// Where a drawn triangle takes its base colour from.
enum ColorType {
    MESH = 0,      // the mesh's color
    VERTEX = 1,    // each corner's Vertex::color
    TRIANGLE = 2,  // each Triangle::color
    NONE = 3       // white
};

class Triangle {
public:
    bool visible;   // drawn only while set; back-face culling clears it for good
    uint32_t v[3];  // vertex indices in winding order
    Vec3Df color;   // base colour in TRIANGLE mode; black when new

    Triangle() : Triangle(0, 0, 0) {}
    Triangle(uint32_t v0, uint32_t v1, uint32_t v2) : Triangle(v0, v1, v2, true) {}
    Triangle(uint32_t v0, uint32_t v1, uint32_t v2, bool vis) : visible(vis), v{v0, v1, v2}, color(0, 0, 0) {}
    Triangle(const Triangle& other) = default;
    Triangle& operator=(const Triangle& other) = default;
    virtual ~Triangle() = default;
};

class Mesh {
public:
    std::vector<Vertex> vertices;
    std::vector<Triangle> triangles;
    Vec3Df bbMinPos;                        // minimum corner of the bounding cube
    float bbEdgeSize;                       // edge of the bounding cube
    Vec3Df color;                           // base colour in MESH mode
    ColorType colorType;
    Lighting* lighting;                     // shared light set, never owned; none until setLighting

    // Per triangle, in step with triangles once a light set is attached.
    std::vector<Vec3Df> specularLighting;   // for the camera of the last draw
    std::vector<Vec3Df> diffuseLighting;    // computed when the light set was attached
    std::vector<Vec3Df> triangleNormals;    // unit face normal
    std::vector<Vec3Df> trianglePositions;  // centroid, in the mesh's own coordinates

    Mesh();
    Mesh(const std::vector<Vertex>& _vertices, const std::vector<Triangle>& _triangles);

    // Replaces the mesh with the file's and prepares it for use. False only when
    // the file cannot be opened; a file without usable vertices leaves the mesh empty.
    bool loadMesh(const std::string& filename);
    void centerAndScaleToUnit();   // vertex mean to the origin, farthest vertex to distance 1
    void computeVertexNormals();   // mean of the unit normals of the faces around each vertex
    void computeBoundingCube();    // an empty mesh gets a cube of edge 0 at the origin

    // Attaching a light set precomputes face normals, centroids and diffuse light.
    void setLighting(Lighting* _lighting);
    Lighting* getLighting() const;
    void recalculateStaticLighting();
    void computeSpecularLighting(const Vec3Df& camPos, float x, float y, float z);  // visible triangles only
    void backfaceCulling(const Vec3Df& cameraDirection, float threshold);  // hides for good

    // camPos is in the frame current at the call, before the translation by (x, y, z).
    // Without a light set the triangles are drawn in their plain base colour.
    void draw(float x, float y, float z, const Vec3Df& camPos);
    void draw(const Vec3Df& camPos);
    // The same picture without touching the mesh: a shared mesh drawn in another colouring mode.
    void draw(float x, float y, float z, const Vec3Df& camPos, ColorType drawColorType) const;
    void drawSmooth() const;

    // A coarser copy by clustering the vertices on a resolution^3 grid over the bounding cube.
    Mesh simplify(int resolution);

private:
    Vec3Df vertexMean() const;
    float farthestFrom(const Vec3Df& centre) const;
    void clearGeometry();
    bool isLit() const;
    // One corner as glInterleavedArrays takes it in GL_C4F_N3F_V3F.
    struct ArrayVertex {
        float color[4];
        float normal[3];
        float position[3];
    };
    static std::vector<ArrayVertex>& drawBatch();
    // Per triangle, whether it may land in the view of the current matrices
    // once translated by offset: one whose corners all lie beyond the same
    // side of the view volume shows nothing, so it is neither lit nor sent.
    // Kept per thread between frames, as the batch is.
    const std::vector<unsigned char>& markInView(const Vec3Df& offset) const;
    void computeSpecularLighting(const Vec3Df& camPos, const Vec3Df& offset, const std::vector<unsigned char>* inView);
    void drawTriangles(ColorType drawColorType, const Vec3Df* specular, const Vec3Df& camPos, const Vec3Df& offset,
                       const std::vector<unsigned char>& inView) const;
};
