#include "matrixChecks.h"

#include <gtest/gtest.h>

void expectElements(const double* matrix, std::initializer_list<MatrixElement> elements) {
    for (const MatrixElement& element : elements) {
        EXPECT_EQ(matrix[element.index], element.value) << "element " << element.index;
    }
}
