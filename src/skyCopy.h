// SkyCopy: the sky and its stars as last drawn, copied from the window, so
// that while the camera rests they are drawn back as one opaque layer instead
// of two (the stars blend over half the window, which on a software
// rasterizer costs nearly as much as the sky itself). Any other view, a
// shaking or turned camera, draws them afresh; a view that has rested for a
// frame is copied again. The pixels and depths are those of drawing afresh,
// within one level of 255 while a shake's tremor dies away.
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

    // Draws the copy in place of the sky and the stars when it was taken with
    // the current view; the stars' layer spans the sky's width up to its top.
    // False, drawing nothing, otherwise.
    bool drawCopy(const Layer& sky, const Layer& stars) const;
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
    // Whether the layer lands within a small fraction of a pixel of where it
    // lands in the other view (a camera shake's last, invisible tremor, say):
    // its bilinear samples then differ by less than one level of 255.
    static bool sameLanding(const View& view, const View& other, const Layer& layer);
    static bool canCopy();  // window-sized textures need OpenGL 2.0

    View copiedView;
    View previousView;
    bool hasPreviousView;
};
