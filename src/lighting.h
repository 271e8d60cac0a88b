// Lighting: a set of directional lights with one ambient term, evaluated in
// software to shade meshes; read-only once the game has configured it.
#pragma once

#include <vector>

#include "Vec3D.h"

class Lighting {
public:
    std::vector<Vec3Df> LightDir;    // per light: unit direction the light travels in
    std::vector<Vec3Df> LightColor;  // per light: its red, green, blue intensity
    Vec3Df AmbientColor;
    float AmbientStrength;
    float specularity;               // exponent of the highlight; larger is tighter

    Lighting();
    Lighting(const Lighting& other) = default;
    Lighting& operator=(const Lighting& other) = default;
    virtual ~Lighting() = default;

    void addLight(Vec3Df lightDir, const Vec3Df& lightColor);  // the direction is normalized
    void setAmbientLight(const Vec3Df& ambientColor, float ambientStrength);
    void setSpecularity(float _specularity);

    // The normal must be of unit length. Diffuse light is not clamped at 0:
    // a surface turned away from a light is darkened by it.
    Vec3Df computeDiffuse(const Vec3Df& vertexPos, const Vec3Df& normal, unsigned int light) const;
    Vec3Df computeDiffuse(const Vec3Df& vertexPos, const Vec3Df& normal) const;
    Vec3Df computeSpecular(const Vec3Df& vertexPos, const Vec3Df& normal, const Vec3Df& camPos,
                           unsigned int light) const;
    Vec3Df computeSpecular(const Vec3Df& vertexPos, const Vec3Df& normal, const Vec3Df& camPos) const;
    // cosine raised to the specularity, as pow gives it in double precision;
    // a whole exponent, the game's case, is worked out by repeated squaring,
    // which is several times cheaper and runs for every triangle every frame.
    static float specularFactor(float cosine, float specularity);
    // originalColor times the summed light; unclamped, GL clamps when drawing.
    Vec3Df combineLighting(const Vec3Df& diffuseLighting, const Vec3Df& specularLighting,
                           const Vec3Df& originalColor, bool addAmbient) const;
};
