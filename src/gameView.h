// GameView: the picture the game draws and the camera that sees the world.
// The window, the full-screen scaling and every overlay (score, volume mark,
// pause panel) are laid out in the picture's own pixels; the sound pans
// between the view's edges. Placing the picture, setting up the camera and
// beginning a world frame are here once: the desktop's window, the page and
// the tests' frames all go through them.
#pragma once

#include "Vec3D.h"
#include "fullScreen.h"

namespace GameView {
constexpr int    PICTURE_WIDTH = 1280;        // pixels of the game's own window, which keeps this size
constexpr int    PICTURE_HEIGHT = 720;
constexpr double FIELD_OF_VIEW_DEGREES = 5;   // vertical
constexpr double FRONT_DEPTH = 100;           // the frustum's near and far planes, from the eye
constexpr double BACK_DEPTH = 200;
constexpr float  CAMERA_X = -10.0f;           // the camera's translation of the world
constexpr float  CAMERA_Y = -4.0f;
constexpr float  CAMERA_Z = -150.0f;
// The world x at the window's left and right edges on the actors' plane
// (z = 0): -CAMERA_X -/+ -CAMERA_Z * tan(FIELD_OF_VIEW_DEGREES / 2) * 16 / 9,
// to a tenth.
constexpr float  LEFT_X = -1.6f;
constexpr float  RIGHT_X = 21.6f;

// A symmetric perspective frustum from a vertical field of view in degrees,
// multiplied into the current matrix; the shell's makeFrustum is this.
void  loadFrustum(double fovY, double aspectRatio, double front, double back);
// The view's own frustum.
void  loadFrustum();
// The state every frame is drawn in (depth test, filled smooth polygons), and
// the framebuffer cleared to black with its depth.
void  startFrame();
// The picture where FullScreen::pictureIn puts it: the viewport, the
// trackball's window pixels per picture pixel, the view's frustum as the
// projection; the modelview matrix left current.
void  placePicture(const FullScreen::Picture& picture);
// The camera at rest, as the game starts: the modelview matrix the
// translation by position, taken as the trackball's matrix, which every
// world frame applies and inspection mode moves.
void  placeCamera(const Vec3Df& position);
// A world frame begun: startFrame, then the modelview the trackball's
// matrix; the scene is drawn next.
void  startWorldFrame();
// Picture pixels (x right; y down, or up with yUp) as the projection, the
// modelview cleared; both matrices kept, for popPicturePixels to give back.
void  pushPicturePixels(float nearZ, float farZ, bool yUp = false);
void  popPicturePixels();  // leaves the modelview matrix current
}  // namespace GameView
