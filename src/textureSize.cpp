/*
 * Reads level 0 of the bound texture back from OpenGL, starting from zeros.
 */
#include "textureSize.h"

TextureSize boundTextureSize() {
    TextureSize size = {0, 0};
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &size.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &size.height);
    return size;
}
