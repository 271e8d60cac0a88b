#include "skyCopy.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "windowProjection.h"

SkyCopy::SkyCopy() : texture(0), copied(false), copiedView{}, previousView{}, hasPreviousView(false) {}

namespace {
const double MOST_SHIFT_PIXELS = 1.0 / 4096;
}  // namespace

bool SkyCopy::sameLanding(const View& view, const View& other, const Layer& layer) {
    if (std::memcmp(view.values + 16, other.values + 16, 20 * sizeof(GLdouble)) != 0) {
        return false;  // another projection or viewport
    }
    for (const float x : {layer.left, layer.right}) {
        for (const float y : {layer.bottom, layer.top}) {
            const WindowPoint here =
                projectToWindow(view.values, view.values + 16, view.values + 32, x, y, layer.depth);
            const WindowPoint there =
                projectToWindow(other.values, other.values + 16, other.values + 32, x, y, layer.depth);
            if (std::fabs(here.x - there.x) > MOST_SHIFT_PIXELS || std::fabs(here.y - there.y) > MOST_SHIFT_PIXELS) {
                return false;
            }
        }
    }
    return true;
}

SkyCopy::View SkyCopy::currentView() {
    View view;
    glGetDoublev(GL_MODELVIEW_MATRIX, view.values);
    glGetDoublev(GL_PROJECTION_MATRIX, view.values + 16);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    for (int i = 0; i < 4; ++i) view.values[32 + i] = viewport[i];
    return view;
}

bool SkyCopy::canCopy() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version != nullptr && std::atoi(version) >= 2;
}

// Both layers as opaque quads of their own shape and depth (the stars' depth
// over their whole rectangle, as drawing them afresh leaves it), each pixel
// taking its own texel of the copy.
bool SkyCopy::drawCopy(const Layer& sky, const Layer& stars) const {
    if (!copied) {
        return false;
    }
    const View view = currentView();
    if (!sameLanding(view, copiedView, sky)) {
        return false;
    }
    const GLdouble* modelview = view.values;
    const GLdouble* projection = view.values + 16;
    const GLdouble* viewport = view.values + 32;
    const Layer belowStars = {sky.left, sky.right, stars.bottom, sky.bottom, sky.depth};
    const GLboolean blending = glIsEnabled(GL_BLEND);
    glDisable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glNormal3f(0.0f, 0.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    for (const Layer& layer : {belowStars, stars}) {
        const float corners[4][2] = {
            {layer.left, layer.bottom}, {layer.right, layer.bottom}, {layer.right, layer.top}, {layer.left, layer.top}};
        for (const auto& corner : corners) {
            const WindowPoint window =
                projectToWindow(modelview, projection, viewport, corner[0], corner[1], layer.depth);
            glTexCoord2d((window.x - viewport[0]) / viewport[2], (window.y - viewport[1]) / viewport[3]);
            glVertex3f(corner[0], corner[1], layer.depth);
        }
    }
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    if (blending) glEnable(GL_BLEND);
    return true;
}

// A shaking camera changes the view every frame: copying then would be wasted.
void SkyCopy::afterDrawingAfresh(const Layer& sky) {
    const View view = currentView();
    const bool rested = hasPreviousView && sameLanding(view, previousView, sky);
    previousView = view;
    hasPreviousView = true;
    if (!rested || !canCopy()) {
        return;
    }
    if (texture == 0) {
        glGenTextures(1, &texture);
    }
    const GLdouble* viewport = view.values + 32;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, static_cast<GLint>(viewport[0]), static_cast<GLint>(viewport[1]),
                     static_cast<GLsizei>(viewport[2]), static_cast<GLsizei>(viewport[3]), 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    copied = true;
    copiedView = view;
}

void SkyCopy::release() {
    if (texture != 0) {
        glDeleteTextures(1, &texture);
    }
    texture = 0;
    copied = false;
}
