/*
 * Sets up the OpenGL matrices and state that frames are drawn with. placePicture() sets the
 * projection and placeCamera() the resting view; startWorldFrame() then loads the trackball's
 * matrix for each frame. Between frames the modelview matrix is expected to be current.
 */
#include "gameView.h"

#include <GL/gl.h>

#include <cmath>

#include "helper.h"
#include "traqueboule.h"

void GameView::loadFrustum(double fovY, double aspectRatio, double front, double back) {
    // Half the angle, as the frustum is symmetric: 5 degrees at front 100 gives a height of about
    // 4.37 either side.
    const double tangent = tan(fovY / 2 * Helper::RADIANS_PER_DEGREE_TEN_DECIMALS);
    const double height = front * tangent;
    const double width = height * aspectRatio;
    glFrustum(-width, width, -height, height, front, back);
}

void GameView::loadFrustum() {
    loadFrustum(FIELD_OF_VIEW_DEGREES, static_cast<double>(PICTURE_WIDTH) / PICTURE_HEIGHT, FRONT_DEPTH, BACK_DEPTH);
}

void GameView::startFrame() {
    glEnable(GL_DEPTH_TEST);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GameView::placePicture(const FullScreen::Picture& picture) {
    glViewport(picture.x, picture.y, picture.width, picture.height);
    tb_windowPixelsPerPicturePixel = picture.scale;
    glMatrixMode(GL_PROJECTION);
    // loadFrustum() multiplies into the matrix, so without this each new size would compound the
    // last.
    glLoadIdentity();
    loadFrustum();
    glMatrixMode(GL_MODELVIEW);
}

void GameView::placeCamera(const Vec3Df& position) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(position[0], position[1], position[2]);
    tbInitTransform();
}

void GameView::startWorldFrame() {
    startFrame();
    glLoadIdentity();
    tbVisuTransform();
}

void GameView::pushPicturePixels(float nearZ, float farZ, bool yUp) {
    // Calls must not nest: OpenGL guarantees only two levels of projection stack.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    if (yUp) {
        glOrtho(0, PICTURE_WIDTH, 0, PICTURE_HEIGHT, nearZ, farZ);
    } else {
        glOrtho(0, PICTURE_WIDTH, PICTURE_HEIGHT, 0, nearZ, farZ);
    }
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void GameView::popPicturePixels() {
    // The modelview must be current here, as pushPicturePixels() left it.
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}
