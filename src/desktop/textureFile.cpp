#include "textureFile.h"

#include <SOIL/SOIL.h>

// SOIL makes a new name for 0 (SOIL_CREATE_NEW_ID), and uses any other it is given.
GLuint TextureFile::load(const std::string& path, GLuint into) {
    return SOIL_load_OGL_texture(path.c_str(), SOIL_LOAD_AUTO, into, SOIL_FLAG_INVERT_Y);
}
