/*
 * Finds the parts of a texture that are not fully transparent and limits drawing to them.
 * measure() reads the alpha, judges it in square blocks and joins showing blocks into runs, first
 * along a row and then upward through addRun(). draw() then picks one of three ways: an unblended
 * quad, a plain quad, or drawRuns(), which turns each run into a scissor box under the current
 * matrices. Measuring needs a current GL context when it starts from a texture name, and it leaves
 * GL_TEXTURE_2D unbound.
 */
#include "spriteCover.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "helper.h"
#include "textureSize.h"
#include "windowProjection.h"

namespace {
// Exact at both ends.
float between(float from, float to, float share) { return from * (1.0f - share) + to * share; }

// Shows the whole texture once over the rectangle, corners counter-clockwise from the lower left.
// Colour, normal and texture must already be set.
void emitQuad(float left, float right, float top, float bottom, float depth) {
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(left, bottom, depth);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(right, bottom, depth);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(right, top, depth);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(left, top, depth);
    glEnd();
}

// Window pixels, as a scissor box: x, y of the lower-left corner, width, height.
struct Box {
    GLint x, y;
    GLsizei width, height;
};

// The window pixels a world rectangle at the depth lands on, rounded outward:
// every pixel whose centre it covers, under any turn of the current matrices.
Box windowBox(const GLdouble (&modelview)[16], const GLdouble (&projection)[16], const GLint (&viewport)[4],
              float left, float right, float top, float bottom, float depth) {
    const double viewportBox[4] = {static_cast<double>(viewport[0]), static_cast<double>(viewport[1]),
                                   static_cast<double>(viewport[2]), static_cast<double>(viewport[3])};
    // The bounds start inside out, so the first corner sets all four. All corners are needed
    // because a turned rectangle can have its extremes at any of them.
    double lowX = 1e30, lowY = 1e30, highX = -1e30, highY = -1e30;
    for (const float x : {left, right}) {
        for (const float y : {bottom, top}) {
            const WindowPoint window = projectToWindow(modelview, projection, viewportBox, x, y, depth);
            // A corner behind the eye has no usable window position, so the box falls back to the
            // whole viewport and nothing is cut away.
            if (!window.inFront) return {viewport[0], viewport[1], viewport[2], viewport[3]};  // behind the eye
            lowX = std::min(lowX, window.x);
            highX = std::max(highX, window.x);
            lowY = std::min(lowY, window.y);
            highY = std::max(highY, window.y);
        }
    }
    // One pixel more on every side: a quad's own rounding never reaches further.
    const double x0 = std::max<double>(viewport[0], std::floor(lowX) - 1);
    // The box is also cut to the viewport. With a viewport from 0 to 800 across and corners from
    // 100.4 to 163.2, x0 is 99 and x1 is 165, a width of 66.
    const double y0 = std::max<double>(viewport[1], std::floor(lowY) - 1);
    const double x1 = std::min<double>(viewport[0] + viewport[2], std::ceil(highX) + 1);
    const double y1 = std::min<double>(viewport[1] + viewport[3], std::ceil(highY) + 1);
    // A rectangle wholly outside the viewport gives x1 below x0. The width becomes 0 then, since
    // glScissor rejects negative sizes and drawRuns() skips empty boxes.
    return {static_cast<GLint>(x0), static_cast<GLint>(y0), static_cast<GLsizei>(std::max(0.0, x1 - x0)),
            static_cast<GLsizei>(std::max(0.0, y1 - y0))};
}
}  // namespace

// Until it is measured, the layer counts as showing everywhere and as needing blending, so it is
// drawn whole.
SpriteCover::SpriteCover() : opaque(false), runs{{0.0f, 1.0f, 0.0f, 1.0f}} {}

void SpriteCover::measure(GLuint texture) {
    if (texture == 0) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    const auto [width, height] = boundTextureSize();
    if (width > 0 && height > 0) {
        std::vector<unsigned char> alpha(static_cast<size_t>(width) * static_cast<size_t>(height));
        GLint packAlignment = 4;
        glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
        // Rows must come tightly packed to fit the vector. With an alignment of 4, a texture 6
        // texels wide would be written at 8 bytes a row, past the end. The caller's setting is put
        // back after the read.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
        glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
        measure(alpha, width, height);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

void SpriteCover::measure(const std::vector<unsigned char>& alpha, int width, int height) {
    // Alpha that does not match the size leaves the earlier result as it was.
    if (width <= 0 || height <= 0 || alpha.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return;
    }
    opaque = std::all_of(alpha.begin(), alpha.end(), [](unsigned char value) { return value == 255; });
    runs.clear();
    // The allowance is in texture coordinates: for a width of 1024 it is 64 / 1024 = 0.0625 at
    // either end.
    const float slack = static_cast<float>(MERGE_SLACK_BLOCKS * BLOCK_TEXELS) / static_cast<float>(width);
    // Rounded up so that a partial block at the edge counts: 100 texels make 4 blocks, the last
    // only 4 texels wide. The std::min calls below keep such a block's edge at exactly 1.
    const int blocksAcross = (width + BLOCK_TEXELS - 1) / BLOCK_TEXELS;
    const int blocksUp = (height + BLOCK_TEXELS - 1) / BLOCK_TEXELS;
    for (int blockY = 0; blockY < blocksUp; ++blockY) {
        const float tBottom = static_cast<float>(blockY * BLOCK_TEXELS) / static_cast<float>(height);
        const float tTop = static_cast<float>(std::min((blockY + 1) * BLOCK_TEXELS, height)) / static_cast<float>(height);
        // The loop has no step of its own: a block that shows nothing advances by one, a run jumps
        // to its end.
        for (int blockX = 0; blockX < blocksAcross;) {
            if (!blockShows(alpha, width, height, blockX, blockY)) {
                ++blockX;
                continue;
            }
            // One past the last block of the run.
            int end = blockX + 1;
            while (end < blocksAcross && blockShows(alpha, width, height, end, blockY)) ++end;
            const float sLeft = static_cast<float>(blockX * BLOCK_TEXELS) / static_cast<float>(width);
            const float sRight = static_cast<float>(std::min(end * BLOCK_TEXELS, width)) / static_cast<float>(width);
            addRun({sLeft, sRight, tBottom, tTop}, slack);
            blockX = end;
        }
    }
}

// A run directly above one of about the same width lengthens it instead,
// widened to both: a few more transparent pixels cost less than a draw call.
void SpriteCover::addRun(const Run& run, float slack) {
    for (Run& below : runs) {
        // Exact equality works because both edges come from the same whole numbers divided by the
        // same height. A run already lengthened by this row has its tTop moved up, so a second run
        // of the row cannot join it too.
        const bool touching = below.tTop == run.tBottom;
        const bool alike = std::fabs(below.sLeft - run.sLeft) <= slack && std::fabs(below.sRight - run.sRight) <= slack;
        if (touching && alike) {
            below.sLeft = std::min(below.sLeft, run.sLeft);
            below.sRight = std::max(below.sRight, run.sRight);
            below.tTop = run.tTop;
            return;
        }
    }
    runs.push_back(run);
}

bool SpriteCover::blockShows(const std::vector<unsigned char>& alpha, int width, int height, int blockX, int blockY) {
    // One texel beyond the block on each side is looked at as well. For block 0 of a 1024-wide
    // texture x goes from -1 to 32, and -1 wraps to texel 1023; adding the width before the
    // remainder keeps the index from going negative.
    const int right = std::min((blockX + 1) * BLOCK_TEXELS, width) + 1;
    const int top = std::min((blockY + 1) * BLOCK_TEXELS, height) + 1;
    for (int y = blockY * BLOCK_TEXELS - 1; y < top; ++y) {
        const size_t row = static_cast<size_t>((y + height) % height) * static_cast<size_t>(width);
        for (int x = blockX * BLOCK_TEXELS - 1; x < right; ++x) {
            if (alpha[row + static_cast<size_t>((x + width) % width)] != 0) return true;
        }
    }
    return false;
}

void SpriteCover::draw(GLuint texture, float left, float right, float top, float bottom, float depth,
                       const Vec3Df& color, float alpha) const {
    const Vec3Df shown = Helper::shownColor(color, depth);
    glColor4f(shown[0], shown[1], shown[2], alpha);
    glNormal3f(0.0f, 0.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Full texel alpha is not enough: a layer fading at alpha 0.5 must still blend. With the depth
    // test off the quad covers whatever is there and writes no depth. Blending returns to its
    // earlier state, while depth testing is on afterwards.
    if (opaque && alpha >= 1.0f) {
        const GLboolean blending = glIsEnabled(GL_BLEND);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        emitQuad(left, right, top, bottom, depth);
        glEnable(GL_DEPTH_TEST);
        if (blending) glEnable(GL_BLEND);
    } else if (runs.size() == 1 && runs[0].sLeft == 0.0f && runs[0].sRight == 1.0f && runs[0].tBottom == 0.0f &&
               runs[0].tTop == 1.0f) {
        // The exact comparisons above can hold for measured runs too, as the edges are 0 / width
        // and width / width.
        emitQuad(left, right, top, bottom, depth);  // it shows all over
    } else {
        // A texture that is transparent throughout has no runs, so nothing is drawn.
        drawRuns(left, right, top, bottom, depth);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

// The whole quad each time, so every pixel is interpolated as in one draw;
// the scissor keeps each to its run.
void SpriteCover::drawRuns(float left, float right, float top, float bottom, float depth) const {
    // Read once for all runs, since the matrices and viewport do not change inside the loop.
    GLdouble modelview[16];
    GLdouble projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glEnable(GL_SCISSOR_TEST);
    for (const Run& run : runs) {
        // Texture shares become world positions: from left = -4 to right = 4, sLeft = 0.25 gives
        // -2. Heights run from bottom to top because t does.
        const Box box = windowBox(modelview, projection, viewport, between(left, right, run.sLeft),
                                  between(left, right, run.sRight), between(bottom, top, run.tTop),
                                  between(bottom, top, run.tBottom), depth);
        if (box.width == 0 || box.height == 0) continue;
        glScissor(box.x, box.y, box.width, box.height);
        emitQuad(left, right, top, bottom, depth);
    }
    // The scissor test is off on return, even if the caller had it on.
    glDisable(GL_SCISSOR_TEST);
}
