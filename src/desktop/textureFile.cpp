#include "textureFile.h"

#include <SOIL/SOIL.h>

GLuint TextureFile::load(const std::string& path) {
    return SOIL_load_OGL_texture(path.c_str(), SOIL_LOAD_AUTO, SOIL_CREATE_NEW_ID, SOIL_FLAG_INVERT_Y);
}
