#include "player.h"

#include <cmath>

#include "helper.h"
#include "pasen.h"

namespace {
const double PI = 3.141592653589793;
const float SHEET_BODY_WIDTH_PX = 206.0f;  // the body's pixel size on the car sheet
const float SHEET_BODY_HEIGHT_PX = 184.0f;
const float JUMP_START = 0.0001f;          // counts as jumping at once
const float JUMPS_PER_SECOND = 2.0f;       // a jump lasts half a second
const float REGENERATION_PER_SECOND = 1.5f;
const float DAMAGE_PER_HIT = 10.0f;
const float FLASH_SECONDS = 0.3f;
}  // namespace

Player::Player() {
    width = 2.25f;
    height = 2.0f;
    const float pixel = width / SHEET_BODY_WIDTH_PX;
    diameterWheel1 = 30 * pixel;
    diameterWheel2 = 104 * pixel;
    position_wheel1 = 19 * pixel;
    position_wheel2 = 70 * pixel;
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
    const float circumference1 = static_cast<float>(diameterWheel1 * PI);
    const float circumference2 = static_cast<float>(diameterWheel2 * PI);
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
        jumpProgress = 0.0f;
    }
}

void Player::newPlayerAction(Enums::PlayerAction action) {
    switch (action) {
        case Enums::PLAYER_MOVE_LEFT:
            if (position[0] > playerLocMin) {
                position[0] -= playerSpeed;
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
            if (turretRotation < 90) turretRotation += turretRotationStepsize;
            break;
        case Enums::PLAYER_CANON_DOWN:
            if (turretRotation > -45) turretRotation -= turretRotationStepsize;
            break;
        case Enums::PLAYER_JUMP:
            if (jumpProgress == 0) jumpProgress = JUMP_START;
            break;
        default:
            break;  // shooting is the game core's business
    }
}

bool Player::isNotJumping() const { return jumpProgress == 0; }
float Player::getCurrentJumpHeight() const { return getCurrentJumpHeight(0.0f); }
float Player::getCurrentJumpHeight(float delay) const {
    return static_cast<float>(std::sin(PI * Helper::Max(0.0f, jumpProgress - delay))) * jumpHeightMax;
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

float Player::getCenterWheel1Y() const { return diameterWheel1 / 2 + position_wheel1; }
float Player::getCenterWheel2Y() const { return diameterWheel2 / 2 + position_wheel2; }

Vec3Df Player::getTurretPosition() const {
    return position + position_turret + Vec3Df(0.0f, getCurrentJumpHeight(), 0.0f);
}

float Player::getTurretRotation() const { return turretRotation; }
float Player::getHealthPercentage() const { return health / healthMax; }
bool Player::canFire() const { return coolDown <= 0; }
void Player::fire() { coolDown = 1.0f / shotsPerSecond; }

void Player::onHit() {
    if (Pasen::spyEnabled) {
        return;
    }
    health -= DAMAGE_PER_HIT;
    flashTime = FLASH_SECONDS;
    flashed = false;
}
