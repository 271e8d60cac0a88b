// windowProjection: where a world point lands in the window, computed on the
// processor exactly as the rasterizer places it under the given matrices, and
// back: which point of a plane facing the eye a window position shows.
#pragma once

#include <GL/gl.h>

struct WindowPoint {
    double x, y;   // window pixels from the viewport's lower-left origin, as glViewport counts
    bool inFront;  // the point is in front of the eye (clip w > 0); x and y mean nothing otherwise
};

struct PlanePoint {
    double x, y;  // on the plane z = the depth asked for
    bool found;   // the window position shows the plane in front of the eye; x and y mean nothing otherwise
};

// modelview and projection as glGetDoublev gives them (column-major), the
// viewport as x, y, width, height.

// projection × modelview, column-major: takes a point to clip space.
void clipMatrix(const GLdouble* modelview, const GLdouble* projection, double toClip[16]);
// Where the point (x, y, z), before the modelview, lands in the window.
WindowPoint projectToWindow(const GLdouble* modelview, const GLdouble* projection, const double* viewport, double x,
                            double y, double z);
// The point of the plane z = depth (before the modelview) that lands on the
// window position (windowX, windowY).
PlanePoint windowToPlane(const GLdouble* modelview, const GLdouble* projection, const double* viewport,
                         double windowX, double windowY, double depth);
