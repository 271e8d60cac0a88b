// A hidden-in-plain-sight GLUT window whose OpenGL context the drawing tests
// use; it needs a display (the tests run under their own Xvfb).
#pragma once

#include <GL/gl.h>

#include <vector>

namespace glContext {

const int WIDTH = 200;
const int HEIGHT = 100;

// Creates the window once and makes its context current.
void ensure();

// Orthographic view where one world unit is one pixel, z from -10 to 10.
void useUnitOrtho();
// Window depth of world depth z under the unit orthographic view.
inline float unitOrthoDepth(float z) { return 0.5f - z / 20.0f; }
// The current model-view matrix, column by column.
std::vector<GLfloat> modelView();

// A vertex as GL feedback reports it.
struct FeedbackVertex {
    float x, y, z;
    float r, g, b, a;
    float s, t;
};

// Orthographic view of the world where window x = world x + 100 and
// window y = world y + 50, depths -100 to 100 visible.
void useWorldOrtho();

using Polygon = std::vector<FeedbackVertex>;

// A polygon with the texture bound when it was drawn.
struct TexturedPolygon {
    GLuint texture;
    Polygon corners;
};

// While on, texture binds in feedback mode are marked in the feedback buffer
// (tests/textureBindMarker.cpp); only captureTextured reads the markers.
extern bool markTextureBinds;
// Runs draw in feedback mode and returns its polygons, each with its texture.
template <typename Draw>
std::vector<TexturedPolygon> captureTextured(Draw draw);
std::vector<TexturedPolygon> parseTextured(const std::vector<GLfloat>& buffer, GLint count);

// Runs draw in feedback mode and returns every polygon vertex it produced.
template <typename Draw>
std::vector<FeedbackVertex> capture(Draw draw);
// The same, polygon by polygon, in drawing order.
template <typename Draw>
std::vector<Polygon> capturePolygons(Draw draw);
std::vector<Polygon> parsePolygons(const std::vector<GLfloat>& buffer, GLint count);
std::vector<FeedbackVertex> parseFeedback(const std::vector<GLfloat>& buffer, GLint count);

}  // namespace glContext

template <typename Draw>
std::vector<glContext::FeedbackVertex> glContext::capture(Draw draw) {
    std::vector<GLfloat> buffer(4096);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint count = glRenderMode(GL_RENDER);
    return parseFeedback(buffer, count);
}

template <typename Draw>
std::vector<glContext::TexturedPolygon> glContext::captureTextured(Draw draw) {
    std::vector<GLfloat> buffer(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    markTextureBinds = true;
    glRenderMode(GL_FEEDBACK);
    glPassThrough(0.0f);  // nothing bound before the first bind
    draw();
    const GLint count = glRenderMode(GL_RENDER);
    markTextureBinds = false;
    return parseTextured(buffer, count);
}

template <typename Draw>
std::vector<glContext::Polygon> glContext::capturePolygons(Draw draw) {
    std::vector<GLfloat> buffer(1 << 18);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint count = glRenderMode(GL_RENDER);
    return parsePolygons(buffer, count);
}
