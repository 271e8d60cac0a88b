#include "particle.h"

#include <cmath>

#include "helper.h"

namespace {
const float PARTICLE_DEPTH = -0.01f;  // every particle flies in this plane
const float DAMPEN_OFF = 0.00001f;    // dampen at or below this switches damping off
}  // namespace

Particle::Particle(const Vec3Df& _direction, const Vec3Df& _position, float _size,
                   const AnimatedQuad& _particleAnimation) {
    init(_direction, _position, _size, 0.0f, false, _particleAnimation);
}

Particle::Particle(const Vec3Df& _direction, const Vec3Df& _position, float _size, bool _ignoreForces,
                   const AnimatedQuad& _particleAnimation) {
    init(_direction, _position, _size, 0.0f, _ignoreForces, _particleAnimation);
}

Particle::Particle(const Vec3Df& _direction, const Vec3Df& _position, float _size, float _dampen,
                   bool _ignoreForces, const AnimatedQuad& _particleAnimation) {
    init(_direction, _position, _size, _dampen, _ignoreForces, _particleAnimation);
}

Particle::Particle(const Vec3Df& _direction, const Vec3Df& _position, float _size, float _dampen,
                   const AnimatedQuad& _particleAnimation) {
    init(_direction, _position, _size, _dampen, false, _particleAnimation);
}

// Takes the animation as it comes: the presets arrive already started.
// Spin and fade are off; a spawner that wants them sets them afterwards.
void Particle::init(const Vec3Df& _direction, const Vec3Df& _position, float _size, float _dampen,
                    bool _ignoreForces, const AnimatedQuad& _particleAnimation) {
    position = _position;
    position[2] = PARTICLE_DEPTH;
    direction = _direction;
    size = _size;
    dampen = _dampen;
    ignoreForces = _ignoreForces;
    dead = false;
    anim = _particleAnimation;
    time = 0.0f;
    rotationSpeed = 0.0f;
    fadeOut = false;
}

// Damping pulls the velocity toward the world's drift over this one step,
// (wordSpeed * dt, 0, 0), so a damped particle comes almost to rest on screen.
void Particle::update(float dt, float wordSpeed, const Vec3Df& force) {
    time += dt;
    anim.update(dt);
    position += dt * direction;
    if (!ignoreForces) {
        direction += dt * force;
    }
    if (dampen > DAMPEN_OFF) {
        const float damp = Helper::Min(dampen * dt, 1.0f);
        direction = (1.0f - damp) * direction + damp * Vec3Df(wordSpeed * dt, 0.0f, 0.0f);
    }
    if (!anim.animating) {
        dead = true;
    }
}

// A square centred on the particle, turned about its centre. The fade is
// not clamped: past totalTime the sprite stays fully transparent.
void Particle::draw(float depth) const {
    if (!anim.animating) {
        return;
    }
    const float rotation = time * rotationSpeed;
    const float half = 0.5f * size;
    anim.draw(position + Vec3Df(-half, -half, depth), rotation, alpha(), size, size);
}

float Particle::alpha() const { return fadeOut ? 1.0f - time / totalTime : 1.0f; }

std::array<Vec3Df, 4> Particle::corners(float depth) const {
    const Vec3Df centre = position + anim.offsets[static_cast<size_t>(anim.frame)] + Vec3Df(0.0f, 0.0f, depth);
    const double radians = static_cast<double>(time * rotationSpeed) * Helper::PI / 180.0;
    const float c = static_cast<float>(std::cos(radians));
    const float s = static_cast<float>(std::sin(radians));
    const float half = 0.5f * size;
    const float along[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    std::array<Vec3Df, 4> corners;
    for (size_t k = 0; k < corners.size(); ++k) {
        const float x = along[k][0];
        const float y = along[k][1];
        corners[k] = centre + Vec3Df(c * x - s * y, s * x + c * y, 0.0f);
    }
    return corners;
}
