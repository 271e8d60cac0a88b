/*
 * Flies a shot in a straight line. Both constructors end in init, which shifts the start point,
 * works out the heading once and builds the sprite; update then moves position along that heading,
 * and draw turns the sprite to match. Changing rotation later would turn the picture but not the
 * flight.
 */
#include "bullet.h"

#include <cmath>

#include "helper.h"
#include "player.h"

namespace {
const float PLAYER_SHOT_DEPTH = 0.05f;
const float SPEED = 6.0f;
const float WIDTH = 1.0f;
const float HEIGHT = 0.5f;
const float BACKWARD_ANGLE = 90.0f;  // from here on a shot starts a quarter width further right
}  // namespace

Bullet::Bullet(const Player* _player, const GLuint* _textures) {
    Vec3Df start = _player->getTurretPosition();
    start[2] = PLAYER_SHOT_DEPTH;
    init(start, _player->getTurretRotation(), _textures);
}

Bullet::Bullet(Vec3Df position, float rotation, const GLuint* _textures) { init(position, rotation, _textures); }

void Bullet::init(Vec3Df _position, float _rotation, const GLuint* _textures) {
    position = _position;
    rotation = _rotation;
    speed = SPEED;
    xsize = WIDTH;
    ysize = HEIGHT;

    // Start a little below the given point; steep and backward shots also a quarter width to its right.
    const float shiftX = rotation >= BACKWARD_ANGLE ? -0.25f * xsize : 0.0f;
    // For the 1 by 0.5 shot this lowers the start by 0.17; from 90 degrees on, subtracting the
    // negative shiftX moves it 0.25 to the right.
    position -= Vec3Df(shiftX, 0.34f * ysize, 0.0f);

    model = AnimatedQuad::createBullet(_textures);

    const double angle = static_cast<double>(rotation) * Helper::PI_EIGHT_DECIMALS / 180.0;
    direction = Vec3Df(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)), 0.0f);
}

void Bullet::update(float dt, float /*displacement*/) {
    position += dt * (speed * direction);
    model.update(dt);
}

// Turned about the bottom-left corner.
void Bullet::draw(float depth) const {
    SpriteBatch single;
    draw(single, depth);
    single.flush();
}

void Bullet::draw(SpriteBatch& batch, float depth) const {
    const float d = position[2] + depth;
    // The last step acts on the sprite first: corner to the origin, turn, then back to its place.
    const SpriteBatch::Turn turn = SpriteBatch::Turn()
                                       .translated(position[0], position[1], d)
                                       .rotated(rotation)
                                       .translated(-position[0], -position[1], -d);
    model.draw(batch, Vec3Df(position[0], position[1], d), xsize, ysize, turn);
}
