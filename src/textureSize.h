// textureSize: the width and height of a loaded texture's full-size level.
#pragma once

#include <GL/gl.h>

struct TextureSize {
    GLint width, height;  // texels; 0 when nothing is bound or loaded
};

// The texture bound to GL_TEXTURE_2D; the binding is left as it is.
TextureSize boundTextureSize();
