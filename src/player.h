// Player: the car. Drives a little left and right on the ground line, jumps,
// turns its canon in steps, fires with a cool-down, regenerates health and
// flashes when hit.
#pragma once

#include <GL/gl.h>

#include "Enums.h"
#include "spriteBatch.h"
#include "Vec3D.h"

class Player {
public:
    Vec3Df position;        // bottom-left corner of the body; only x changes
    float flashTime;        // seconds of hit flash left; may go negative
    bool flashed;           // whether the last drawn frame was tinted
    float width;            // body size in world units
    float height;
    float diameterWheel1;   // small wheel
    float diameterWheel2;   // large wheel
    float position_wheel1;  // body's left edge to the wheel's left edge
    float position_wheel2;
    float wheel1Rotation;   // degrees
    float wheel2Rotation;
    Vec3Df position_turret;  // canon mount, from the body's bottom-left corner
    float width_turret;      // canon length
    float height_turret;     // canon thickness
    float playerLocMin;      // drive bounds in x
    float playerLocMax;
    float playerSpeed;       // x distance of one drive step
    float turretRotationStepsize;  // degrees per canon step
    int shotsPerSecond;
    float coolDown;          // seconds until the next shot is allowed
    float jumpHeightMax;
    float healthMax;
    float health;            // may go below 0 and slightly above healthMax
    float jumpProgress;      // 0 on the ground, (0, 1] in a jump
    float turretRotation;    // degrees counter-clockwise from +x

    Player();
    virtual ~Player() = default;

    void reset();
    void update(float worldDisplacement, float dt);
    void updateJump(float dt);
    void newPlayerAction(Enums::PlayerAction action);

    bool isNotJumping() const;
    float getCurrentJumpHeight() const;
    float getCurrentJumpHeight(float delay) const;
    float getLeft() const;
    float getRight() const;
    float getTop() const;
    float getBottom() const;
    Vec3Df getCenter() const;
    float getCenterWheel1Y() const;  // horizontal offsets of the wheel centres, despite the names
    float getCenterWheel2Y() const;
    Vec3Df getTurretPosition() const;
    float getTurretRotation() const;
    float getHealthPercentage() const;
    bool canFire() const;
    void fire();
    void onHit();
    // Body, canon and wheels cut from the car sheet; shouldNtShake turns off
    // the idle jitter (used while the car rolls out of the game).
    void draw(GLuint* textures, bool shouldNtShake);

private:
    // The parts, all on one sheet, go into one batch, each placed by its own turn.
    void drawCanon(SpriteBatch& parts, const SpriteBatch::Turn& car, GLuint sheet, float jitter, const Vec3Df& color);
    void drawBody(SpriteBatch& parts, const SpriteBatch::Turn& car, GLuint sheet, float jitter, float tilt,
                  const Vec3Df& color);
    void drawWheel(SpriteBatch& parts, const SpriteBatch::Turn& car, GLuint sheet, float diameter, float offsetX,
                   float rotation, float jitter, float tLeft, float tRight, float tTop, const Vec3Df& color);
};
