// cameraShaker: keeps the strongest shake requested, lets it die away, and
// turns it into a smoothed random offset and tilt of the whole scene.
#pragma once

#include "Vec3D.h"

class cameraShaker {
public:
    Vec3Df currentShake;     // offset of the scene in world units; x also sets the tilt
    float strength = 0.0f;   // current amplitude in world units, never negative

    void shake(float strength);  // a weaker request never cuts a stronger shake short
    void update(float dt);
    void doShakeStart();         // saves the model-view matrix and applies the shake
    void doShakeCancel();        // restores it
};
