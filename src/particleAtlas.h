// ParticleAtlas: the particle sprites copied side by side into one texture,
// so all particles of a frame reach the driver as one batch instead of one
// draw call each, in the same order and with the same pixels.
#pragma once

#include <GL/gl.h>

#include <vector>

#include "particle.h"

class ParticleAtlas {
public:
    // Where one sprite lies in the atlas, in the atlas's texture coordinates.
    struct Cell {
        GLuint source;  // the sprite's own texture; 0 is one that did not load
        float left, right, bottom, top;
    };

    GLuint texture = 0;       // 0 until built
    std::vector<Cell> cells;  // one per distinct sprite

    // Reads the sprites back from OpenGL and packs them; needs a current context.
    // A sprite that did not load gets a white cell, as OpenGL shows it untextured.
    void build(const std::vector<GLuint>& sprites);
    void release();
    const Cell* find(GLuint source) const;

    // Draws the particles as each one's own draw would, particle i at depth
    // i * depthStep; one whose sprite is not in the atlas is drawn on its own.
    void draw(const std::vector<Particle>& particles, float depthStep) const;

private:
    void begin() const;
    bool add(const Particle& particle, float depth) const;  // false: sprite not in the atlas
    void end() const;
};
