// Column-major 4 x 4 matrices built and checked element by element.
#pragma once

#include <initializer_list>

struct MatrixElement {
    int index;  // 0 to 15, column by column
    double value;
};

// Each listed element of the matrix holds exactly its value.
void expectElements(const double* matrix, std::initializer_list<MatrixElement> elements);

// Rotation by angle radians about the unit axis (x, y, z), then translation t.
void rigid(double angle, double x, double y, double z, const double* t, double* m);
