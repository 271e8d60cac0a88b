/*
 * Shakes the scene through the model-view matrix: shake raises the strength, update fades it and
 * picks the next offset, and doShakeStart and doShakeCancel go in pairs around the drawing, one
 * pushing the matrix and the other popping it.
 */
#include "cameraShaker.h"

#include <GL/gl.h>

#include "helper.h"

namespace {
const float DECAY_PER_SECOND = 8.0f;
const float KEPT_FRACTION = 0.2f;  // of the previous offset, for smoothing
const Vec3Df TILT_CENTRE(10.0f, 4.0f, 0.0f);
}  // namespace

void cameraShaker::shake(float requested) { strength = Helper::Max(requested, strength); }

void cameraShaker::update(float dt) {
    // Takes off a share of what is left, 20% at dt 0.025. A dt above 0.125 would overshoot below
    // zero, hence the clamp.
    strength -= DECAY_PER_SECOND * dt * strength;
    strength = Helper::Max(strength, 0.0f);
    Vec3Df jitter;
    jitter[2] = 2 * Helper::randFloat() - 1;
    jitter[1] = 2 * Helper::randFloat() - 1;
    jitter[0] = 2 * Helper::randFloat() - 1;
    currentShake = KEPT_FRACTION * currentShake + (1.0f - KEPT_FRACTION) * strength * jitter;
}

void cameraShaker::doShakeStart() {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(currentShake[0], currentShake[1], currentShake[2]);
    glTranslatef(TILT_CENTRE[0], TILT_CENTRE[1], TILT_CENTRE[2]);
    glRotatef(2 * currentShake[0], 0.0f, 0.0f, 1.0f);
    glTranslatef(-TILT_CENTRE[0], -TILT_CENTRE[1], -TILT_CENTRE[2]);
}

void cameraShaker::doShakeCancel() {
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}
