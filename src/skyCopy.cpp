#include "skyCopy.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "windowProjection.h"

SkyCopy::SkyCopy()
    : texture(0), copied(false), copiedView{}, previousView{}, hasPreviousView(false), filter(GL_NEAREST) {}

namespace {
const double MOST_SHIFT_PIXELS = 1.0 / 4096;
// A shaken view shows a sliver of sky beyond the copy's edge; up to a pixel
// of it takes the copy's edge pixels, which differ from it by a pixel's shift.
const double EDGE_SLACK_PIXELS = 1.0;

struct Corner {
    double x, y;
};
using Polygon = std::vector<Corner>;

// The part of a convex polygon on the kept side of one line x = edge or
// y = edge (Sutherland-Hodgman, one edge).
Polygon clipToEdge(const Polygon& polygon, bool alongX, double edge, bool keepAbove) {
    const auto kept = [&](const Corner& c) { return ((alongX ? c.x : c.y) >= edge) == keepAbove; };
    Polygon result;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Corner& from = polygon[i];
        const Corner& to = polygon[(i + 1) % polygon.size()];
        if (kept(from)) result.push_back(from);
        if (kept(from) != kept(to)) {
            const double t = alongX ? (edge - from.x) / (to.x - from.x) : (edge - from.y) / (to.y - from.y);
            result.push_back({from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)});
        }
    }
    return result;
}
}  // namespace

bool SkyCopy::sameScreen(const View& view, const View& other) {
    return std::memcmp(view.values + 16, other.values + 16, 20 * sizeof(GLdouble)) == 0;
}

bool SkyCopy::sameLanding(const View& view, const View& other, const Layer& layer) {
    if (!sameScreen(view, other)) {
        return false;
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

// What the view shows of the layer's plane, clipped to the layer's rectangle,
// must land inside the copied window in the copied view.
bool SkyCopy::holdsAllShown(const View& view, const Layer& layer) const {
    if (!sameScreen(view, copiedView)) {
        return false;
    }
    const GLdouble* viewport = view.values + 32;
    const double left = viewport[0], bottom = viewport[1];
    const double right = left + viewport[2], top = bottom + viewport[3];
    Polygon shown;
    for (const Corner& window : {Corner{left, bottom}, Corner{right, bottom}, Corner{right, top}, Corner{left, top}}) {
        const PlanePoint onPlane = windowToPlane(view.values, view.values + 16, viewport, window.x, window.y, layer.depth);
        if (!onPlane.found) return false;
        shown.push_back({onPlane.x, onPlane.y});
    }
    shown = clipToEdge(shown, true, layer.left, true);
    shown = clipToEdge(shown, true, layer.right, false);
    shown = clipToEdge(shown, false, layer.bottom, true);
    shown = clipToEdge(shown, false, layer.top, false);
    for (const Corner& corner : shown) {
        const WindowPoint copiedAt =
            projectToWindow(copiedView.values, copiedView.values + 16, viewport, corner.x, corner.y, layer.depth);
        if (!copiedAt.inFront || copiedAt.x < left - EDGE_SLACK_PIXELS || copiedAt.x > right + EDGE_SLACK_PIXELS ||
            copiedAt.y < bottom - EDGE_SLACK_PIXELS || copiedAt.y > top + EDGE_SLACK_PIXELS) {
            return false;
        }
    }
    return true;
}

void SkyCopy::useFilter(GLint wanted) {
    if (filter == wanted) return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, wanted);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, wanted);
    filter = wanted;
}

bool SkyCopy::canCopy() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version != nullptr && std::atoi(version) >= 2;
}

// Both layers as opaque quads of their own shape and depth (the stars' depth
// over their whole rectangle, as drawing them afresh leaves it), each corner
// taking the copy where the copied view put it: while the camera rests each
// pixel takes its own texel, under a shaken view the copy is resampled.
bool SkyCopy::drawCopy(const Layer& sky, const Layer& stars) {
    if (!copied) {
        return false;
    }
    const View view = currentView();
    const bool resting = sameLanding(view, copiedView, sky);
    if (!resting && !(holdsAllShown(view, sky) && holdsAllShown(view, stars))) {
        return false;
    }
    const GLdouble* modelview = copiedView.values;
    const GLdouble* projection = copiedView.values + 16;
    const GLdouble* viewport = copiedView.values + 32;
    const Layer belowStars = {sky.left, sky.right, stars.bottom, sky.bottom, sky.depth};
    const GLboolean blending = glIsEnabled(GL_BLEND);
    glDisable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glNormal3f(0.0f, 0.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, texture);
    useFilter(resting ? GL_NEAREST : GL_LINEAR);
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
    filter = GL_NEAREST;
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
