/*
 * Maps points to window pixels and back. projectToWindow applies the two matrices in turn, divides
 * by clip w and scales into the viewport; windowToPlane undoes that scaling, joins the matrices
 * with clipMatrix and solves for the point on a plane of fixed z. The element at a given row and
 * column sits at index 4 * column + row throughout.
 */
#include "windowProjection.h"

void clipMatrix(const GLdouble* modelview, const GLdouble* projection, double toClip[16]) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            // toClip must not overlap either input, which are still being read while it is cleared
            // and summed.
            toClip[4 * column + row] = 0;
            for (int k = 0; k < 4; ++k) toClip[4 * column + row] += projection[4 * k + row] * modelview[4 * column + k];
        }
    }
}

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

// On the plane, clip x and y are both linear in the point's x and y, so the
// two conditions clip x = ndcX clip w and clip y = ndcY clip w are two linear
// equations in x and y.
PlanePoint windowToPlane(const GLdouble* modelview, const GLdouble* projection, const double* viewport,
                         double windowX, double windowY, double depth) {
    const double ndcX = 2 * (windowX - viewport[0]) / viewport[2] - 1;
    const double ndcY = 2 * (windowY - viewport[1]) / viewport[3] - 1;
    double toClip[16];
    clipMatrix(modelview, projection, toClip);
    const double rowX[4] = {toClip[0], toClip[4], toClip[8], toClip[12]};
    const double rowY[4] = {toClip[1], toClip[5], toClip[9], toClip[13]};
    const double rowW[4] = {toClip[3], toClip[7], toClip[11], toClip[15]};
    // Gathering the x and y terms gives a * x + b * y = e and c * x + d * y = f.
    const double a = rowX[0] - ndcX * rowW[0], b = rowX[1] - ndcX * rowW[1];
    const double c = rowY[0] - ndcY * rowW[0], d = rowY[1] - ndcY * rowW[1];
    const double e = -(rowX[2] * depth + rowX[3] - ndcX * (rowW[2] * depth + rowW[3]));
    const double f = -(rowY[2] * depth + rowY[3] - ndcY * (rowW[2] * depth + rowW[3]));
    const double determinant = a * d - b * c;
    // Without a single solution, as for a plane seen edge-on, there is nothing to divide by.
    if (determinant == 0) return {0, 0, false};
    const double x = (e * d - b * f) / determinant;
    const double y = (a * f - e * c) / determinant;
    // The equations also hold for points behind the eye, so the sign of w decides.
    const double w = rowW[0] * x + rowW[1] * y + rowW[2] * depth + rowW[3];
    return {x, y, w > 0};
}
