// Bullet: one shot of the car's canon or of a balloon, flying straight at
// constant speed along the angle it was fired at.
#pragma once

#include <GL/gl.h>

#include "Vec3D.h"
#include "animatedQuad.h"

class Player;

class Bullet {
public:
    Vec3Df position;     // bottom-left corner of the sprite: the point it turns about and the box origin
    Vec3Df direction;    // unit flight direction
    AnimatedQuad model;  // the flickering bullet sprite
    float xsize;         // sprite and box size in world units
    float ysize;
    float rotation;      // flight angle in degrees, counter-clockwise from +x
    float speed;         // world units per second

    Bullet(const Player* _player, const GLuint* _textures);  // from the car's canon, at z 0.05
    Bullet(Vec3Df position, float rotation, const GLuint* _textures);

    void init(Vec3Df _position, float _rotation, const GLuint* _textures);
    void update(float dt, float displacement);  // bullets do not scroll with the world
    void draw(float depth) const;
    void draw(SpriteBatch& batch, float depth) const;  // added to the batch
};
