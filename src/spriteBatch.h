// SpriteBatch: textured quads gathered while they share a texture and a
// colour, then sent to OpenGL in one draw from client arrays. On a software
// rasterizer each draw call costs its front end more than a small sprite's
// pixels; the quads are still drawn in the order they were added, so what
// covers what stays as when each was drawn on its own.
#pragma once

#include <GL/gl.h>

#include <vector>

#include "Vec3D.h"

class SpriteBatch {
public:
    // Where a quad's corners go: the translations and turns about the z axis
    // that glTranslatef and glRotatef would make, computed the same way in
    // single precision, so that a sprite lands where it did when drawn under
    // the matrix stack. Plain fields: x' = a x + b y + x0, y' = c x + d y + y0.
    struct Turn {
        float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
        float x0 = 0.0f, y0 = 0.0f, z0 = 0.0f;  // world units

        Turn translated(float x, float y, float z) const;
        Turn rotated(float degrees) const;  // counter-clockwise about the z axis
    };

    // A rectangle in world units and the part of the texture it shows.
    struct Quad {
        float left, right, top, bottom;
        float depth;
        float sLeft = 0.0f, sRight = 1.0f, tTop = 1.0f, tBottom = 0.0f;
    };

    GLuint texture = 0;           // of the quads gathered so far
    GLfloat color[4] = {};        // theirs, as shown (bunny mode applied)
    std::vector<GLfloat> corners;    // x, y, z of each corner, four a quad
    std::vector<GLfloat> texCoords;  // s, t of each corner
    int draws = 0;                // draw calls sent since made

    // Adds the quad as Helper::drawQuad would draw it (colour, bunny mode at
    // the quad's own depth, alpha), placed by the turn. Sends what was
    // gathered first when the texture or the colour differs.
    void add(GLuint quadTexture, const Quad& quad, const Vec3Df& quadColor, float alpha, const Turn& turn);
    void add(GLuint quadTexture, const Quad& quad, const Vec3Df& quadColor, float alpha);  // unturned
    // Sends what was gathered, if anything: one glDrawArrays, the texture
    // bound around it, and the colour left current as the quads' own.
    void flush();
    bool empty() const { return corners.empty(); }
};
