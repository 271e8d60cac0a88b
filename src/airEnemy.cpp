#include "airEnemy.h"

#include <cmath>

#include "Enums.h"
#include "helper.h"
#include "pasen.h"

namespace {
const float TURN_PER_UPDATE = 0.02f;  // a rate per update call, not per second
const float BASKET_DROP = 1.5f;       // basket below the envelope's centre, times scale
const float RABBIT_DROP = 2.2f;
const float FIRE_CLEARANCE = 0.4f;    // below the box, so a shot does not start inside it
const float SHOT_DEPTH = 0.05f;
const float RABBIT_BEHIND_BASKET = 0.0005f;
}  // namespace

AirEnemy::AirEnemy(Vec3Df _position, const GLuint* _textures, const std::vector<Mesh>* airEnemyMeshes,
                   float _scale, float _worldLeftSide, float _worldRightSide)
    : movementDirection(0.0f, 0.0f, 0.0f) {
    position = _position;
    meshes = airEnemyMeshes;
    time = 0.0f;
    textures = _textures;
    maxHealth = static_cast<int>(meshes->size());
    idleBunny = AnimatedQuad::createBunnyIdle(textures);
    health = maxHealth;
    sinePhase = static_cast<float>(Helper::randFloat() * Helper::PI_EIGHT_DECIMALS);
    desiredSpeed = Helper::randFloat() + 1.0f;
    horizontalSpeed = -desiredSpeed;
    originalVerticalPosition = position[1];
    scale = _scale;
    worldLeftSide = _worldLeftSide;
    worldRightSide = _worldRightSide;
    xsize = 2 * scale;
    ysize = 2 * scale;
    collisionMarginX = 0.0f;
    collisionMarginY = 1.3f * ysize;
}

// Beyond a side the balloon turns gradually until it cruises back.
void AirEnemy::update(float dt) {
    time += dt;
    if (position[0] < worldLeftSide && horizontalSpeed < desiredSpeed) {
        horizontalSpeed += TURN_PER_UPDATE;
    }
    if (position[0] > worldRightSide && horizontalSpeed > -desiredSpeed) {
        horizontalSpeed -= TURN_PER_UPDATE;
    }
    position[0] += horizontalSpeed * dt;
    // The bob in double precision; std::sin of a float would pick the float sine.
    const double phase = time + sinePhase;
    position[1] = static_cast<float>(originalVerticalPosition + std::sin(phase));
    idleBunny.update(dt);
}

// Each hit shows the next, cruder envelope. The shared meshes are drawn as
// they are, only coloured per triangle in bunny mode.
void AirEnemy::draw(Vec3Df camPos, float quadDepths) const {
    const int k = maxHealth - health;
    if (k < 0 || k > maxHealth - 1) {
        return;
    }
    const float s = scale;
    const float x = position[0];
    const float y = position[1];
    const float z = position[2];
    glPushMatrix();
    glScalef(s, s, s);
    (*meshes)[k].draw(x / s, y / s, z / s, camPos * (1 / s), Pasen::pasenEnabled ? TRIANGLE : MESH);
    glPopMatrix();
    idleBunny.draw(position + Vec3Df(-xsize / 2 - 0.1f * s, -RABBIT_DROP * s, quadDepths - RABBIT_BEHIND_BASKET),
                   2 * s, 2 * s);
    Helper::drawQuad(textures[Enums::T_ENEMY_AIR], x - xsize / 2, x + xsize / 2, y, y - ysize / 2 - BASKET_DROP * s,
                     z + quadDepths);
}

void AirEnemy::onHit() { health -= 1; }
bool AirEnemy::isDead() const { return health <= 0; }

float AirEnemy::getLeft() const { return position[0] - xsize / 2; }
float AirEnemy::getRight() const { return position[0] + xsize / 2; }
float AirEnemy::getTop() const { return position[1] + ysize / 2 - BASKET_DROP * scale; }
float AirEnemy::getBottom() const { return position[1] - ysize / 2 - BASKET_DROP * scale; }

Vec3Df AirEnemy::getRealPosition() const {
    return Vec3Df(position[0] - 0.5f * xsize * scale, position[1] - 0.5f * ysize * scale - RABBIT_DROP * scale,
                  position[2]);
}

Vec3Df AirEnemy::getFirePosition() const {
    return Vec3Df(position[0] - xsize / 2 - BASKET_DROP * scale,
                  position[1] - ysize / 2 - BASKET_DROP * scale - FIRE_CLEARANCE, SHOT_DEPTH);
}
