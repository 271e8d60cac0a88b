/*
 * Builds a mountain range as a triangle mesh over a grid of unit cells and draws it. A jittered,
 * nearly flat sheet of vertices is laid first, then two hidden triangles per cell, then randomly
 * sized and placed footprints raise the vertices under them and reveal the triangles they touch.
 * The vertex and triangle order set while laying the sheet is what later steps use to find a cell
 * by arithmetic, so the two must change together. A successor range takes over the settings and
 * shares the kernel, but draws its own random terrain.
 */
#include "mountains.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "helper.h"
#include "lighting.h"
#include "pasen.h"

namespace {
// Being below the grid step of 1, this keeps a moved vertex short of the next grid line, so
// neighbours do not change order and cells do not fold over.
const float JITTER = 0.6f;               // interior vertices move up to this far along +x and -z
const float GROUND_BUMPS = 0.05f;        // flat ground lies between y = 0 and this
const float MOUNTAIN_NOISE = 0.05f;      // added to every footprint vertex per mountain
const float DRAW_DROP = 1.0f;            // ranges are drawn this far below their location
const Vec3Df PASEN_ORANGE(1.0f, 0.5f, 0.0f);
const Vec3Df CULL_DIRECTION(0.0f, 0.0f, -1.0f);
const float CULL_THRESHOLD = 0.1f;

// Cell (column, row) holds triangles 2 * (column * gridHeight + row) and the one after:
// first (topLeft, bottomLeft, bottomRight), second (topRight, topLeft, bottomRight).
// A vertex is a corner of these cells around it, and of these of their triangles.
struct CellAround {
    int column;
    int row;
    bool first;
    bool second;
};
// An interior vertex belongs to six triangles: one in the first cell, two in each of the next two
// and one in the last.
const CellAround CELLS_AROUND_VERTEX[] = {
    {0, 0, true, false},    // the vertex is the cell's bottom-left
    {-1, 0, true, true},    // bottom-right
    {0, -1, true, true},    // top-left
    {-1, -1, false, true},  // top-right
};
}  // namespace

Mountains::Mountains(Lighting* lighting, unsigned int _gridWidth, unsigned int _gridHeight,
                     float _avgMountainSize, float _stdMountainSize, float _mountainHeight, int _mountainCount,
                     Vec3Df _mountainColor, std::string _mountainKernelFile)
    : avgMountainSize(_avgMountainSize),
      stdMountainSize(_stdMountainSize),
      mesh(new Mesh()),
      gridWidth(_gridWidth),
      gridHeight(_gridHeight),
      mountainHeight(_mountainHeight),
      mountainCount(_mountainCount),
      mountainColor(_mountainColor),
      mountainKernelFile(std::move(_mountainKernelFile)) {
    // The sizes must be fitted before generate, since stampMountain subtracts each footprint edge
    // from the unsigned grid size.
    fitFootprintsToGrid();
    kernel = std::make_shared<const MountainKernel>(mountainKernelFile);
    generate();
    mesh->setLighting(lighting);
    mesh->colorType = MESH;
    mesh->color = mountainColor;
    mesh->backfaceCulling(CULL_DIRECTION, CULL_THRESHOLD);
}

// An empty shell with a 0 x 0 grid and no kernel, which createNew fills in before it generates.
Mountains::Mountains()
    : avgMountainSize(0.0f),
      stdMountainSize(0.0f),
      mesh(new Mesh()),
      gridWidth(0),
      gridHeight(0),
      mountainHeight(0.0f),
      mountainCount(0),
      mountainColor(0, 0, 0) {}

Mountains::~Mountains() = default;

// The successors keep the back slopes that the first range hides.
Mountains* Mountains::createNew() const {
    // The caller owns the new range. The sizes copied here were already fitted by the constructor,
    // so they are not fitted again, and sharing the kernel saves reading the file anew.
    Mountains* next = new Mountains();
    next->gridWidth = gridWidth;
    next->gridHeight = gridHeight;
    next->avgMountainSize = avgMountainSize;
    next->stdMountainSize = stdMountainSize;
    next->mountainHeight = mountainHeight;
    next->mountainCount = mountainCount;
    next->mountainColor = mountainColor;
    next->mountainKernelFile = mountainKernelFile;
    // Must be copied before generate, because stampMountain reads it to choose how triangles are
    // revealed.
    next->markByScan = markByScan;
    next->kernel = kernel;
    next->generate();
    next->mesh->colorType = MESH;
    next->mesh->color = mountainColor;
    next->mesh->setLighting(mesh->getLighting());
    return next;
}

void Mountains::draw(Vec3Df location, Vec3Df camPos) {
    mesh->color = Pasen::pasenEnabled ? PASEN_ORANGE : mountainColor;
    mesh->draw(location[0], location[1] - DRAW_DROP, location[2], camPos);
}

// The order matters: stamping needs both vertices and triangles in place, and the normals come
// last because each stamp changes heights. Both place methods clear their lists first, so a
// repeated call starts from a fresh sheet.
void Mountains::generate() {
    placeVertices();
    placeTriangles();
    for (int m = 0; m < mountainCount; ++m) {
        stampMountain();
    }
    mesh->computeVertexNormals();
}

unsigned int Mountains::vertexIndex(unsigned int column, unsigned int row) const {
    return column * (gridHeight + 1) + row;
}

void Mountains::showTrianglesAround(unsigned int vertex) {
    if (!hasGridLayout()) {
        showTrianglesAroundByScan(vertex);
        return;
    }
    if (vertex >= mesh->vertices.size()) {
        return;
    }
    // Undoes vertexIndex. With gridHeight 4 a column holds 5 vertices, so vertex 13 is column 2,
    // row 3, and its cells are (2, 3), (1, 3), (2, 2) and (1, 2).
    const int column = static_cast<int>(vertex / (gridHeight + 1));
    const int row = static_cast<int>(vertex % (gridHeight + 1));
    for (const CellAround& cell : CELLS_AROUND_VERTEX) {
        const int c = column + cell.column;
        const int r = row + cell.row;
        // Negative cells are dropped here, before the cast to unsigned would turn them into huge
        // numbers; cells past the far edges are dropped by showCellTriangles.
        if (c >= 0 && r >= 0) {
            showCellTriangles(static_cast<unsigned int>(c), static_cast<unsigned int>(r), cell.first, cell.second);
        }
    }
}

// Gives the same result from the triangles' own indices, whatever their order, at the cost of a
// pass over the whole mesh per vertex.
void Mountains::showTrianglesAroundByScan(unsigned int vertex) {
    for (Triangle& triangle : mesh->triangles) {
        if (triangle.v[0] == vertex || triangle.v[1] == vertex || triangle.v[2] == vertex) {
            triangle.visible = true;
        }
    }
}

// The largest footprint edge, avg + |std| / 2, must fit both grid sizes.
void Mountains::fitFootprintsToGrid() {
    if (mountainCount <= 0) {
        return;
    }
    // The smaller side limits both edges, since width and depth are drawn from the same size
    // range.
    const float room = static_cast<float>(std::min(gridWidth, gridHeight));
    if (room < 1.0f) {
        printf("Mountains: a %u x %u grid has no room for mountains; the range stays flat\n", gridWidth,
               gridHeight);
        mountainCount = 0;
        return;
    }
    // A NaN would fail the comparison below and pass through std::min unchanged, so it has to be
    // caught first.
    if (!std::isfinite(avgMountainSize) || !std::isfinite(stdMountainSize)) {
        printf("Mountains: mountain size %g +- %g is not a number; using 1\n", avgMountainSize,
               stdMountainSize / 2);
        avgMountainSize = 1.0f;
        stdMountainSize = 0.0f;
        return;
    }
    const float spread = std::fabs(stdMountainSize);
    if (avgMountainSize + spread / 2 <= room) {
        return;
    }
    // The average is held to the room first and the spread gets what is left. For 8 +- 3 in a room
    // of 10, the average stays 8 and the full spread drops from 6 to 4, giving 8 +- 2.
    const float avg = std::min(avgMountainSize, room);
    const float fitted = std::min(spread, 2 * (room - avg));
    printf("Mountains: mountains of %g +- %g cells do not fit a %u x %u grid; using %g +- %g\n", avgMountainSize,
           spread / 2, gridWidth, gridHeight, avg, fitted / 2);
    avgMountainSize = avg;
    stdMountainSize = fitted;
}

// In index order; the border stays on its grid points at y = 0.
void Mountains::placeVertices() {
    mesh->vertices.clear();
    mesh->vertices.reserve(static_cast<size_t>(gridWidth + 1) * (gridHeight + 1));
    for (unsigned int i = 0; i <= gridWidth; ++i) {
        for (unsigned int j = 0; j <= gridHeight; ++j) {
            Vertex vertex;
            vertex.color = mountainColor;
            const float x = static_cast<float>(i);
            const float z = static_cast<float>(j);
            if (i == 0 || j == 0 || i == gridWidth || j == gridHeight) {
                vertex.p = Vec3Df(x, 0.0f, -z);
            } else {
                const float randomXcoord = x + JITTER * Helper::randFloat();
                const float randomZcoord = z + JITTER * Helper::randFloat();
                // The divisor is 2 to the power 31, so the bumps reach GROUND_BUMPS only where
                // RAND_MAX is about that large; a smaller RAND_MAX gives flatter ground.
                const float randomYcoord = static_cast<float>(rand()) * GROUND_BUMPS / 2147483648.0f;
                vertex.p = Vec3Df(randomXcoord, randomYcoord, -randomZcoord);
            }
            mesh->vertices.push_back(vertex);
        }
    }
}

// Two per cell, both facing up on flat ground, all hidden until a mountain touches them.
void Mountains::placeTriangles() {
    mesh->triangles.clear();
    mesh->triangles.reserve(2 * static_cast<size_t>(gridWidth) * gridHeight);
    for (unsigned int i = 0; i < gridWidth; ++i) {
        for (unsigned int j = 0; j < gridHeight; ++j) {
            const uint32_t bottomLeft = vertexIndex(i, j);
            const uint32_t bottomRight = vertexIndex(i + 1, j);
            const uint32_t topLeft = bottomLeft + 1;
            const uint32_t topRight = bottomRight + 1;
            // The push order fixes the triangle numbers: showCellTriangles expects this one at an
            // even index and its partner right after it.
            mesh->triangles.emplace_back(topLeft, bottomLeft, bottomRight, false);
            mesh->triangles.emplace_back(topRight, topLeft, bottomRight, false);
        }
    }
}

// The footprint never covers the border column and row 0; overlapping mountains add up.
void Mountains::stampMountain() {
    if (gridWidth == 0 || gridHeight == 0) {
        return;
    }
    const unsigned int w = footprintEdge(gridWidth);
    const unsigned int d = footprintEdge(gridHeight);
    // The added 1 skips the border at index 0. In a grid 10 wide with w = 4, a draw of 0.5 gives X
    // = 4, covering columns 4 to 7. With w = 10, X is 1 and the last column is 10, which still
    // exists because there is one more vertex column than cells.
    const unsigned int X = static_cast<unsigned int>(Helper::randFloat() * static_cast<float>(gridWidth - w)) + 1;
    const unsigned int Y = static_cast<unsigned int>(Helper::randFloat() * static_cast<float>(gridHeight - d)) + 1;
    // GetKernelArray hands over a new array, freed here on return. Without a kernel the shape is
    // all zeros, and only the noise raises the footprint.
    const std::unique_ptr<float[]> shape(kernel ? kernel->GetKernelArray(static_cast<int>(w), static_cast<int>(d))
                                                : new float[static_cast<size_t>(w) * d]());
    for (unsigned int i = 0; i < w; ++i) {
        for (unsigned int j = 0; j < d; ++j) {
            const unsigned int vertex = vertexIndex(X + i, Y + j);
            if (markByScan) {
                showTrianglesAroundByScan(vertex);
            } else {
                showTrianglesAround(vertex);
            }
            mesh->vertices[vertex].p[1] += shape[i * d + j] * mountainHeight + MOUNTAIN_NOISE * Helper::randFloat();
        }
    }
}

// At least 1 and at most the grid size, which the built parameters keep to anyway.
unsigned int Mountains::footprintEdge(unsigned int gridSize) const {
    // Spreads evenly around the average: 8 with a deviation of 4 runs from 6 to 10. A negative
    // deviation covers the same span from the other end.
    const float drawn = avgMountainSize - 0.5f * stdMountainSize + Helper::randFloat() * stdMountainSize;
    const float held = Helper::Min(Helper::Max(drawn, 0.0f), static_cast<float>(gridSize));
    return static_cast<unsigned int>(Helper::Max(1, static_cast<int>(held)));
}

// Compares counts only; it is the condition for finding triangles by arithmetic instead of by
// scan.
bool Mountains::hasGridLayout() const {
    return mesh->triangles.size() == 2 * static_cast<size_t>(gridWidth) * gridHeight &&
           mesh->vertices.size() == static_cast<size_t>(gridWidth + 1) * (gridHeight + 1);
}

void Mountains::showCellTriangles(unsigned int column, unsigned int row, bool first, bool second) {
    if (column >= gridWidth || row >= gridHeight) {
        return;
    }
    // Matches the order of placeTriangles: with gridHeight 4, cell (2, 3) starts at 2 * (2 * 4 +
    // 3) = 22.
    const size_t t = 2 * (static_cast<size_t>(column) * gridHeight + row);
    if (first) {
        mesh->triangles[t].visible = true;
    }
    if (second) {
        mesh->triangles[t + 1].visible = true;
    }
}
