#include "particleAtlas.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "helper.h"
#include "textureSize.h"

namespace {
const int ATLAS_WIDTH = 256;  // texels; a sprite wider than this stays on its own texture
const int BORDER = 1;         // texels around each cell, copied from the opposite edge

const Vec3Df SPRITE_TINT(1.0f, 1.0f, 1.0f);

struct Sprite {
    GLuint source;
    int width, height;
    std::vector<uint8_t> rgba;
    int x, y;  // the cell's lower-left texel, border included
};

// A grey texture reads back as red only (green and blue 0); it shows as grey.
void greyToRgba(std::vector<uint8_t>& rgba) {
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i + 1] = rgba[i];
        rgba[i + 2] = rgba[i];
    }
}

// The texels of a loaded texture; one white texel for a name without an image.
Sprite readSprite(GLuint source) {
    Sprite sprite{source, 1, 1, {255, 255, 255, 255}, 0, 0};
    if (source == 0 || glIsTexture(source) == GL_FALSE) {
        return sprite;
    }
    glBindTexture(GL_TEXTURE_2D, source);
    const auto [width, height] = boundTextureSize();
    if (width > 0 && height > 0) {
        sprite.width = width;
        sprite.height = height;
        sprite.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, sprite.rgba.data());
        GLint luminanceBits = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_LUMINANCE_SIZE, &luminanceBits);
        if (luminanceBits > 0) {
            greyToRgba(sprite.rgba);
        }
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return sprite;
}

// Shelf packing, left to right, bottom to top; returns the height used.
int placeSprites(std::vector<Sprite>& sprites) {
    int x = 0;
    int y = 0;
    int shelfHeight = 0;
    for (Sprite& sprite : sprites) {
        const int cellWidth = sprite.width + 2 * BORDER;
        if (x + cellWidth > ATLAS_WIDTH) {
            x = 0;
            y += shelfHeight;
            shelfHeight = 0;
        }
        sprite.x = x;
        sprite.y = y;
        x += cellWidth;
        shelfHeight = std::max(shelfHeight, sprite.height + 2 * BORDER);
    }
    return y + shelfHeight;
}

int powerOfTwoAtLeast(int value) {
    int power = 1;
    while (power < value) {
        power *= 2;
    }
    return power;
}

// The border repeats the opposite edge, so linear filtering at a cell's edge
// mixes the same texels as it does on the sprite's own repeating texture.
void copyWithBorder(const Sprite& sprite, std::vector<uint8_t>& atlas) {
    for (int row = -BORDER; row < sprite.height + BORDER; ++row) {
        const int sourceRow = (row + sprite.height) % sprite.height;
        for (int column = -BORDER; column < sprite.width + BORDER; ++column) {
            const int sourceColumn = (column + sprite.width) % sprite.width;
            const size_t from = (static_cast<size_t>(sourceRow) * sprite.width + sourceColumn) * 4;
            const size_t to =
                (static_cast<size_t>(sprite.y + BORDER + row) * ATLAS_WIDTH + sprite.x + BORDER + column) * 4;
            std::copy_n(sprite.rgba.begin() + static_cast<long>(from), 4, atlas.begin() + static_cast<long>(to));
        }
    }
}
}  // namespace

void ParticleAtlas::build(const std::vector<GLuint>& sprites) {
    release();
    std::vector<Sprite> packed;
    for (const GLuint source : sprites) {
        const bool seen = std::any_of(packed.begin(), packed.end(), [&](const Sprite& s) { return s.source == source; });
        if (!seen) {
            packed.push_back(readSprite(source));
        }
    }
    packed.erase(std::remove_if(packed.begin(), packed.end(),
                                [](const Sprite& s) { return s.width + 2 * BORDER > ATLAS_WIDTH; }),
                 packed.end());
    if (packed.empty()) {
        return;
    }
    const int height = powerOfTwoAtLeast(placeSprites(packed));
    std::vector<uint8_t> atlas(static_cast<size_t>(ATLAS_WIDTH) * height * 4, 0);
    for (const Sprite& sprite : packed) {
        copyWithBorder(sprite, atlas);
        const float left = static_cast<float>(sprite.x + BORDER) / ATLAS_WIDTH;
        const float bottom = static_cast<float>(sprite.y + BORDER) / static_cast<float>(height);
        cells.push_back({sprite.source, left, left + static_cast<float>(sprite.width) / ATLAS_WIDTH, bottom,
                         bottom + static_cast<float>(sprite.height) / static_cast<float>(height)});
    }
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, ATLAS_WIDTH, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, atlas.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void ParticleAtlas::release() {
    if (texture != 0) {
        glDeleteTextures(1, &texture);
    }
    texture = 0;
    cells.clear();
}

const ParticleAtlas::Cell* ParticleAtlas::find(GLuint source) const {
    for (const Cell& cell : cells) {
        if (cell.source == source) {
            return &cell;
        }
    }
    return nullptr;
}

void ParticleAtlas::draw(const std::vector<Particle>& particles, float depthStep) const {
    begin();
    for (size_t i = 0; i < particles.size(); ++i) {
        const float depth = static_cast<float>(i) * depthStep;
        if (!add(particles[i], depth)) {
            end();
            particles[i].draw(depth);
            begin();
        }
    }
    end();
}

void ParticleAtlas::begin() const {
    glNormal3f(0.0f, 0.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
}

// The same quad Particle::draw gives: corners, texture corners and colour.
bool ParticleAtlas::add(const Particle& particle, float depth) const {
    const AnimatedQuad& anim = particle.anim;
    if (!anim.animating || !anim.showsFrame()) {
        return true;  // its own draw shows nothing either
    }
    const Cell* cell = find(anim.textures[static_cast<size_t>(anim.frame)]);
    if (cell == nullptr) {
        return false;
    }
    const Vec3Df color = Helper::shownColor(SPRITE_TINT, 0.0f);  // the sprite is drawn at depth 0 of its own frame
    const float alpha = particle.alpha();
    const std::array<Vec3Df, 4> corners = particle.corners(depth);
    const std::array<float, 4> s = {cell->left, cell->right, cell->right, cell->left};
    const std::array<float, 4> t = {cell->bottom, cell->bottom, cell->top, cell->top};
    for (size_t k = 0; k < corners.size(); ++k) {
        // Every corner gives its colour: the browser's OpenGL emulation keeps
        // each corner's attributes in the layout of the first one.
        glColor4f(color[0], color[1], color[2], alpha);
        glTexCoord2f(s[k], t[k]);
        glVertex3f(corners[k][0], corners[k][1], corners[k][2]);
    }
    return true;
}

void ParticleAtlas::end() const {
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
}
