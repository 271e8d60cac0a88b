// Particles drawn in one batch through the atlas against each drawn on its
// own, in a real OpenGL context: the pixels read back must match.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "glContext.h"
#include "helper.h"
#include "particleAtlas.h"
#include "pasen.h"

namespace {
const float DEPTH_STEP = 0.00001f;  // the game's step between particles of the list
const int TOO_WIDE = 300;           // texels; more than the atlas holds in a row

// A sprite of random colours whose alpha runs from clear to opaque, with
// hard edges inside, loaded as the game loads its textures; stored grey
// when format is GL_LUMINANCE_ALPHA, as colourless pictures are.
GLuint makeSprite(int width, int height, unsigned seed, GLenum format = GL_RGBA) {
    std::mt19937 random(seed);
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* texel = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            for (int c = 0; c < 3; ++c) texel[c] = static_cast<uint8_t>(random() % 256);
            texel[3] = (x + y) % 5 == 0 ? 0 : static_cast<uint8_t>(255 * x / width);
        }
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    return name;
}

class ParticleAtlasDrawing : public ::testing::Test {
protected:
    std::vector<GLuint> sprites;  // 16, 32 and 64 texels square, one too wide, one grey
    ParticleAtlas atlas;

    void SetUp() override {
        glContext::ensure();
        glContext::useUnitOrtho();
        Pasen::pasenEnabled = false;
        sprites = {makeSprite(16, 16, 1), makeSprite(32, 32, 2), makeSprite(64, 64, 3),
                   makeSprite(TOO_WIDE, 8, 4), makeSprite(24, 24, 5, GL_LUMINANCE_ALPHA)};
        atlas.build({sprites[0], sprites[1], sprites[1], sprites[2], 0, sprites[3], sprites[4]});
        // The game's drawing state.
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    void TearDown() override {
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_DEPTH_TEST);
        atlas.release();
        glDeleteTextures(static_cast<GLsizei>(sprites.size()), sprites.data());
        Pasen::pasenEnabled = false;
    }

    // Overlapping, turning, fading particles over the whole window, showing
    // every sprite, a texture that did not load (0) and an empty animation.
    std::vector<Particle> someParticles() const {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        const std::vector<GLuint> shown = {sprites[0], sprites[1], sprites[2], sprites[3], sprites[4], 0};
        std::vector<Particle> particles;
        for (int i = 0; i < 120; ++i) {
            const Vec3Df position(unit(random) * glContext::WIDTH, unit(random) * glContext::HEIGHT, 0.0f);
            const AnimatedQuad sprite({shown[static_cast<size_t>(i) % shown.size()]}, {1.0f});
            particles.emplace_back(Vec3Df(), position, 6.0f + 40.0f * unit(random), sprite);
            Particle& particle = particles.back();
            particle.time = unit(random);
            particle.rotationSpeed = 720.0f * unit(random) - 360.0f;
            particle.fadeOut = i % 3 == 0;
            particle.totalTime = 1.5f;
        }
        particles[5].anim = AnimatedQuad();  // not animating: nothing drawn
        return particles;
    }

    template <typename Draw>
    std::vector<uint8_t> pixelsOf(Draw draw) const {
        glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw();
        std::vector<uint8_t> pixels(static_cast<size_t>(glContext::WIDTH) * glContext::HEIGHT * 4);
        glReadPixels(0, 0, glContext::WIDTH, glContext::HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
};

TEST_F(ParticleAtlasDrawing, HoldsEachSpriteOnceAndLeavesOutWhatDoesNotFit) {
    EXPECT_NE(atlas.texture, 0u);
    EXPECT_EQ(atlas.cells.size(), 5u);  // 16, 32, 64, grey and the white cell of texture 0
    for (const GLuint sprite : {sprites[0], sprites[1], sprites[2], sprites[4], 0u}) {
        ASSERT_NE(atlas.find(sprite), nullptr) << "sprite " << sprite;
    }
    EXPECT_EQ(atlas.find(sprites[3]), nullptr);
    const ParticleAtlas::Cell* cell = atlas.find(sprites[2]);
    EXPECT_LT(cell->left, cell->right);
    EXPECT_LT(cell->bottom, cell->top);
}

TEST_F(ParticleAtlasDrawing, BatchShowsWhatEachParticleDrawnAloneShows) {
    for (const bool bunnyMode : {false, true}) {
        Pasen::pasenEnabled = bunnyMode;
        const std::vector<Particle> particles = someParticles();
        const std::vector<uint8_t> alone = pixelsOf([&] {
            for (size_t i = 0; i < particles.size(); ++i) particles[i].draw(static_cast<float>(i) * DEPTH_STEP);
        });
        const std::vector<uint8_t> batched = pixelsOf([&] { atlas.draw(particles, DEPTH_STEP); });

        size_t covered = 0;
        size_t differing = 0;
        int largest = 0;
        const std::vector<uint8_t> background = pixelsOf([] {});
        for (size_t i = 0; i < alone.size(); i += 4) {
            int difference = 0;
            for (size_t c = 0; c < 3; ++c) difference = std::max(difference, std::abs(alone[i + c] - batched[i + c]));
            largest = std::max(largest, difference);
            differing += difference > 2 ? 1 : 0;
            covered += alone[i] != background[i] || alone[i + 1] != background[i + 1] ? 1 : 0;
        }
        const size_t pixelCount = alone.size() / 4;
        EXPECT_GT(covered, pixelCount / 2) << "bunny mode " << bunnyMode << ": the particles should cover the window";
        // Corners turned on the processor may round a hair differently from OpenGL's matrices.
        EXPECT_LE(differing, pixelCount / 2000) << "bunny mode " << bunnyMode << ", largest difference " << largest;
    }
}

}  // namespace
