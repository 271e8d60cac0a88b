/*
 * Computes the light on a vertex from a list of directional lights and shades a colour with it.
 * Lights are added first; the diffuse and specular sums run over them, and combineLighting joins
 * the two with an optional ambient part. Directions point from the light to the surface, so the
 * formulas negate them. Normals are used as given and should have length 1.
 */
#include "lighting.h"

#include <cmath>

namespace {
const float DIFFUSE_FACTOR = 0.7f;
const float LARGEST_SQUARED_EXPONENT = 64.0f;  // beyond it pow is as quick
}  // namespace

Lighting::Lighting() : AmbientStrength(0.0f), specularity(11.0f) {}

void Lighting::addLight(Vec3Df lightDir, const Vec3Df& lightColor) {
    lightDir.normalize();
    // The two lists grow together, so one index gives a light's direction and its colour.
    LightDir.push_back(lightDir);
    LightColor.push_back(lightColor);
}

void Lighting::setAmbientLight(const Vec3Df& ambientColor, float ambientStrength) {
    AmbientColor = ambientColor;
    AmbientStrength = ambientStrength;
}

void Lighting::setSpecularity(float _specularity) { specularity = _specularity; }

Vec3Df Lighting::computeDiffuse(const Vec3Df& /*vertexPos*/, const Vec3Df& normal, unsigned int light) const {
    const float cosine = Vec3Df::dotProduct(normal, -LightDir[light]);
    // A surface squarely facing the light has cosine 1 and gets 0.7 of the light's colour.
    return cosine * LightColor[light] * DIFFUSE_FACTOR;
}

Vec3Df Lighting::computeDiffuse(const Vec3Df& vertexPos, const Vec3Df& normal) const {
    Vec3Df sum;
    for (unsigned int light = 0; light < LightDir.size(); ++light) {
        sum += computeDiffuse(vertexPos, normal, light);
    }
    return sum;
}

// Half-vector highlight: halfway between the directions to the light and to the camera.
Vec3Df Lighting::computeSpecular(const Vec3Df& vertexPos, const Vec3Df& normal, const Vec3Df& camPos,
                                 unsigned int light) const {
    Vec3Df toCamera = camPos - vertexPos;
    toCamera.normalize();
    Vec3Df halfway = -LightDir[light] + toCamera;
    halfway.normalize();
    const float a = Vec3Df::dotProduct(halfway, normal);
    // Without this test an even exponent would turn a negative cosine into a highlight.
    if (a < 0) {
        return Vec3Df(0, 0, 0);
    }
    return specularFactor(a, specularity) * LightColor[light];
}

float Lighting::specularFactor(float cosine, float specularity) {
    const double base = static_cast<double>(cosine);
    // Keeps negative, fractional and large exponents away from the cast to unsigned below.
    if (specularity < 0.0f || specularity > LARGEST_SQUARED_EXPONENT || std::floor(specularity) != specularity) {
        return static_cast<float>(std::pow(base, static_cast<double>(specularity)));
    }
    double result = 1.0;
    double square = base;
    // Repeated squaring: 11 = 1 + 2 + 8, so the result is the product of the cosine's 1st, 2nd and
    // 8th powers. An exponent of 0 skips the loop and leaves 1.
    for (unsigned int exponent = static_cast<unsigned int>(specularity); exponent != 0; exponent /= 2) {
        if (exponent % 2 == 1) {
            result *= square;
        }
        square *= square;
    }
    return static_cast<float>(result);
}

Vec3Df Lighting::computeSpecular(const Vec3Df& vertexPos, const Vec3Df& normal, const Vec3Df& camPos) const {
    Vec3Df sum;
    for (unsigned int light = 0; light < LightDir.size(); ++light) {
        sum += computeSpecular(vertexPos, normal, camPos, light);
    }
    return sum;
}

Vec3Df Lighting::combineLighting(const Vec3Df& diffuseLighting, const Vec3Df& specularLighting,
                                 const Vec3Df& originalColor, bool addAmbient) const {
    Vec3Df light = diffuseLighting + specularLighting;
    if (addAmbient) {
        light = light + AmbientStrength * AmbientColor;
    }
    // The light is not clamped here, so several lights together can add up to more than 1.
    return originalColor * light;
}
