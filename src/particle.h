// Particle: a short-lived sprite that flies, falls, spins and fades out, and
// dies when its animation has played to the end.
#pragma once

#include <array>

#include "Vec3D.h"
#include "animatedQuad.h"

class Particle {
public:
    bool dead;              // the animation has ended; the owner erases the particle
    float rotationSpeed;    // spin in degrees per second
    bool fadeOut;           // fade from opaque to transparent over totalTime
    float totalTime = 1.0f; // seconds the fade takes; set by the spawner that wants a fade
    Vec3Df direction;       // velocity in world units per second
    Vec3Df position;        // centre of the sprite, always at z -0.01
    AnimatedQuad anim;      // the particle's own animation
    float size;             // side of the square sprite
    float time;             // seconds since creation
    float dampen;           // per second, pull of the velocity toward the world's drift; 0 is off
    bool ignoreForces;      // the force given to update is not applied

    Particle(const Vec3Df& _direction, const Vec3Df& _position, float _size, const AnimatedQuad& _particleAnimation);
    Particle(const Vec3Df& _direction, const Vec3Df& _position, float _size, bool _ignoreForces,
             const AnimatedQuad& _particleAnimation);
    Particle(const Vec3Df& _direction, const Vec3Df& _position, float _size, float _dampen, bool _ignoreForces,
             const AnimatedQuad& _particleAnimation);
    Particle(const Vec3Df& _direction, const Vec3Df& _position, float _size, float _dampen,
             const AnimatedQuad& _particleAnimation);

    void init(const Vec3Df& _direction, const Vec3Df& _position, float _size, float _dampen, bool _ignoreForces,
              const AnimatedQuad& _particleAnimation);
    // wordSpeed: the world's horizontal speed on the screen; force: an acceleration.
    void update(float dt, float wordSpeed, const Vec3Df& force);
    void draw(float depth) const;  // depth is added to the particle's own z

    // What draw shows, for drawing many particles in one batch: the opacity,
    // and the sprite's corners counter-clockwise from its lower left, turned
    // about its centre. Only meaningful while the animation shows a frame.
    float alpha() const;
    std::array<Vec3Df, 4> corners(float depth) const;
};
