/*
 * Holds the car's state, changes it by player actions and time steps, and draws it from one sprite
 * sheet. Actions change the position, canon angle or jump at once, while update advances what runs
 * with time: wheels, jump, health, flash and cool-down. The jump is a single progress value from
 * which the height is computed on demand, so the bounds, the canon mount and the drawing agree.
 * Firing is split in two: the caller asks canFire, then calls fire to start the wait.
 */
#include "player.h"

#include <cmath>

#include <GL/gl.h>

#include "helper.h"
#include "pasen.h"

namespace {
const float SHEET_BODY_WIDTH_PX = 206.0f;  // the body's pixel size on the car sheet
const float SHEET_BODY_HEIGHT_PX = 184.0f;
// Has to be above 0, since a progress of exactly 0 means standing on the ground and updateJump
// would not advance it.
const float JUMP_START = 0.0001f;          // counts as jumping at once
const float JUMPS_PER_SECOND = 2.0f;       // a jump lasts half a second
const float REGENERATION_PER_SECOND = 1.5f;
const float DAMAGE_PER_HIT = 10.0f;
const float FLASH_SECONDS = 0.3f;
const float IDLE_JITTER = 0.02f;     // idle shake of the body, canon and wheels
const float DEATH_DROP = -0.1f;      // a dead car sags this far
const float DEPTH_STEP = 0.00001f;   // keeps the car's sprites apart in depth
const Vec3Df CAR_TINT(1.0f, 1.0f, 1.0f);
const Vec3Df HIT_TINT(1.0f, 0.25f, 0.25f);

// Texture rectangles on the 512 x 256 car sheet.
const float CANON_T_LEFT = 403 / 512.0f, CANON_T_RIGHT = 436 / 512.0f;
const float CANON_T_TOP = 192 / 256.0f, CANON_T_BOTTOM = 180 / 256.0f;
// The rectangles match the pixel sizes used in the constructor: the body spans 247 - 41 = 206
// pixels across and 211 - 27 = 184 up. Change both together or the parts stretch.
const float BODY_T_LEFT = 41 / 512.0f, BODY_T_RIGHT = 247 / 512.0f;
const float BODY_T_TOP = 211 / 256.0f, BODY_T_BOTTOM = 27 / 256.0f;
const float SMALL_WHEEL_T_LEFT = 310 / 512.0f, SMALL_WHEEL_T_RIGHT = 340 / 512.0f, SMALL_WHEEL_T_TOP = 57 / 256.0f;
const float LARGE_WHEEL_T_LEFT = 369 / 512.0f, LARGE_WHEEL_T_RIGHT = 473 / 512.0f, LARGE_WHEEL_T_TOP = 131 / 256.0f;
const float WHEEL_T_BOTTOM = 27 / 256.0f;
}  // namespace

Player::Player() {
    width = 2.25f;
    height = 2.0f;
    // World units per sheet pixel, 2.25 / 206 or about 0.0109, so the parts keep their proportions
    // to the body: the large wheel's 104 pixels become about 1.14 units.
    const float pixel = width / SHEET_BODY_WIDTH_PX;
    diameterWheel1 = 30 * pixel;
    diameterWheel2 = 104 * pixel;
    position_wheel1 = 19 * pixel;
    position_wheel2 = 70 * pixel;
    // The mount's height is a fraction of the body's height instead of a multiple of pixel: 153 /
    // 184 * 2 is about 1.66.
    position_turret = Vec3Df(195 * pixel, 153 / SHEET_BODY_HEIGHT_PX * height, 0.0f);
    width_turret = 33 * pixel;
    height_turret = 12 * pixel;
    playerLocMin = -1.0f;
    playerLocMax = 19.0f;
    playerSpeed = 0.5f;
    turretRotationStepsize = 45.0f;
    shotsPerSecond = 3;
    jumpHeightMax = 2.0f;
    healthMax = 100.0f;
    // Last, because reset fills health from healthMax.
    reset();
}

void Player::reset() {
    position = Vec3Df(0.0f, 0.0f, 0.0f);
    turretRotation = 0.0f;
    wheel1Rotation = 0.0f;
    wheel2Rotation = 0.0f;
    jumpProgress = 0.0f;
    flashTime = 0.0f;
    flashed = false;
    health = healthMax;
    coolDown = 0.0f;
}

void Player::update(float worldDisplacement, float dt) {
    flashTime -= dt;
    // Wheel angles follow the total distance rolled, so they never drift.
    const float distance = position[0] + worldDisplacement;
    // One turn per circumference: the small wheel, about 0.33 across, turns once in about 1.03
    // units. The minus sign makes it roll clockwise when the car goes right.
    const float circumference1 = static_cast<float>(diameterWheel1 * Helper::PI);
    const float circumference2 = static_cast<float>(diameterWheel2 * Helper::PI);
    wheel1Rotation = -360.0f * distance / circumference1;
    wheel2Rotation = -360.0f * distance / circumference2;
    updateJump(dt);
    if (health < healthMax) {
        health += REGENERATION_PER_SECOND * dt;
    }
    if (coolDown > 0) {
        coolDown -= dt;
    }
}

void Player::updateJump(float dt) {
    if (jumpProgress > 0) {
        jumpProgress += JUMPS_PER_SECOND * dt;
    }
    if (jumpProgress > 1) {
        // Back to exactly 0, which isNotJumping and the jump action compare against.
        jumpProgress = 0.0f;
    }
}

void Player::newPlayerAction(Enums::PlayerAction action) {
    switch (action) {
        case Enums::PLAYER_MOVE_LEFT:
            if (position[0] > playerLocMin) {
                position[0] -= playerSpeed;
                // A step can pass the bound, so it is cut back: from -0.8 a step of 0.5 gives
                // -1.3, which becomes -1.
                if (position[0] < playerLocMin) position[0] = playerLocMin;
            }
            break;
        case Enums::PLAYER_MOVE_RIGHT:
            if (position[0] < playerLocMax) {
                position[0] += playerSpeed;
                if (position[0] > playerLocMax) position[0] = playerLocMax;
            }
            break;
        case Enums::PLAYER_CANON_UP:
            // Tested before the step and not cut back afterwards. The limits hold because 45
            // degree steps from 0 land on them exactly: -45, 0, 45, 90. Another step size could
            // overshoot.
            if (turretRotation < 90) turretRotation += turretRotationStepsize;
            break;
        case Enums::PLAYER_CANON_DOWN:
            if (turretRotation > -45) turretRotation -= turretRotationStepsize;
            break;
        case Enums::PLAYER_JUMP:
            // A jump already under way is left alone, so pressing again neither restarts nor
            // extends it.
            if (jumpProgress == 0) jumpProgress = JUMP_START;
            break;
        default:
            break;  // shooting is the game core's business
    }
}

bool Player::isNotJumping() const { return jumpProgress == 0; }
float Player::getCurrentJumpHeight() const { return getCurrentJumpHeight(0.0f); }
float Player::getCurrentJumpHeight(float delay) const {
    // Half a sine wave over the progress: 0 at either end and jumpHeightMax at 0.5, a quarter
    // second in. The delay is in progress, not seconds: with a delay of 0.25, a progress of 0.75
    // gives the full 2 units, and anything up to 0.25 gives 0.
    return static_cast<float>(std::sin(Helper::PI * Helper::Max(0.0f, jumpProgress - delay))) * jumpHeightMax;
}

float Player::getLeft() const { return position[0]; }
float Player::getRight() const { return position[0] + width; }
float Player::getBottom() const { return getCurrentJumpHeight(); }
float Player::getTop() const { return getCurrentJumpHeight() + height; }

Vec3Df Player::getCenter() const {
    const float left = getLeft();
    const float bottom = getBottom();
    return Vec3Df((getRight() - left) / 2 + left, (getTop() - bottom) / 2 + bottom, position[2]);
}

// Measured from the body's left edge, without the car's position: about 0.16 + 0.21 = 0.37.
float Player::getCenterWheel1Y() const { return diameterWheel1 / 2 + position_wheel1; }
float Player::getCenterWheel2Y() const { return diameterWheel2 / 2 + position_wheel2; }

Vec3Df Player::getTurretPosition() const {
    // The lower left corner of the unturned canon; drawCanon turns it about a point half its
    // thickness higher.
    return position + position_turret + Vec3Df(0.0f, getCurrentJumpHeight(), 0.0f);
}

float Player::getTurretRotation() const { return turretRotation; }
// A fraction, not a percentage: 1 is full health, and it can leave 0 to 1 as health does.
float Player::getHealthPercentage() const { return health / healthMax; }
bool Player::canFire() const { return coolDown <= 0; }
// Starts the wait, a third of a second at 3 shots per second, without checking canFire itself.
void Player::fire() { coolDown = 1.0f / shotsPerSecond; }

void Player::onHit() {
    if (Pasen::spyEnabled) {
        return;
    }
    health -= DAMAGE_PER_HIT;
    flashTime = FLASH_SECONDS;
    // The next draw flips this to true, so the first frame after a hit is tinted.
    flashed = false;
}

// Each call during a flash flips the tint, so the blinking follows the drawn frames and the method
// should run once per frame.
void Player::draw(GLuint* textures, bool shouldNtShake) {
    float r1 = Helper::randFloat(IDLE_JITTER);
    float r2 = Helper::randFloat(IDLE_JITTER);
    float r3 = Helper::randFloat(IDLE_JITTER);
    if (!isNotJumping() || shouldNtShake) {
        r1 = r2 = r3 = 0.0f;
    }
    Vec3Df color = CAR_TINT;
    if (flashTime > 0) {
        flashed = !flashed;
        if (flashed) color = HIT_TINT;
    }
    const GLuint sheet = textures[Enums::T_PLAYER];
    // The jump height goes into the turn shared by the parts, which lifts them together.
    const SpriteBatch::Turn car =
        SpriteBatch::Turn().translated(position[0], position[1] + getCurrentJumpHeight(), position[2]);
    SpriteBatch parts;
    // Added from back to front, matching their depths: canon behind the body, wheels before it.
    // Canon and body share r1, so the canon stays on its mount as they shake.
    drawCanon(parts, car, sheet, r1, color);
    drawBody(parts, car, sheet, r1, 10 * r2, color);
    drawWheel(parts, car, sheet, diameterWheel1, position_wheel1, wheel1Rotation, r2, SMALL_WHEEL_T_LEFT,
              SMALL_WHEEL_T_RIGHT, SMALL_WHEEL_T_TOP, color);
    drawWheel(parts, car, sheet, diameterWheel2, position_wheel2, wheel2Rotation, r3, LARGE_WHEEL_T_LEFT,
              LARGE_WHEEL_T_RIGHT, LARGE_WHEEL_T_TOP, color);
    parts.flush();
}

// The canon turns about the middle of its left end.
void Player::drawCanon(SpriteBatch& parts, const SpriteBatch::Turn& car, GLuint sheet, float jitter,
                       const Vec3Df& color) {
    SpriteBatch::Turn turn = car.translated(position_turret[0], position_turret[1] + height_turret / 2 + jitter, 0.0f);
    if (health == 0) {
        turn = turn.translated(0.0f, DEATH_DROP, 0.0f);
    }
    // Moving down by half the thickness after the rotation puts the canon's left middle, not its
    // corner, on the pivot.
    turn = turn.rotated(turretRotation).translated(0.0f, -height_turret / 2, 0.0f);
    parts.add(sheet,
              {0.0f, width_turret, height_turret, 0.0f, position_turret[2] - DEPTH_STEP, CANON_T_LEFT, CANON_T_RIGHT,
               CANON_T_TOP, CANON_T_BOTTOM},
              color, 1.0f, turn);
}

void Player::drawBody(SpriteBatch& parts, const SpriteBatch::Turn& car, GLuint sheet, float jitter, float tilt,
                      const Vec3Df& color) {
    // The tilt turns the body about its bottom-left corner. The drop replaces the shake's vertical
    // offset once health is used up.
    const SpriteBatch::Turn turn = car.translated(0.0f, health > 0 ? jitter : DEATH_DROP, 0.0f).rotated(tilt);
    parts.add(sheet, {0.0f, width, height, 0.0f, position[2], BODY_T_LEFT, BODY_T_RIGHT, BODY_T_TOP, BODY_T_BOTTOM},
              color, 1.0f, turn);
}

// A wheel turns about its centre and rests on the car's bottom line.
void Player::drawWheel(SpriteBatch& parts, const SpriteBatch::Turn& car, GLuint sheet, float diameter,
                       float offsetX, float rotation, float jitter, float tLeft, float tRight, float tTop,
                       const Vec3Df& color) {
    // Steps to the centre, turns, then steps back to the corner. The jitter comes after the
    // rotation, so it acts along the wheel's own turned axis.
    const SpriteBatch::Turn turn = car.translated(offsetX + diameter / 2, diameter / 2, 0.0f)
                                       .rotated(rotation)
                                       .translated(-diameter / 2, jitter - diameter / 2, 0.0f);
    parts.add(sheet, {0.0f, diameter, diameter, 0.0f, position[2] + DEPTH_STEP, tLeft, tRight, tTop, WHEEL_T_BOTTOM},
              color, 1.0f, turn);
}
