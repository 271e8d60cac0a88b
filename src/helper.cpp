/*
 * Provides small number, random, collision and drawing helpers. The shorter drawQuad forms fill in
 * defaults and pass through to the fullest, which issues the OpenGL calls, so the bunny tint
 * applied there reaches quads drawn by every form. The random forms scale or compare one draw from
 * the argument-less randFloat, so their results follow the seed of rand().
 */
#include "helper.h"

#include <cstdlib>

#include "pasen.h"

namespace {
// Quads nearer than this are drawn orange in bunny mode; the sky stays.
const float BUNNY_DEPTH_LIMIT = -4.0f;
const Vec3Df BUNNY_ORANGE(1.0f, 0.5f, 0.0f);
const Vec3Df WHITE(1.0f, 1.0f, 1.0f);
}  // namespace

float Helper::Min(float first, float second) { return first < second ? first : second; }
float Helper::Max(float first, float second) { return first > second ? first : second; }
int Helper::Min(int first, int second) { return first < second ? first : second; }
int Helper::Max(int first, int second) { return first > second ? first : second; }

// Converted before dividing, so the largest results of rand() round to exactly 1.
float Helper::randFloat() { return static_cast<float>(rand()) / 2147483648.0f; }
// Stretches the draw to twice max and shifts it down by max: 0.25 with max 3 gives 1.5 - 3 = -1.5.
float Helper::randFloat(float max) { return randFloat() * max * 2 - max; }
float Helper::randFloat(float min, float max) { return randFloat() * (max - min) + min; }
bool Helper::randBool() { return randFloat() < 0.5f; }
// The strict comparison means a chance of 0 is never true, even on a draw of exactly 0.
bool Helper::randBool(float chance) { return randFloat() < chance; }
int Helper::randInt(int max) { return static_cast<int>(static_cast<float>(2 * max + 1) * randFloat() - max); }
int Helper::randInt(int min, int max) {
    return static_cast<int>(static_cast<float>(min) + randFloat() * static_cast<float>(max - min));
}

// A quad at exactly -4 keeps its own colour. Alpha is not part of this choice, so a translucent
// quad stays translucent in orange.
Vec3Df Helper::shownColor(const Vec3Df& color, float depth) {
    return (Pasen::pasenEnabled && depth > BUNNY_DEPTH_LIMIT) ? BUNNY_ORANGE : color;
}

void Helper::drawQuad(GLuint texture, float left, float right, float top, float bottom, float depth) {
    drawQuad(texture, left, right, top, bottom, depth, 1.0f);
}

// scaleX becomes the right-hand texture coordinate, so 2 lays the texture twice across the quad
// when its wrap mode repeats; top 1 and bottom 0 span its full height.
void Helper::drawQuad(GLuint texture, float left, float right, float top, float bottom, float depth,
                      float scaleX) {
    drawQuad(texture, left, right, top, bottom, 0.0f, scaleX, 1.0f, 0.0f, depth, WHITE, 1.0f);
}

void Helper::drawQuad(GLuint texture, float left, float right, float top, float bottom, float depth,
                      float scaleX, float alpha) {
    drawQuad(texture, left, right, top, bottom, 0.0f, scaleX, 1.0f, 0.0f, depth, WHITE, alpha);
}

void Helper::drawQuad(GLuint texture, float left, float right, float top, float bottom, float depth,
                      float scaleX, const Vec3Df& color, float alpha) {
    drawQuad(texture, left, right, top, bottom, 0.0f, scaleX, 1.0f, 0.0f, depth, color, alpha);
}

void Helper::drawQuad(GLuint texture, float vLeft, float vRight, float vTop, float vBottom, float tLeft,
                      float tRight, float tTop, float tBottom, const Vec3Df& color, float depth) {
    drawQuad(texture, vLeft, vRight, vTop, vBottom, tLeft, tRight, tTop, tBottom, depth, color, 1.0f);
}

void Helper::drawQuad(GLuint texture, float vLeft, float vRight, float vTop, float vBottom, float tLeft,
                      float tRight, float tTop, float tBottom, float depth, const Vec3Df& color,
                      float alpha) {
    const Vec3Df shown = shownColor(color, depth);
    glColor4f(shown[0], shown[1], shown[2], alpha);
    glNormal3f(0.0f, 0.0f, 1.0f);
    // The bind has to come before glBegin, since OpenGL rejects it between glBegin and glEnd.
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    glTexCoord2f(tLeft, tBottom);
    glVertex3f(vLeft, vBottom, depth);
    glTexCoord2f(tRight, tBottom);
    glVertex3f(vRight, vBottom, depth);
    glTexCoord2f(tRight, tTop);
    glVertex3f(vRight, vTop, depth);
    glTexCoord2f(tLeft, tTop);
    glVertex3f(vLeft, vTop, depth);
    glEnd();
    // Leaves no texture bound, so untextured shapes drawn next don't pick this one up; the colour
    // set above does stay current.
    glBindTexture(GL_TEXTURE_2D, 0);
}

bool Helper::isInside(float boxLeft, float boxRight, float boxTop, float boxBottom, float x, float y) {
    return x > boxLeft && x < boxRight && y < boxTop && y > boxBottom;
}

// The order of the two rectangles matters: an object spanning 1..2 both ways hits a box spanning
// 0..4, but with the two swapped no corner lies inside.
bool Helper::isColliding(float boxLeft, float boxRight, float boxTop, float boxBottom, float objectLeft,
                         float objectRight, float objectTop, float objectBottom) {
    return isInside(boxLeft, boxRight, boxTop, boxBottom, objectLeft, objectTop) ||
           isInside(boxLeft, boxRight, boxTop, boxBottom, objectLeft, objectBottom) ||
           isInside(boxLeft, boxRight, boxTop, boxBottom, objectRight, objectTop) ||
           isInside(boxLeft, boxRight, boxTop, boxBottom, objectRight, objectBottom);
}
