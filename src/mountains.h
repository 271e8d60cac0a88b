// Mountains: one procedurally generated mountain range, a jittered grid into
// which kernel-shaped mountains are stamped; only the slopes around them are drawn.
#pragma once

#include <memory>
#include <string>

#include "Vec3D.h"
#include "mesh.h"
#include "mountainKernel.h"

class Lighting;

class Mountains {
public:
    float                                   avgMountainSize;     // mean footprint edge, in grid cells
    float                                   stdMountainSize;     // edges spread evenly over avg -/+ std / 2
    std::unique_ptr<Mesh>                   mesh;                // the generated geometry
    std::shared_ptr<const MountainKernel>   kernel;              // read by the first range, shared by its successors
    unsigned int                            gridWidth;           // cells along x, one unit each
    unsigned int                            gridHeight;          // cells into -z, one unit each
    float                                   mountainHeight;      // height of a kernel value of 1
    int                                     mountainCount;       // mountains stamped per range
    Vec3Df                                  mountainColor;
    std::string                             mountainKernelFile;  // passed on to successors
    bool                                    markByScan = false;  // generate with the scan; for comparison and testing

    // The first range of a chain: reads the kernel file. Footprint sizes that
    // could leave the grid are clamped, with a message.
                    Mountains(Lighting* lighting, unsigned int gridWidth, unsigned int gridHeight,
                              float avgMountainSize, float stdMountainSize, float mountainHeight,
                              int mountainCount, Vec3Df mountainColor, std::string mountainKernelFile);
                    Mountains();  // empty, with an empty mesh
    virtual         ~Mountains();
                    Mountains(const Mountains&) = delete;
    Mountains&      operator=(const Mountains&) = delete;

    // A fresh range with the same parameters, kernel and light set; the caller owns it.
    Mountains*      createNew() const;
    // Own origin at location lowered by 1; camPos in the frame current at the call.
    void            draw(Vec3Df location, Vec3Df camPos);

    void            generate();
    unsigned int    vertexIndex(unsigned int column, unsigned int row) const;
    // Every triangle with the vertex as a corner becomes visible: from the
    // grid's layout, and by looking at every triangle of the range.
    void            showTrianglesAround(unsigned int vertex);
    void            showTrianglesAroundByScan(unsigned int vertex);

private:
    void            fitFootprintsToGrid();
    void            placeVertices();
    void            placeTriangles();
    void            stampMountain();
    unsigned int    footprintEdge(unsigned int gridSize) const;
    bool            hasGridLayout() const;
    void            showCellTriangles(unsigned int column, unsigned int row, bool first, bool second);
};
