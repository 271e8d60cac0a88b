// Explosion: a blast sprite that plays once and drifts with the world. Its
// burning debris and its camera shake are thrown out when it is built.
#pragma once

#include <GL/gl.h>

#include <vector>

#include "Vec3D.h"
#include "animatedQuad.h"
#include "cameraShaker.h"
#include "particle.h"

class Explosion {
public:
    Vec3Df position;      // lower-left corner of the sprite, at z 5
    AnimatedQuad sprite;  // the blast, played once
    float size;           // side of the square sprite
    bool done;            // the sprite has played to the end; the owner erases the explosion

    // _position is the centre of the blast; its z is not used. The debris
    // goes to the end of _particles.
    Explosion(Vec3Df _position, float _size, std::vector<Particle>* _particles, const GLuint* _textures,
              cameraShaker* shaker);

    void update(float dt, float displacement);  // displacement: the world's horizontal speed on the screen
    void draw(float depth) const;
    void draw(SpriteBatch& batch, float depth) const;  // added to the batch
};
