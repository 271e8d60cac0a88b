/*
 * Collects quads as flat arrays of corners and texture coordinates and draws them together for as
 * long as texture and colour stay equal. Corners are placed on the CPU by the Turn passed to
 * add(), which callers build by chaining translated() and rotated() in the order they would call
 * the GL functions. A change of texture or colour makes add() send the earlier quads first, but
 * the last batch waits until flush() is called.
 */
#include "spriteBatch.h"

#include <cmath>

#include "helper.h"

namespace {
const int CORNERS_PER_QUAD = 4;
}  // namespace

// As glTranslatef does it: the new origin is the old matrix applied to the offset.
SpriteBatch::Turn SpriteBatch::Turn::translated(float x, float y, float z) const {
    Turn moved = *this;
    // The offset is turned first: after rotated(90), where a = 0, b = -1, c = 1 and d = 0,
    // translated(2, 0, 0) adds 2 to y0 and nothing to x0.
    moved.x0 = a * x + b * y + x0;
    moved.y0 = c * x + d * y + y0;
    moved.z0 = z0 + z;
    return moved;
}

// As glRotatef about (0, 0, 1) does it: the old matrix times the turn.
SpriteBatch::Turn SpriteBatch::Turn::rotated(float degrees) const {
    const float radians = static_cast<float>(degrees * Helper::PI / 180.0);
    const float sine = std::sin(radians);
    const float cosine = std::cos(radians);
    Turn turned = *this;
    // Reads the old fields and writes to the copy, so the new a does not leak into b.
    turned.a = a * cosine + b * sine;
    turned.b = a * -sine + b * cosine;
    turned.c = c * cosine + d * sine;
    turned.d = c * -sine + d * cosine;
    return turned;
}

void SpriteBatch::add(GLuint quadTexture, const Quad& quad, const Vec3Df& quadColor, float alpha, const Turn& turn) {
    const Vec3Df shown = Helper::shownColor(quadColor, quad.depth);
    const GLfloat quadRgba[4] = {shown[0], shown[1], shown[2], alpha};
    const bool sameColor = color[0] == quadRgba[0] && color[1] == quadRgba[1] && color[2] == quadRgba[2] &&
                           color[3] == quadRgba[3];
    // This must come before the two members are overwritten, because flush() draws with them. In
    // an empty batch they are left from the last draw and are not compared.
    if (!empty() && (quadTexture != texture || !sameColor)) flush();
    texture = quadTexture;
    for (int i = 0; i < 4; ++i) color[i] = quadRgba[i];
    // Counter-clockwise from the lower left, as Helper::drawQuad sends them.
    const float xs[CORNERS_PER_QUAD] = {quad.left, quad.right, quad.right, quad.left};
    const float ys[CORNERS_PER_QUAD] = {quad.bottom, quad.bottom, quad.top, quad.top};
    const float ss[CORNERS_PER_QUAD] = {quad.sLeft, quad.sRight, quad.sRight, quad.sLeft};
    const float ts[CORNERS_PER_QUAD] = {quad.tBottom, quad.tBottom, quad.tTop, quad.tTop};
    for (int corner = 0; corner < CORNERS_PER_QUAD; ++corner) {
        corners.push_back(turn.a * xs[corner] + turn.b * ys[corner] + turn.x0);
        corners.push_back(turn.c * xs[corner] + turn.d * ys[corner] + turn.y0);
        corners.push_back(quad.depth + turn.z0);
        texCoords.push_back(ss[corner]);
        texCoords.push_back(ts[corner]);
    }
}

void SpriteBatch::add(GLuint quadTexture, const Quad& quad, const Vec3Df& quadColor, float alpha) {
    add(quadTexture, quad, quadColor, alpha, Turn());
}

void SpriteBatch::flush() {
    if (empty()) return;
    glColor4fv(color);
    glNormal3f(0.0f, 0.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, corners.data());
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords.data());
    // Three floats make a vertex, so two quads give 24 floats and a count of 8. The arrays are
    // read during this call, so they are cleared only afterwards.
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(corners.size() / 3));
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindTexture(GL_TEXTURE_2D, 0);
    ++draws;
    corners.clear();
    texCoords.clear();
}
