#include "windowProjection.h"

WindowPoint projectToWindow(const GLdouble* modelview, const GLdouble* projection, const double* viewport, double x,
                            double y, double z) {
    double eye[4];
    for (int row = 0; row < 4; ++row) {
        eye[row] = modelview[row] * x + modelview[4 + row] * y + modelview[8 + row] * z + modelview[12 + row];
    }
    double clip[4];
    for (int row = 0; row < 4; ++row) {
        clip[row] = projection[row] * eye[0] + projection[4 + row] * eye[1] + projection[8 + row] * eye[2] +
                    projection[12 + row] * eye[3];
    }
    return {viewport[0] + (clip[0] / clip[3] + 1) / 2 * viewport[2],
            viewport[1] + (clip[1] / clip[3] + 1) / 2 * viewport[3], clip[3] > 0};
}
