// A window position taken back to a plane and projected again lands where it
// started, for the game's view, a shaken one and a turned one; a plane behind
// the eye shows nowhere.
#include <gtest/gtest.h>

#include <cmath>

#include "windowProjection.h"

namespace {
// glFrustum's matrix, column-major.
void frustum(double left, double right, double bottom, double top, double near, double far, double out[16]) {
    for (int i = 0; i < 16; ++i) out[i] = 0;
    out[0] = 2 * near / (right - left);
    out[5] = 2 * near / (top - bottom);
    out[8] = (right + left) / (right - left);
    out[9] = (top + bottom) / (top - bottom);
    out[10] = -(far + near) / (far - near);
    out[11] = -1;
    out[14] = -2 * far * near / (far - near);
}

// A turn by `degrees` about z, then a translation, column-major.
void turnedAndMoved(double degrees, double x, double y, double z, double out[16]) {
    const double c = std::cos(degrees * M_PI / 180), s = std::sin(degrees * M_PI / 180);
    const double matrix[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, x, y, z, 1};
    for (int i = 0; i < 16; ++i) out[i] = matrix[i];
}

struct ViewCase {
    const char* name;
    double degrees, x, y, z;
};
}  // namespace

TEST(WindowProjection, APlanePointFoundFromTheWindowProjectsBackToIt) {
    double projection[16];
    frustum(-4.4, 4.4, -2.5, 2.5, 100, 200, projection);
    const double viewport[4] = {0, 60, 1920, 1080};
    const ViewCase views[] = {
        {"the game's camera", 0, -10, -4, -150},
        {"shaken", 0.04, -9.98, -3.99, -150.01},
        {"turned", 30, -2, 3, -160},
    };
    for (const ViewCase& view : views) {
        SCOPED_TRACE(view.name);
        double modelview[16];
        turnedAndMoved(view.degrees, view.x, view.y, view.z, modelview);
        for (const double depth : {-30.0, -29.95}) {
            for (const double windowX : {0.0, 700.5, 1920.0}) {
                for (const double windowY : {60.0, 333.25, 1140.0}) {
                    const PlanePoint onPlane = windowToPlane(modelview, projection, viewport, windowX, windowY, depth);
                    ASSERT_TRUE(onPlane.found);
                    const WindowPoint back = projectToWindow(modelview, projection, viewport, onPlane.x, onPlane.y, depth);
                    EXPECT_TRUE(back.inFront);
                    EXPECT_NEAR(back.x, windowX, 1e-6);
                    EXPECT_NEAR(back.y, windowY, 1e-6);
                }
            }
        }
    }
}

TEST(WindowProjection, APlaneBehindTheEyeShowsNowhere) {
    double projection[16], modelview[16];
    frustum(-4.4, 4.4, -2.5, 2.5, 100, 200, projection);
    turnedAndMoved(0, -10, -4, -150, modelview);
    const double viewport[4] = {0, 0, 1280, 720};
    EXPECT_FALSE(windowToPlane(modelview, projection, viewport, 640, 360, 200).found);
}
