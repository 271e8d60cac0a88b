/*
 * Loads a picture through TextureFile and hands its texture to the caller, who then owns it, only
 * if its size fits the layout exactly. Both failures print a line and return 0.
 */
#include "overlayTexture.h"

#include <cstdio>

#include "textureFile.h"
#include "textureSize.h"

GLuint OverlayTexture::load(const std::string& path, int width, int height, const char* owner, const char* without) {
    GLuint texture = TextureFile::load(path);
    if (texture == 0) {
        printf("%s: %s cannot be loaded; %s\n", owner, path.c_str(), without);
        return 0;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    // Reads the size of whatever is bound, so it must stay between the bind and the unbind.
    const TextureSize loaded = boundTextureSize();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Under OpenGL's default repeat, linear filtering would blend the opposite edge into the
    // border.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (loaded.width != width || loaded.height != height) {
        // The layout's pieces would be cut from the wrong places.
        printf("%s: %s is %d x %d, not %d x %d; %s\n", owner, path.c_str(), loaded.width, loaded.height, width, height,
               without);
        // The caller gets only 0, so the refused texture must be freed here.
        glDeleteTextures(1, &texture);
        return 0;
    }
    return texture;
}
