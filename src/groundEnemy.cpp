#include "groundEnemy.h"

#include "helper.h"

namespace {
const float SINK_PER_WIDTH = 0.086f;  // lower edge this much of the width below the given point
const float HOP_ABOVE = 0.95f;        // a sitting rabbit hops on a draw above this: 5 % per update
const float HOP_STEP = 0.7f;          // the hop's last frame offset, taken over by position
}  // namespace

GroundEnemy::GroundEnemy(Vec3Df _position, const GLuint* _textures) {
    position = _position;
    state = 0;
    time = 0.0f;
    dead = false;
    xsize = Helper::randFloat() + 1.0f;
    ysize = (Helper::randFloat() * 0.2f + 0.9f) * xsize;
    position -= Vec3Df(0.0f, SINK_PER_WIDTH * xsize, 0.0f);
    collisionMarginX = xsize / 4;
    collisionMarginY = ysize / 4;
    idle = AnimatedQuad::createBunnyIdle(_textures);
    action = AnimatedQuad::createBunnyJump(_textures, xsize);
}

// A hop started here is first played in this same update. When it ends the
// rabbit takes over the hop's 0.7 to the left and sits again.
void GroundEnemy::update(float dt, float displacement) {
    time += dt;
    position += Vec3Df(displacement * dt, 0.0f, 0.0f);
    if (state == 0 && Helper::randFloat() > HOP_ABOVE) {
        state = 1;
        action.start();
    }
    if (state == 0) {
        idle.update(dt);
        return;
    }
    const float remainder = action.update(dt);
    if (!action.animating) {
        idle.start();
        idle.update(remainder);
        state = 0;
        position += Vec3Df(-HOP_STEP, 0.0f, 0.0f);
    }
}

void GroundEnemy::draw(float depth) const { current().draw(position + Vec3Df(0.0f, 0.0f, depth), xsize, ysize); }

void GroundEnemy::draw(SpriteBatch& batch, float depth) const {
    current().draw(batch, position + Vec3Df(0.0f, 0.0f, depth), xsize, ysize, SpriteBatch::Turn());
}

Vec3Df GroundEnemy::getRealPosition() const { return position + current().offset; }

const AnimatedQuad& GroundEnemy::current() const { return state == 0 ? idle : action; }
