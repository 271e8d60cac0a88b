// OverlayTexture: a picture drawn over the frame in window pixels, cut up by a
// fixed layout (the score's glyphs, the PAUSED panel, the volume's mark), so
// it must have exactly the size its layout was made for.
#pragma once

#include <GL/gl.h>

#include <string>

class OverlayTexture {
public:
    // Loads path with linear filtering and clamped edges; 0, after one line
    // on standard output naming the file ("owner: path ...; without"), when it
    // cannot be loaded or is not width x height texels.
    static GLuint load(const std::string& path, int width, int height, const char* owner, const char* without);
};
