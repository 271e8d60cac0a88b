/*
 * Sorts mesh vertices into the cells of a cubic grid and averages each occupied cell into one
 * vertex; putVertices has to run first, and computeRepresentants then needs the same vertex list,
 * because the cells hold only indices into it.
 */
#include "grid.h"

#include <cmath>

Grid::Grid(const Vec3Df& _origin, float _size, unsigned int _r) : r(_r), origin(_origin), size(_size) {}

unsigned int Grid::isContainedAt(const Vec3Df& pos) const {
    unsigned int index = 0;
    for (int k = 0; k < 3; ++k) {
        const float cellIdx = static_cast<float>(r) * ((pos[k] - origin[k]) / size);
        unsigned int ck = 0;
        if (cellIdx >= static_cast<float>(r)) {
            // On the far face or beyond, the last layer is taken: with r = 4 the far face gives
            // 4.0 and lands in layer 3.
            ck = r > 0 ? r - 1 : 0;
        } else if (cellIdx > 0) {
            ck = static_cast<unsigned int>(cellIdx);
        }
        // With r = 4, cell (1, 2, 3) gives 1 + 8 + 48 = 57.
        index += static_cast<unsigned int>(std::pow(static_cast<double>(r), k) * ck);
    }
    return index;
}

void Grid::putVertices(const std::vector<Vertex>& vertices) {
    verticesInCell.clear();
    for (unsigned int i = 0; i < vertices.size(); ++i) {
        verticesInCell[isContainedAt(vertices[i].p)].push_back(i);
    }
}

void Grid::computeRepresentants(const std::vector<Vertex>& vertices) {
    representants.clear();
    for (const auto& cell : verticesInCell) {
        Vec3Df posMean;
        Vec3Df normMean;
        for (const unsigned int i : cell.second) {
            posMean += vertices[i].p;
            normMean += vertices[i].n;
        }
        const float m = static_cast<float>(cell.second.size());
        representants[cell.first] = Vertex(posMean / m, normMean / m);
    }
}
