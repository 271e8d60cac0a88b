// GroundEnemy: a rabbit carried toward the car by the scrolling ground, now
// and then hopping further left. One bullet or one touch of the car kills it.
#pragma once

#include <GL/gl.h>

#include "Vec3D.h"
#include "animatedQuad.h"

class GroundEnemy {
public:
    Vec3Df position;         // bottom-left corner of the sprite, before the animation's offset
    AnimatedQuad idle;       // sitting and twitching
    AnimatedQuad action;     // the hop, 0.7 to the left
    float xsize;             // sprite width, 1..2
    float ysize;             // sprite height, 0.9..1.1 times xsize
    float time;              // age in seconds
    int state;               // 0 sitting (idle), 1 hopping (action)
    bool dead;               // unused: a dead rabbit is erased from its list
    float collisionMarginX;  // the box is the middle half of the sprite
    float collisionMarginY;

    GroundEnemy(Vec3Df _position, const GLuint* _textures);

    void update(float dt, float displacement);  // displacement: the world's horizontal speed
    void draw(float depth) const;
    void draw(SpriteBatch& batch, float depth) const;  // added to the batch
    Vec3Df getRealPosition() const;  // where the sprite is drawn and hit: position plus the frame offset

private:
    const AnimatedQuad& current() const;
};
