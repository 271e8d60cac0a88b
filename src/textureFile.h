// TextureFile: a picture file made into a texture. The game's one way of
// loading pictures, so the desktop and the browser build each decode them
// with their own library (SOIL on the desktop, stb_image in the browser) and
// upload them alike: the file's own channels, its bottom row first (so t = 0
// is the picture's bottom edge).
#pragma once

#include <GL/gl.h>

#include <string>

class TextureFile {
public:
    // A new texture name holding the picture; 0 when the file is missing or
    // cannot be decoded. The binding of GL_TEXTURE_2D is not kept. Given a
    // name (into), the picture goes into the texture of that name instead,
    // whatever it held: textures made again keep the names the world holds.
    static GLuint load(const std::string& path, GLuint into = 0);
};
