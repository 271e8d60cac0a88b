// Grid: a cube of r x r x r cells laid over a mesh; vertices falling into one
// cell are merged into that cell's representative when a mesh is simplified.
#pragma once

#include <map>
#include <vector>

#include "Vec3D.h"
#include "Vertex.h"

using CellContent = std::map<unsigned int, std::vector<unsigned int>>;  // cell -> vertex indices
using RepresentantList = std::map<unsigned int, Vertex>;                // cell -> merged vertex

class Grid {
public:
    unsigned int r;                   // cells along each axis
    Vec3Df origin;                    // minimum corner
    float size;                       // edge of the whole grid; a cell's edge is size / r
    CellContent verticesInCell;       // occupied cells only, ascending index
    RepresentantList representants;   // occupied cells only, ascending index

    Grid(const Vec3Df& _origin, float _size, unsigned int _r);

    // cx + r * cy + r * r * cz; a position outside the grid counts in the nearest border cell.
    unsigned int isContainedAt(const Vec3Df& pos) const;
    void putVertices(const std::vector<Vertex>& vertices);
    void computeRepresentants(const std::vector<Vertex>& vertices);  // mean position and mean normal
};
