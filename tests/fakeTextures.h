// A texture table for tests: every slot holds its own made-up texture name,
// FIRST_NAME + slot, so a test can tell which slot a sprite shows.
#pragma once

#include <GL/gl.h>

#include "Enums.h"

struct FakeTextures {
    static const GLuint FIRST_NAME = 100;
    GLuint names[Enums::TEXTURE_COUNT];

    FakeTextures() {
        for (int slot = 0; slot < Enums::TEXTURE_COUNT; ++slot) names[slot] = FIRST_NAME + slot;
    }
    static GLuint of(int slot) { return FIRST_NAME + slot; }
};
