/*
 * Answers old OpenGL calls out of three sources: WebGL's own state, the emulation's JavaScript
 * objects and records kept here. Texture questions start from the texture bound at the time, whose
 * size must have been given to noteTexture first; glGetTexImage then reads its pixels through a
 * temporary framebuffer and repacks them in the format asked for. glPushAttrib and glPopAttrib
 * share a stack, so the last state pushed is the first put back. The remaining calls convert their
 * arguments and pass them on to calls that exist.
 */
#define GL_GLEXT_PROTOTYPES
#include "legacyGlWeb.h"

#include <GL/glext.h>
#include <emscripten.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {
struct TextureExtent {
    int width, height;
};
std::map<GLuint, TextureExtent> extents;  // by texture name, from the picture loader

// What glPushAttrib kept, for the bits the game pushes: the enables, the
// blend function and the clear colour, and the current colour.
struct Attributes {
    // Chooses what glPopAttrib puts back; the other fields are filled whatever the mask says.
    GLbitfield mask;
    GLboolean blend, depthTest, cullFace, scissorTest, lighting, alphaTest, texture2d;
    GLint blendSourceRgb, blendSourceAlpha, blendDestinationRgb, blendDestinationAlpha;
    GLfloat clearColor[4];
    GLfloat color[4];
};
std::vector<Attributes> attributeStack;

// The emulation keeps GL_TEXTURE_2D and the current colour to itself.
EM_JS(int, texture2dEnabled, (), { return GLImmediate.TexEnvJIT.getTexUnitType(0) == 0x0DE1 ? 1 : 0; });
// The pointer arrives as a byte address, while HEAPF32 counts in 4-byte floats, hence the shift by
// 2: address 64 is element 16.
EM_JS(void, readCurrentColor, (GLfloat* rgba), {
    for (var i = 0; i < 4; i++) HEAPF32[(rgba >> 2) + i] = GLImmediate.clientColor[i];
});

void setEnabled(GLenum capability, GLboolean on) {
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

GLuint boundTexture() {
    GLint texture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    return static_cast<GLuint>(texture);
}

// How many values glGetDoublev copies out for a name. A name not listed counts as a single value,
// so a new query that returns several needs its own case here.
int valuesOf(GLenum name) {
    switch (name) {
        case GL_MODELVIEW_MATRIX:
        case GL_PROJECTION_MATRIX:
        case GL_TEXTURE_MATRIX: return 16;
        case GL_VIEWPORT:
        case GL_COLOR_CLEAR_VALUE: return 4;
        default: return 1;
    }
}

// Level 0 of the bound texture as RGBA rows from the bottom, read through a
// framebuffer (WebGL reads pictures from framebuffers only).
std::vector<GLubyte> readBoundTexture(const TextureExtent& extent) {
    std::vector<GLubyte> rgba(static_cast<size_t>(extent.width) * static_cast<size_t>(extent.height) * 4);
    // The caller may be drawing into a framebuffer of its own, so its binding is kept and put back
    // at the end.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, boundTexture(), 0);
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    // Rows must come without padding, since the vector has room for exactly width * 4 bytes a row.
    // With an alignment of 8, a picture 3 pixels wide would take 16 bytes a row instead of 12 and
    // run past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, extent.width, extent.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
    return rgba;
}

// Which of R, G, B, A a pixel format keeps, in order; empty for formats the game does not read.
std::vector<int> channelsOf(GLenum format) {
    switch (format) {
        case GL_RGBA: return {0, 1, 2, 3};
        case GL_RGB: return {0, 1, 2};
        case GL_ALPHA: return {3};
        case GL_RED: return {0};
        default: return {};
    }
}
}  // namespace

void LegacyGlWeb::noteTexture(GLuint texture, int width, int height) { extents[texture] = {width, height}; }

extern "C" {

// The emulation keeps its matrices in single precision, as Mesa does.
void glGetDoublev(GLenum name, GLdouble* values) {
    // Sixteen is the largest count valuesOf gives, a whole matrix.
    GLfloat single[16] = {};
    glGetFloatv(name, single);
    std::copy_n(single, valuesOf(name), values);
}

void glTexCoord2d(GLdouble s, GLdouble t) { glTexCoord2f(static_cast<GLfloat>(s), static_cast<GLfloat>(t)); }

// The one format the game uses: colour, normal and position, in floats.
void glInterleavedArrays(GLenum format, GLsizei stride, const GLvoid* pointer) {
    if (format != GL_C4F_N3F_V3F) return;
    // A stride of 0 means the vertices are tightly packed: 4 colour, 3 normal and 3 position
    // floats, 40 bytes in all.
    const GLsizei vertexBytes = stride != 0 ? stride : 10 * sizeof(GLfloat);
    const GLfloat* first = static_cast<const GLfloat*>(pointer);
    // This format carries no texture coordinates, so an array left enabled by an earlier draw must
    // not be read with it.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glColorPointer(4, GL_FLOAT, vertexBytes, first);
    // The offsets count floats: the normal starts after the 4 colour values, at byte 16, and the
    // position after 3 more, at byte 28.
    glNormalPointer(GL_FLOAT, vertexBytes, first + 4);
    glVertexPointer(3, GL_FLOAT, vertexBytes, first + 7);
}

void glPushAttrib(GLbitfield mask) {
    Attributes kept = {};
    kept.mask = mask;
    kept.blend = glIsEnabled(GL_BLEND);
    kept.depthTest = glIsEnabled(GL_DEPTH_TEST);
    kept.cullFace = glIsEnabled(GL_CULL_FACE);
    kept.scissorTest = glIsEnabled(GL_SCISSOR_TEST);
    kept.lighting = glIsEnabled(GL_LIGHTING);
    kept.alphaTest = glIsEnabled(GL_ALPHA_TEST);
    kept.texture2d = texture2dEnabled() != 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &kept.blendSourceRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &kept.blendSourceAlpha);
    glGetIntegerv(GL_BLEND_DST_RGB, &kept.blendDestinationRgb);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &kept.blendDestinationAlpha);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, kept.clearColor);
    readCurrentColor(kept.color);
    attributeStack.push_back(kept);
}

void glPopAttrib() {
    if (attributeStack.empty()) return;
    const Attributes kept = attributeStack.back();
    attributeStack.pop_back();
    // Blending and the alpha test belong to both attribute groups in OpenGL, so either bit brings
    // them back; the other enables need GL_ENABLE_BIT.
    if ((kept.mask & (GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT)) != 0) {
        setEnabled(GL_BLEND, kept.blend);
        setEnabled(GL_ALPHA_TEST, kept.alphaTest);
    }
    if ((kept.mask & GL_ENABLE_BIT) != 0) {
        setEnabled(GL_DEPTH_TEST, kept.depthTest);
        setEnabled(GL_CULL_FACE, kept.cullFace);
        setEnabled(GL_SCISSOR_TEST, kept.scissorTest);
        setEnabled(GL_LIGHTING, kept.lighting);
        setEnabled(GL_TEXTURE_2D, kept.texture2d);
    }
    if ((kept.mask & GL_COLOR_BUFFER_BIT) != 0) {
        // The arguments go source then destination, first for RGB and then for alpha, which is not
        // the order of the fields.
        glBlendFuncSeparate(kept.blendSourceRgb, kept.blendDestinationRgb, kept.blendSourceAlpha,
                            kept.blendDestinationAlpha);
        glClearColor(kept.clearColor[0], kept.clearColor[1], kept.clearColor[2], kept.clearColor[3]);
    }
    if ((kept.mask & GL_CURRENT_BIT) != 0) glColor4f(kept.color[0], kept.color[1], kept.color[2], kept.color[3]);
}

// Only for pictures the loader noted; others read as 0 x 0. The browser
// uploads grey pictures as RGB, so no texture has luminance bits.
void glGetTexLevelParameteriv(GLenum target, GLint level, GLenum name, GLint* value) {
    *value = 0;
    const auto found = extents.find(boundTexture());
    if (target != GL_TEXTURE_2D || level != 0 || found == extents.end()) return;
    if (name == GL_TEXTURE_WIDTH) *value = found->second.width;
    if (name == GL_TEXTURE_HEIGHT) *value = found->second.height;
}

void glGetTexImage(GLenum target, GLint level, GLenum format, GLenum type, GLvoid* pixels) {
    const auto found = extents.find(boundTexture());
    const std::vector<int> channels = channelsOf(format);
    // A request that cannot be met leaves the caller's buffer as it was.
    if (target != GL_TEXTURE_2D || level != 0 || type != GL_UNSIGNED_BYTE || found == extents.end() ||
        channels.empty()) {
        return;
    }
    const TextureExtent extent = found->second;
    const std::vector<GLubyte> rgba = readBoundTexture(extent);
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    const size_t rowBytes = static_cast<size_t>(extent.width) * channels.size();
    const size_t alignment = static_cast<size_t>(packAlignment);
    // Rounds each row up to the caller's pack alignment, as glGetTexImage lays rows out. Five RGB
    // pixels take 15 bytes, which an alignment of 4 makes 16.
    const size_t stride = (rowBytes + alignment - 1) / alignment * alignment;
    GLubyte* out = static_cast<GLubyte*>(pixels);
    for (int y = 0; y < extent.height; ++y) {
        for (int x = 0; x < extent.width; ++x) {
            // The source always has 4 bytes a pixel and no row padding, unlike the output. Both
            // start at the bottom row, so nothing is flipped.
            const size_t from = (static_cast<size_t>(y) * static_cast<size_t>(extent.width) + static_cast<size_t>(x)) * 4;
            GLubyte* to = out + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * channels.size();
            // For GL_ALPHA the list is just 3, so the pixel at byte 8 gives its byte 11.
            for (size_t c = 0; c < channels.size(); ++c) to[c] = rgba[from + static_cast<size_t>(channels[c])];
        }
    }
}

}  // extern "C"
