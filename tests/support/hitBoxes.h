// Game pieces placed by their hit boxes, for tests that need a contact at a
// known place.
#pragma once

#include "groundEnemy.h"

// A rabbit whose hit box is exactly left..left+width by bottom..bottom+height.
inline GroundEnemy rabbitWithBox(const GLuint* textures, float left, float bottom, float width, float height) {
    GroundEnemy rabbit(Vec3Df(0, 0, 0.01f), textures);
    rabbit.collisionMarginX = 0.5f;
    rabbit.collisionMarginY = 0.5f;
    rabbit.xsize = width + 1.0f;
    rabbit.ysize = height + 1.0f;
    rabbit.position = Vec3Df(left - 0.5f, bottom - 0.5f, 0.01f);
    return rabbit;
}
