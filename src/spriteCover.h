// SpriteCover: where a window-sized layer's texture shows anything, found
// once when it is loaded, so that the layer is drawn only there. On a
// software rasterizer every blended pixel costs a texture lookup and a read of
// the framebuffer; the picture stays the same to the bit.
#pragma once

#include <GL/gl.h>

#include <vector>

#include "Vec3D.h"

class SpriteCover {
public:
    static const int BLOCK_TEXELS = 32;      // side of the square blocks the texture is judged in
    static const int MERGE_SLACK_BLOCKS = 2;  // how much wider a run above may be and still join one below

    // Neighbouring blocks that show something, in texture coordinates (0..1, t upward as stored).
    struct Run {
        float sLeft, sRight, tBottom, tTop;
    };

    bool opaque;            // every texel has full alpha: blending changes nothing
    std::vector<Run> runs;  // where it shows, row by row; at first one run over it all

    SpriteCover();

    // Reads the texture's alpha back from OpenGL and finds where it shows. A
    // texture that cannot be read stays one run over it all.
    void measure(GLuint texture);
    // The same from alpha values, rows from t = 0. Linear filtering reaches
    // one texel across a block's edge, wrapping round as GL_REPEAT does.
    void measure(const std::vector<unsigned char>& alpha, int width, int height);

    // Draws the texture over the rectangle exactly as Helper::drawQuad does
    // (colour, bunny mode, alpha), but only where it shows: the same quad
    // again for each run, clipped by the scissor to the run's pixels. An
    // opaque texture at full alpha is drawn whole without blending.
    void draw(GLuint texture, float left, float right, float top, float bottom, float depth, const Vec3Df& color,
              float alpha) const;

private:
    static bool blockShows(const std::vector<unsigned char>& alpha, int width, int height, int blockX, int blockY);
    void addRun(const Run& run, float slack);
    void drawRuns(float left, float right, float top, float bottom, float depth) const;
};
