// SkyCopy: the sky and its stars as last drawn, copied from the window, so
// that they are drawn back as one opaque layer instead of two (the stars
// blend over half the window, which on a software rasterizer costs nearly as
// much as the sky itself). While the camera rests each pixel takes its own
// texel: the pixels and depths are those of drawing afresh, within one level
// of 255 while a shake's last tremor dies away. A shaking camera that shows
// only what the copy holds gets the copy resampled under its view, a little
// softer than drawing afresh; a view that shows more of the sky (a strong
// shake, a turned or resized view) draws it afresh, and a view that has
// rested for a frame is copied again.
#pragma once

#include <GL/gl.h>

class SkyCopy {
public:
    // A rectangle of the world at one depth.
    struct Layer {
        float left, right, top, bottom, depth;
    };

    GLuint texture;  // the window's pixels just after the stars; 0 until the first copy
    bool copied;     // the texture holds a copy taken with copiedView

    SkyCopy();
    SkyCopy(const SkyCopy&) = delete;
    SkyCopy& operator=(const SkyCopy&) = delete;

    // Draws the copy in place of the sky and the stars when it holds every
    // pixel of them the current view shows; the stars' layer spans the sky's
    // width up to its top. False, drawing nothing, otherwise.
    bool drawCopy(const Layer& sky, const Layer& stars);
    // Called after drawing the sky and the stars afresh: copies them when the
    // view is the same as at the previous call.
    void afterDrawingAfresh(const Layer& sky);
    void release();  // deletes the texture; needs the GL context

private:
    static const int VIEW_VALUES = 16 + 16 + 4;  // modelview, projection, viewport
    struct View {
        GLdouble values[VIEW_VALUES];
    };
    static View currentView();
    static bool sameScreen(const View& view, const View& other);  // the same projection and viewport
    // Whether the layer lands within a small fraction of a pixel of where it
    // lands in the other view (a camera shake's last, invisible tremor, say):
    // its bilinear samples then differ by less than one level of 255.
    static bool sameLanding(const View& view, const View& other, const Layer& layer);
    // Whether every part of the layer the view shows lay inside the window
    // when the copy was taken, on the same screen.
    bool holdsAllShown(const View& view, const Layer& layer) const;
    void useFilter(GLint filter);  // the copy's sampling: texel for pixel, or resampled
    static bool canCopy();          // window-sized textures need OpenGL 2.0

    View copiedView;
    View previousView;
    bool hasPreviousView;
    GLint filter;  // the copy texture's minification and magnification filter
};
