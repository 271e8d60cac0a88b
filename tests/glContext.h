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

// A vertex as GL feedback reports it.
struct FeedbackVertex {
    float x, y, z;
    float r, g, b, a;
    float s, t;
};

// Runs draw in feedback mode and returns every polygon vertex it produced.
template <typename Draw>
std::vector<FeedbackVertex> capture(Draw draw);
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
