// Helper: pi, minimum and maximum, random numbers over rand(), the rectangle
// tests used for collisions, and drawQuad, which draws every sprite and layer.
#pragma once

#include <GL/gl.h>

#include "Vec3D.h"

class Helper {
public:
    // Pi as the game's rules take it, one name for each precision they fix:
    // to double precision (the car, sprites turned, particles), to eight
    // decimals (shots' directions, balloons' aim and phases), and pi / 180 to
    // ten decimals (the field of view).
    static constexpr double PI = 3.141592653589793;
    static constexpr double PI_EIGHT_DECIMALS = 3.14159265;
    static constexpr double RADIANS_PER_DEGREE_TEN_DECIMALS = 0.0174532925;
    // Ties and not-a-number comparisons yield the second argument.
    static float Min(float first, float second);
    static float Max(float first, float second);
    static int Min(int first, int second);
    static int Max(int first, int second);

    // Each calls rand() exactly once, through randFloat().
    static float randFloat();                    // 0..1, both ends included
    static float randFloat(float max);           // -max..max
    static float randFloat(float min, float max);
    static bool randBool();                      // true with chance 0.5
    static bool randBool(float chance);
    static int randInt(int max);                 // -max..max
    static int randInt(int min, int max);        // min..max-1; max only when randFloat() is exactly 1

    // The colour drawQuad gives a quad at depth: orange in bunny mode unless far back.
    static Vec3Df shownColor(const Vec3Df& color, float depth);
    // The numbered forms all end in form 8, the fullest.
    static void drawQuad(GLuint texture, float left, float right, float top, float bottom, float depth);  // 1
    static void drawQuad(GLuint texture, float left, float right, float top, float bottom, float depth,
                         float scaleX);  // 2
    static void drawQuad(GLuint texture, float left, float right, float top, float bottom, float depth,
                         float scaleX, float alpha);  // 3
    static void drawQuad(GLuint texture, float left, float right, float top, float bottom, float depth,
                         float scaleX, const Vec3Df& color, float alpha);  // 4
    static void drawQuad(GLuint texture, float vLeft, float vRight, float vTop, float vBottom, float tLeft,
                         float tRight, float tTop, float tBottom, const Vec3Df& color, float depth);  // 6
    static void drawQuad(GLuint texture, float vLeft, float vRight, float vTop, float vBottom, float tLeft,
                         float tRight, float tTop, float tBottom, float depth, const Vec3Df& color,
                         float alpha);  // 8

    // Strict: a point on an edge is outside.
    static bool isInside(float boxLeft, float boxRight, float boxTop, float boxBottom, float x, float y);
    // True when a corner of the object lies inside the box. Not symmetric:
    // the box's corners are never tested against the object.
    static bool isColliding(float boxLeft, float boxRight, float boxTop, float boxBottom, float objectLeft,
                            float objectRight, float objectTop, float objectBottom);
};
