// The inspection camera's trackball: mouse buttons and drags on the camera matrix.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>

#include <string>

#include "cameraShaker.h"
#include "glContext.h"
#include "helper.h"
#include "hiddenCodes.h"
#include "matrixChecks.h"
#include "pasen.h"
#include "traqueboule.h"

namespace {
// Multiply by it to turn degrees into radians, divide to go back: 30 * DEGREES is about 0.5236.
const double DEGREES = Helper::PI / 180.0;

// The trackball keeps its state in globals (the tb_ names), so every test starts from the same
// camera with no button held, and clears the flags and the scale behind it.
class Trackball : public ::testing::Test {
protected:
    void SetUp() override {
        glContext::ensure();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslated(-10.0, -4.0, -150.0);  // the game's camera
        // Takes the current modelview matrix as the camera, so the translation has to be in place
        // before this call.
        tbInitTransform();
        // The current matrix goes back to the identity, apart from the camera now held in
        // tb_matrix, so a test can tell whether a drag disturbs it.
        glLoadIdentity();
        tb_tournerXY = tb_translaterXY = tb_bougerZ = 0;
        tb_ancienX = tb_ancienY = 0;
        for (int i = 0; i < 16; ++i) {
            start[i] = tb_matrix[i];
        }
    }

    void TearDown() override {
        tb_tournerXY = tb_translaterXY = tb_bougerZ = 0;
        // SetUp does not touch the scale, so without this a test that changes it would alter the
        // drags of the next.
        tb_windowPixelsPerPicturePixel = 1.0;
    }

    // Presses a button at one point, drags to another and releases it there.
    static void drag(int button, int fromX, int fromY, int toX, int toY) {
        // The press sets the point the motion is measured from, and the whole travel arrives as a
        // single motion. The release ends the mode, so consecutive drags do not mix, while their
        // effects on the matrix add up.
        tbMouseFunc(button, GLUT_DOWN, fromX, fromY);
        tbMotionFunc(toX, toY);
        tbMouseFunc(button, GLUT_UP, toX, toY);
    }

    void expectUnchanged() const {
        for (int i = 0; i < 16; ++i) {
            // Compared exactly: a drag that does nothing must not even recompute the matrix and
            // leave rounding behind.
            EXPECT_EQ(tb_matrix[i], start[i]) << "element " << i;
        }
    }

    void expectTranslation(double x, double y, double z) const {
        // The matrix is column-major as in OpenGL, so elements 12 to 14 are the translation.
        EXPECT_NEAR(tb_matrix[12], x, 1e-9);
        EXPECT_NEAR(tb_matrix[13], y, 1e-9);
        EXPECT_NEAR(tb_matrix[14], z, 1e-9);
    }

    // The upper-left 3 x 3 block against a column-major rotation.
    static void expectRotation(const double* expected) {
        for (int column = 0; column < 3; ++column) {
            for (int row = 0; row < 3; ++row) {
                // The matrix has four numbers a column and the expected block three: row 2 of
                // column 1 compares element 6 with element 5. In the arrays the tests write out,
                // each group of three is therefore a column, not a row.
                EXPECT_NEAR(tb_matrix[column * 4 + row], expected[column * 3 + row], 1e-6)
                    << "row " << row << " column " << column;
            }
        }
    }

    // The inverse is kept up to date: the matrix times it is the identity.
    static void expectInverseKept() {
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) {
                double sum = 0.0;
                for (int k = 0; k < 4; ++k) {
                    // Element (row, column) of the product: a row of the matrix against a column
                    // of the inverse. The translation of 150 magnifies small errors in the
                    // rotation, so the tolerance is wider than the rotation's own.
                    sum += tb_matrix[k * 4 + row] * tb_inverse[column * 4 + k];
                }
                EXPECT_NEAR(sum, row == column ? 1.0 : 0.0, 1e-4) << "row " << row << " column " << column;
            }
        }
    }

    double start[16];
};
}  // namespace

TEST_F(Trackball, StartsAsTheCameraTranslation) {
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    expectRotation(identity);
    expectTranslation(-10.0, -4.0, -150.0);
    expectInverseKept();
    // Undoing a shift of -150 is a shift of +150.
    EXPECT_DOUBLE_EQ(tb_inverse[14], 150.0);
}

TEST_F(Trackball, ButtonsSetTheirFlagsAndRememberWherePressed) {
    tbMouseFunc(GLUT_LEFT_BUTTON, GLUT_DOWN, 12, 34);
    EXPECT_EQ(tb_tournerXY, 1);
    EXPECT_EQ(tb_ancienX, 12);
    EXPECT_EQ(tb_ancienY, 34);
    tbMouseFunc(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 56, 78);
    EXPECT_EQ(tb_bougerZ, 1);
    EXPECT_EQ(tb_ancienX, 56);
    tbMouseFunc(GLUT_RIGHT_BUTTON, GLUT_DOWN, 90, 11);
    EXPECT_EQ(tb_translaterXY, 1);
    EXPECT_EQ(tb_ancienY, 11);
    EXPECT_EQ(tb_tournerXY, 1);  // several buttons may be held at once

    tbMouseFunc(GLUT_LEFT_BUTTON, GLUT_UP, 0, 0);
    EXPECT_EQ(tb_tournerXY, 0);
    EXPECT_EQ(tb_ancienX, 90);  // a release does not move the remembered point
    tbMouseFunc(GLUT_MIDDLE_BUTTON, GLUT_UP, 0, 0);
    EXPECT_EQ(tb_bougerZ, 0);
    tbMouseFunc(GLUT_RIGHT_BUTTON, GLUT_UP, 0, 0);
    EXPECT_EQ(tb_translaterXY, 0);
}

TEST_F(Trackball, MotionWithoutAButtonDoesNothing) {
    tbMotionFunc(300, 200);
    expectUnchanged();
    // The remembered point stays put too, so a motion with no button held is not recorded at all.
    EXPECT_EQ(tb_ancienX, 0);
    EXPECT_EQ(tb_ancienY, 0);
}

TEST_F(Trackball, RightDragOfAHundredPixelsShiftsOneUnit) {
    drag(GLUT_RIGHT_BUTTON, 100, 100, 200, 100);
    expectTranslation(-9.0, -4.0, -150.0);
    // The drags add up: x keeps the -9 of the first, and 50 pixels down take 0.5 from -4. Window y
    // grows downwards while scene y grows upwards, hence the sign.
    drag(GLUT_RIGHT_BUTTON, 100, 100, 100, 150);  // down the window is down in the scene
    expectTranslation(-9.0, -4.5, -150.0);
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    expectRotation(identity);
    expectInverseKept();
}

// Full screen scales the picture: a drag across the same share of it, in
// window pixels, turns and shifts as far as in the game's own window.
TEST_F(Trackball, DragsCountInPicturePixels) {
    // Travel is given in window pixels, with up counted positive; the expected turn is a size in
    // degrees without direction.
    struct Case {
        double windowPixelsPerPicturePixel;
        int button, windowPixelsRight, windowPixelsUp;
        double turnDegrees, shiftUnitsX, pushUnits;
    };
    // The scale divides the travel first: 45 window pixels at 1.5 are 30 picture pixels, which
    // turn 30 * sqrt(2), about 42.4 degrees, with the left button and 30 degrees with the middle
    // one. 150 window pixels at 1.5 are 100, one unit of shift or push.
    const Case cases[] = {
        {1.0, GLUT_LEFT_BUTTON, 30, 0, 30 * sqrt(2.0), 0.0, 0.0},
        {1.5, GLUT_LEFT_BUTTON, 45, 0, 30 * sqrt(2.0), 0.0, 0.0},   // 1920 x 1080
        {2.0, GLUT_LEFT_BUTTON, 60, 0, 30 * sqrt(2.0), 0.0, 0.0},   // 2560 x 1440
        {1.5, GLUT_RIGHT_BUTTON, 150, 0, 0.0, 1.0, 0.0},
        {1.5, GLUT_MIDDLE_BUTTON, 45, 0, 30.0, 0.0, 0.0},
        {1.5, GLUT_MIDDLE_BUTTON, 0, 150, 0.0, 0.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.windowPixelsPerPicturePixel << ", button " << c.button);
        // Called by hand so that each row starts from the untouched camera instead of adding to
        // the row before.
        SetUp();
        tb_windowPixelsPerPicturePixel = c.windowPixelsPerPicturePixel;
        drag(c.button, 100, 300, 100 + c.windowPixelsRight, 300 - c.windowPixelsUp);
        // The diagonal of a rotation sums to 1 + 2 cos(angle), which gives the angle back whatever
        // the axis. Rounding can push the cosine just above 1 when nothing turned, and acos would
        // then give NaN, hence the min.
        const double turnDegrees = acos(std::min(1.0, (tb_matrix[0] + tb_matrix[5] + tb_matrix[10] - 1.0) / 2.0)) / DEGREES;
        EXPECT_NEAR(turnDegrees, c.turnDegrees, 1e-3);
        EXPECT_NEAR(tb_matrix[12], -10.0 + c.shiftUnitsX, 1e-9);
        EXPECT_NEAR(tb_matrix[14], -150.0 - c.pushUnits, 1e-9);
        expectInverseKept();
    }
}

TEST_F(Trackball, EachMotionMeasuresFromThePreviousOne) {
    tbMouseFunc(GLUT_RIGHT_BUTTON, GLUT_DOWN, 0, 0);
    tbMotionFunc(50, 0);
    // Two steps of 50 pixels make one unit. Measured from the press instead, they would count 50 +
    // 100 and end at x = -8.5.
    tbMotionFunc(100, 0);
    EXPECT_EQ(tb_ancienX, 100);
    expectTranslation(-9.0, -4.0, -150.0);
}

TEST_F(Trackball, MostlyVerticalMiddleDragPushesAlongTheViewAxis) {
    // 200 pixels up outweigh 10 across, so the drag only pushes: 200 / 100 = 2 units, from -150 to
    // -152. The 10 pixels sideways are dropped and do not turn the picture.
    drag(GLUT_MIDDLE_BUTTON, 100, 300, 110, 100);  // up: away
    expectTranslation(-10.0, -4.0, -152.0);
    drag(GLUT_MIDDLE_BUTTON, 100, 100, 90, 150);  // down: closer
    expectTranslation(-10.0, -4.0, -151.5);
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    expectRotation(identity);
    expectInverseKept();
}

TEST_F(Trackball, MostlyHorizontalMiddleDragTurnsClockwiseAboutTheViewAxis) {
    // 30 pixels across outweigh 10 down, so only the turn happens, at one degree a pixel.
    drag(GLUT_MIDDLE_BUTTON, 100, 100, 130, 110);  // 30 degrees
    const double c = cos(30 * DEGREES);
    const double s = sin(30 * DEGREES);
    // The first column is where the x axis ends up: (c, -s, 0) points right and down, which is
    // clockwise as seen on the screen.
    const double clockwise[9] = {c, -s, 0, s, c, 0, 0, 0, 1};
    expectRotation(clockwise);
    expectTranslation(-10.0, -4.0, -150.0);
    expectInverseKept();
}

TEST_F(Trackball, ExactlyDiagonalMiddleDragDoesNothing) {
    // 40 pixels each way: neither direction outweighs the other, so the drag neither turns nor
    // pushes.
    drag(GLUT_MIDDLE_BUTTON, 100, 100, 140, 60);
    drag(GLUT_MIDDLE_BUTTON, 100, 100, 60, 140);
    expectUnchanged();
}

TEST_F(Trackball, LeftDragTurnsAboutTheAxisAcrossItAtRootTwoDegreesPerPixel) {
    drag(GLUT_LEFT_BUTTON, 100, 100, 110, 100);  // right: about +y
    // 10 pixels give about 14.1 degrees.
    const double angle = sqrt(2.0) * 10 * DEGREES;
    const double c = cos(angle);
    const double s = sin(angle);
    const double aboutY[9] = {c, 0, -s, 0, 1, 0, s, 0, c};
    expectRotation(aboutY);
    expectTranslation(-10.0, -4.0, -150.0);  // the world origin stays in place
    expectInverseKept();
}

TEST_F(Trackball, UpwardLeftDragTurnsAboutMinusX) {
    drag(GLUT_LEFT_BUTTON, 100, 100, 100, 80);  // up 20 pixels: axis (-20, 0, 0)
    const double angle = sqrt(2.0) * 20 * DEGREES;
    const double c = cos(angle);
    const double s = sin(angle);
    // The second column sends the y axis to (0, c, -s): the top of the scene leans away from the
    // viewer.
    const double aboutMinusX[9] = {1, 0, 0, 0, c, -s, 0, s, c};
    expectRotation(aboutMinusX);
    expectTranslation(-10.0, -4.0, -150.0);
}

TEST_F(Trackball, DiagonalLeftDragTurnsByTheWholeTravel) {
    // 3 across and 4 up make 5 pixels of travel, about 7.07 degrees. Adding the two directions up
    // instead would give 7 pixels and about 9.9 degrees.
    drag(GLUT_LEFT_BUTTON, 100, 100, 103, 96);  // 5 pixels of travel
    const double angle = acos((tb_matrix[0] + tb_matrix[5] + tb_matrix[10] - 1.0) / 2.0) / DEGREES;
    EXPECT_NEAR(angle, 5 * sqrt(2.0), 1e-3);
}

TEST_F(Trackball, RotationWithoutMovementLeavesTheMatrixUnchanged) {
    // Without travel there is no axis to turn about, and the matrix has to stay exactly as it was.
    drag(GLUT_LEFT_BUTTON, 100, 100, 100, 100);
    expectUnchanged();
}

TEST_F(Trackball, RotateWinsOverShiftAndPush) {
    tbMouseFunc(GLUT_RIGHT_BUTTON, GLUT_DOWN, 100, 100);
    tbMouseFunc(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 100, 100);
    // Left is pressed last and still wins, then shift wins over push although both buttons are
    // held: the mode follows a fixed order of precedence, not simply the first button pressed.
    tbMouseFunc(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    tbMotionFunc(100, 50);
    expectTranslation(-10.0, -4.0, -150.0);  // neither shifted nor pushed
    EXPECT_NE(tb_matrix[5], 1.0);             // but turned

    tbMouseFunc(GLUT_LEFT_BUTTON, GLUT_UP, 100, 50);
    // The last motion left the remembered point at y = 50, so this one travels 50 pixels up: -4 +
    // 0.5 = -3.5. The unchanged z shows that the middle button, still held, did not push.
    tbMotionFunc(100, 0);
    expectTranslation(-10.0, -3.5, -150.0);  // shift before push
}

TEST_F(Trackball, TurningLeavesTheCurrentMatrixAlone) {
    // A matrix unlike both the identity and the camera, so any change the drag made to it would
    // show below.
    glTranslated(1.0, 2.0, 3.0);
    drag(GLUT_LEFT_BUTTON, 100, 100, 130, 120);
    double current[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, current);
    expectElements(current, {{12, 1.0}, {13, 2.0}, {14, 3.0}, {0, 1.0}});
}

// The inspection code as every window takes its keys: the camera jolts by
// 0.5 each time the mode flips, on and off, and not before the last letter.
TEST_F(Trackball, TheInspectionCodeShakesTheCameraEachTimeItFlips) {
    // These are globals shared with other tests, so they are cleared to make the code start from
    // its first letter with the mode off.
    eaCheck = spyCheck = 0;
    Pasen::spyEnabled = false;
    const std::string code = "letmeseebehindit";
    for (const bool on : {true, false}) {
        // A new shaker for each pass, so the 0.5 after switching off is that pass's own jolt and
        // not left over from switching on.
        cameraShaker shaker;
        // Stops one letter short, so the check after the loop sees the state just before the code
        // is complete.
        for (size_t i = 0; i + 1 < code.size(); ++i) checkHiddenCodes(static_cast<unsigned char>(code[i]), shaker);
        EXPECT_EQ(shaker.strength, 0.0f);
        checkHiddenCodes(static_cast<unsigned char>(code.back()), shaker);
        // The second pass types the same letters again, so it also needs the matching to start
        // over once a code is complete.
        EXPECT_EQ(Pasen::spyEnabled, on);
        EXPECT_FLOAT_EQ(shaker.strength, 0.5f);
    }
}
