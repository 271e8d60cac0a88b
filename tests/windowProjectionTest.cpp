// A window position taken back to a plane and projected again lands where it
// started, for the game's view, a shaken one and a turned one; a plane behind
// the eye shows nowhere.
#include <gtest/gtest.h>

#include <cmath>

#include "helper.h"
#include "matrixChecks.h"
#include "windowProjection.h"

namespace {
// glFrustum's matrix, column-major.
void frustum(double left, double right, double bottom, double top, double near, double far, double out[16]) {
    // Only seven entries are non-zero. Entry out[4 * column + row] holds a cell, so out[8] and
    // out[9] sit in the third column and vanish for a symmetric view such as the ones below.
    for (int i = 0; i < 16; ++i) out[i] = 0;
    out[0] = 2 * near / (right - left);
    out[5] = 2 * near / (top - bottom);
    out[8] = (right + left) / (right - left);
    out[9] = (top + bottom) / (top - bottom);
    out[10] = -(far + near) / (far - near);
    // Makes the clip w equal to -z of the eye space, which is positive in front of the eye and
    // negative behind it.
    out[11] = -1;
    out[14] = -2 * far * near / (far - near);
}

struct ViewCase {
    const char* name;
    double degrees, x, y, z;
};
}  // namespace

TEST(WindowProjection, APlanePointFoundFromTheWindowProjectsBackToIt) {
    double projection[16];
    frustum(-4.4, 4.4, -2.5, 2.5, 100, 200, projection);
    // The viewport starts at y 60, so the window heights tried below run from its lower edge, 60,
    // to its upper edge, 60 + 1080 = 1140. An offset dropped in either direction would show.
    const double viewport[4] = {0, 60, 1920, 1080};
    const ViewCase views[] = {
        {"the game's camera", 0, -10, -4, -150},
        {"shaken", 0.04, -9.98, -3.99, -150.01},
        {"turned", 30, -2, 3, -160},
    };
    for (const ViewCase& view : views) {
        SCOPED_TRACE(view.name);
        const double moved[3] = {view.x, view.y, view.z};
        double modelview[16];
        rigid(view.degrees * Helper::PI / 180, 0, 0, 1, moved, modelview);
        // With the camera at z -150, a plane at -30 lies at eye z -180, between the near 100 and
        // the far 200.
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
    const double camera[3] = {-10, -4, -150};
    double projection[16], modelview[16];
    frustum(-4.4, 4.4, -2.5, 2.5, 100, 200, projection);
    rigid(0, 0, 0, 1, camera, modelview);
    const double viewport[4] = {0, 0, 1280, 720};
    // The plane at z 200 moves to eye z 200 - 150 = 50. The eye looks along negative z, so this is
    // behind it and no point may be found.
    EXPECT_FALSE(windowToPlane(modelview, projection, viewport, 640, 360, 200).found);
}
