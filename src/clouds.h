// Clouds: the layer of flat cloud sprites drifting left in front of the sky;
// a cloud that has passed the left edge is replaced by one entering at the right.
#pragma once

#include <memory>
#include <vector>

class Cloud {
public:
    float           left = 0.0f;     // x of the left side
    float           bottom = 0.0f;   // y of the lower side
    float           depth = 0.0f;    // z of the sprite
    float           width = 0.0f;
    float           height = 0.0f;   // always width / 2
    float           speed = 0.0f;    // drift factor; negative, to the left
    unsigned int    texture = 0;     // OpenGL texture name

    static bool     depthCompare(const Cloud* cloud1, const Cloud* cloud2);  // farther first
    bool            operator==(const Cloud& other) const;                     // all but the texture
};

class Clouds {
public:
    std::vector<std::unique_ptr<Cloud>> clouds;     // the live clouds, in drawing order after draw
    float                               leftEdge;   // clouds wholly left of it are recycled
    float                               rightEdge;  // new clouds enter with their left side on it
    float                               minHeight;
    float                               maxHeight;
    float                               minDepth;
    float                               maxDepth;
    float                               minSpeed;   // of the drift's magnitude
    float                               maxSpeed;
    float                               minSize;    // of the width
    float                               maxSize;
    int                                 cloudCount;
    std::vector<unsigned int>           cloudTextures;  // the two to choose from

    // Copies the first two texture names cloudTextures points to.
                    Clouds(float leftEdge, float rightEdge, float minHeight, float maxHeight, float minDepth,
                           float maxDepth, float minSpeed, float maxSpeed, float minSize, float maxSize,
                           int cloudCount, const unsigned int* cloudTextures);
    virtual         ~Clouds() = default;

    void            generateCloud();
    // worldSpeedMultiplier: the game passes its scroll speed / 10.
    void            update(float dt, float worldSpeedMultiplier);
    void            draw();  // sorts the list by depth, farthest first, equal depths keeping their order

private:
    void            scatterOverSpan();
};
