#include "explosion.h"

#include "helper.h"

namespace {
const float SPRITE_DEPTH = 5.0f;    // in front of everything else
const float SHAKE_PER_SIZE = 0.2f;
const int MIN_DEBRIS = 20;          // 20 to 59 pieces
const int MAX_DEBRIS = 60;

// One burning piece of debris thrown from centre: up or level, to either side.
// The random numbers are drawn in this order so a seeded run repeats itself.
Particle makeDebris(const Vec3Df& centre, const GLuint* textures) {
    const float lifetime = Helper::randFloat(0.2f, 1.0f);
    const AnimatedQuad fire = AnimatedQuad::createFireParticle(textures, lifetime);
    const float size = Helper::randFloat(0.01f, 0.08f);
    const float dy = Helper::randFloat(0.1f);
    const float dx = Helper::randFloat(0.1f);
    const float vy = Helper::randFloat(0.0f, 5.0f);
    const float vx = Helper::randFloat(2.5f);
    return Particle(Vec3Df(vx, vy, 0.0f), centre + Vec3Df(dx, dy, 0.0f), size, 0.0f, fire);
}
}  // namespace

Explosion::Explosion(Vec3Df _position, float _size, std::vector<Particle>* _particles, const GLuint* _textures,
                     cameraShaker* shaker) {
    _position[2] = SPRITE_DEPTH;
    shaker->shake(SHAKE_PER_SIZE * _size);

    const float half = 0.5f * _size;
    position = _position - Vec3Df(half, half, 0.0f);
    done = false;
    size = _size;
    sprite = AnimatedQuad::createExplosion(_textures);

    const int count = Helper::randInt(MIN_DEBRIS, MAX_DEBRIS);
    for (int i = 0; i < count; ++i) {
        _particles->push_back(makeDebris(_position, _textures));
    }
}

void Explosion::update(float dt, float displacement) {
    position += Vec3Df(displacement * dt, 0.0f, 0.0f);
    sprite.update(dt);
    done = !sprite.animating;
}

void Explosion::draw(float depth) const { sprite.draw(position + Vec3Df(0.0f, 0.0f, depth), size, size); }

void Explosion::draw(SpriteBatch& batch, float depth) const {
    sprite.draw(batch, position + Vec3Df(0.0f, 0.0f, depth), size, size, SpriteBatch::Turn());
}
