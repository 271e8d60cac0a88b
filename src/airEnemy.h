// AirEnemy: a hot-air balloon with a rabbit in its basket. It bobs on a sine,
// patrols between two world sides and shows a cruder envelope after each hit.
#pragma once

#include <GL/gl.h>

#include <vector>

#include "Vec3D.h"
#include "animatedQuad.h"
#include "mesh.h"

class AirEnemy {
public:
    Vec3Df position;                 // centre of the envelope
    Vec3Df movementDirection;        // unused, zero
    const std::vector<Mesh>* meshes; // shared envelopes, finest first; one per hit the balloon can take
    const GLuint* textures;          // the texture table
    AnimatedQuad idleBunny;          // the rabbit in the basket
    float xsize;                     // 2 x scale
    float ysize;
    float time;                      // seconds since it was built
    float sinePhase;                 // bobbing phase, 0..pi
    float horizontalSpeed;           // current x velocity, units per second
    float desiredSpeed;              // cruising speed, 1..2
    float originalVerticalPosition;  // centre height of the bobbing
    float scale;                     // size of the whole balloon
    int health;                      // hits left
    int maxHealth;                   // number of envelopes
    float collisionMarginX;          // unused by the hit tests
    float collisionMarginY;
    float worldLeftSide;             // turns right below this x
    float worldRightSide;            // turns left above this x

    AirEnemy(Vec3Df position, const GLuint* textures, const std::vector<Mesh>* airEnemyMeshes, float scale,
             float worldLeftSide, float worldRightSide);
    virtual ~AirEnemy() = default;
    AirEnemy(const AirEnemy&) = default;
    AirEnemy& operator=(const AirEnemy&) = default;

    void update(float dt);
    void draw(Vec3Df camPos, float quadDepths) const;
    void onHit();
    bool isDead() const;

    // The hit box covers the basket, not the envelope.
    float getLeft() const;
    float getRight() const;
    float getTop() const;
    float getBottom() const;
    Vec3Df getRealPosition() const;
    Vec3Df getFirePosition() const;  // just below the box, so a fresh shot starts outside it
};
