// The browser build's picture loading: stb_image (Debian's libstb-dev)
// decodes, and the texture is made as SOIL makes it on the desktop: the
// file's channels, the bottom row first, linear filtering, clamped edges.
#include <GL/gl.h>

#include <vector>

#include "legacyGlWeb.h"
#include "textureFile.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO_WARNINGS
#include <stb_image.h>

namespace {
// WebGL cannot read grey textures back (the sprite atlas and covers do), and
// grey shows the same as RGB with all three alike: grey is uploaded as RGB,
// grey with alpha as RGBA.
std::vector<unsigned char> greyToColour(const unsigned char* grey, int width, int height, int channels) {
    const size_t texels = static_cast<size_t>(width) * static_cast<size_t>(height);
    const int colourChannels = channels + 2;
    std::vector<unsigned char> colour(texels * static_cast<size_t>(colourChannels));
    for (size_t i = 0; i < texels; ++i) {
        unsigned char* to = &colour[i * static_cast<size_t>(colourChannels)];
        const unsigned char* from = &grey[i * static_cast<size_t>(channels)];
        to[0] = to[1] = to[2] = from[0];
        if (channels == 2) to[3] = from[1];
    }
    return colour;
}
}  // namespace

GLuint TextureFile::load(const std::string& path, GLuint into) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_set_flip_vertically_on_load(1);  // the bottom row first, as SOIL_FLAG_INVERT_Y uploads it
    unsigned char* const pixels = stbi_load(path.c_str(), &width, &height, &channels, 0);
    if (pixels == nullptr) return 0;
    std::vector<unsigned char> colour;
    const unsigned char* upload = pixels;
    if (channels < 3) {
        colour = greyToColour(pixels, width, height, channels);
        upload = colour.data();
        channels += 2;
    }
    const GLenum format = channels == 4 ? GL_RGBA : GL_RGB;
    GLuint texture = into;
    if (texture == 0) glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE, upload);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    stbi_image_free(pixels);
    LegacyGlWeb::noteTexture(texture, width, height);
    return texture;
}
