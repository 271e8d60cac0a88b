// AnimatedQuad: a flip-book sprite. Frames of texture, display time and
// displacement, advanced by elapsed time and drawn as a textured rectangle.
#pragma once

#include <GL/gl.h>

#include <vector>

#include "Vec3D.h"
#include "spriteBatch.h"

class AnimatedQuad {
public:
    float time;                    // seconds spent in the current frame
    int frame;                     // index of the current frame
    std::vector<GLuint> textures;  // texture of each frame
    std::vector<float> frameTimes; // seconds each frame shows; 0 shows it for exactly one update
    std::vector<Vec3Df> offsets;   // displacement of each frame, added to the drawn position
    bool loop;                     // start over after the last frame instead of ending
    bool random;                   // pick each next frame at random, never the same twice in a row
    bool skip;                     // the next update only clears this
    Vec3Df offset;                 // displacement of the current frame as of the last frame change
    bool animating;                // false once a non-looping animation has run past its end

    AnimatedQuad();  // no frames: a placeholder to be assigned over
    AnimatedQuad(bool _random, const std::vector<GLuint>& _textures, const std::vector<float>& _frameTimes);
    AnimatedQuad(const std::vector<GLuint>& _textures, const std::vector<float>& _frameTimes);
    AnimatedQuad(const std::vector<GLuint>& _textures, const std::vector<float>& _frameTimes, bool _loop);
    AnimatedQuad(const std::vector<GLuint>& _textures, const std::vector<float>& _frameTimes,
                 const std::vector<Vec3Df>& _offsets);
    AnimatedQuad(const std::vector<GLuint>& _textures, const std::vector<float>& _frameTimes,
                 const std::vector<Vec3Df>& _offsets, bool _loop);

    // Frame lists of different lengths are cut to the shortest, an animation
    // without frames draws nothing and never ends, and a random one with a
    // single frame plays in order; each is reported on standard output.
    void init(bool _random, const std::vector<GLuint>& _textures, const std::vector<float>& _frameTimes,
              const std::vector<Vec3Df>& _offsets, bool _loop);
    void start();
    float update(float dt);  // seconds left over when a non-looping animation ends, else 0
    bool showsFrame() const; // frame names one of the frames; draw shows nothing otherwise

    // position is the lower-left corner; sizes in world units.
    void draw(const Vec3Df& position, float xsize, float ysize) const;
    // The same frame added to a batch, placed by the turn.
    void draw(SpriteBatch& batch, const Vec3Df& position, float xsize, float ysize,
              const SpriteBatch::Turn& turn) const;
    // Faded and turned by rotation degrees about the sprite's own centre.
    void draw(const Vec3Df& position, float rotation, float alpha, float xsize, float ysize) const;

    // Built from the texture table; times in seconds.
    static AnimatedQuad createExplosion(const GLuint* _textures);
    static AnimatedQuad createFireParticle(const GLuint* _textures, float _length);
    static AnimatedQuad createGrassParticle(const GLuint* _textures, float _length);
    static AnimatedQuad createGroundParticle(const GLuint* _textures, float _length);
    static AnimatedQuad createPew(const GLuint* _textures, float _length);
    static AnimatedQuad createBullet(const GLuint* _textures);
    static AnimatedQuad createBunnyIdle(const GLuint* _textures);
    static AnimatedQuad createBunnyJump(const GLuint* _textures, float _heightMultiplier);

private:
    int frameCount() const;
    void nextFrame();
    void repair();
};
