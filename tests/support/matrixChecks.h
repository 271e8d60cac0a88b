// Column-major 4 x 4 matrices checked element by element.
#pragma once

#include <initializer_list>

struct MatrixElement {
    int index;  // 0 to 15, column by column
    double value;
};

// Each listed element of the matrix holds exactly its value.
void expectElements(const double* matrix, std::initializer_list<MatrixElement> elements);
