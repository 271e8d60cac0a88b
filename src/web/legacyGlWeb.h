// LegacyGlWeb: the OpenGL 1.x calls the game makes that Emscripten's legacy
// GL emulation lacks, made in legacyGlWeb.cpp from what it has (WebGL 2
// underneath): glGetDoublev, glPushAttrib / glPopAttrib, glGetTexImage,
// glGetTexLevelParameteriv, glInterleavedArrays and glTexCoord2d. WebGL
// cannot say how large a texture is, so the browser's picture loader notes
// each picture's size here.
#pragma once

#include <GL/gl.h>

namespace LegacyGlWeb {
// The size of texture level 0 of the texture name, as uploaded.
void noteTexture(GLuint texture, int width, int height);
}  // namespace LegacyGlWeb
