/*
 * Keeps a fixed number of clouds drifting across a span. The constructor fills the list through
 * generateCloud and then scatters it, so the sky does not start empty. From then on update moves
 * the clouds and swaps each one that has left for a new one, and draw sorts the same list in
 * place, so its order changes between calls.
 */
#include "clouds.h"

#include <algorithm>

#include "helper.h"
#include "spriteBatch.h"

bool Cloud::depthCompare(const Cloud* cloud1, const Cloud* cloud2) { return cloud1->depth < cloud2->depth; }

bool Cloud::operator==(const Cloud& other) const {
    return left == other.left && bottom == other.bottom && depth == other.depth && width == other.width &&
           height == other.height && speed == other.speed;
}

Clouds::Clouds(float _leftEdge, float _rightEdge, float _minHeight, float _maxHeight, float _minDepth,
               float _maxDepth, float _minSpeed, float _maxSpeed, float _minSize, float _maxSize, int _cloudCount,
               const unsigned int* _cloudTextures)
    : leftEdge(_leftEdge),
      rightEdge(_rightEdge),
      minHeight(_minHeight),
      maxHeight(_maxHeight),
      minDepth(_minDepth),
      maxDepth(_maxDepth),
      minSpeed(_minSpeed),
      maxSpeed(_maxSpeed),
      minSize(_minSize),
      maxSize(_maxSize),
      cloudCount(_cloudCount) {
    // Given a pointer, two names are read from it; a null pointer makes both textures 0.
    cloudTextures.push_back(_cloudTextures != nullptr ? _cloudTextures[0] : 0);
    cloudTextures.push_back(_cloudTextures != nullptr ? _cloudTextures[1] : 0);
    for (int c = 0; c < cloudCount; ++c) {
        generateCloud();
    }
    scatterOverSpan();
}

// Every range is min + r * (max - min), so a pair given the wrong way round still works.
void Clouds::generateCloud() {
    std::unique_ptr<Cloud> cloud(new Cloud());
    cloud->width = Helper::randFloat(minSize, maxSize);
    cloud->height = cloud->width / 2;
    cloud->left = rightEdge;
    cloud->bottom = Helper::randFloat(minHeight, maxHeight);
    cloud->depth = Helper::randFloat(minDepth, maxDepth);
    cloud->speed = -Helper::randFloat(minSpeed, maxSpeed);
    // Draws below 0.5 pick the first texture, the others the second. The cap is for a draw of
    // exactly 1, which would give index 2.
    cloud->texture = cloudTextures[Helper::Min(static_cast<int>(Helper::randFloat() * 2), 1)];
    clouds.push_back(std::move(cloud));
}

void Clouds::update(float dt, float worldSpeedMultiplier) {
    for (const std::unique_ptr<Cloud>& cloud : clouds) {
        cloud->left += dt * worldSpeedMultiplier * cloud->speed;
    }
    // The right side has to be past the edge: with leftEdge 0 and width 4, a cloud at -4 stays and
    // one at -4.1 goes.
    const auto passed = std::remove_if(clouds.begin(), clouds.end(), [this](const std::unique_ptr<Cloud>& cloud) {
        return leftEdge > cloud->left + cloud->width;
    });
    // Counted before the erase, which invalidates passed; each cloud removed is then replaced,
    // keeping the total.
    const long recycled = std::distance(passed, clouds.end());
    clouds.erase(passed, clouds.end());
    for (long c = 0; c < recycled; ++c) {
        generateCloud();
    }
}

void Clouds::draw() {
    std::stable_sort(clouds.begin(), clouds.end(),
                     [](const std::unique_ptr<Cloud>& a, const std::unique_ptr<Cloud>& b) {
                         return Cloud::depthCompare(a.get(), b.get());
                     });
    SpriteBatch batch;  // neighbours in depth order that share a texture go in one draw
    for (const std::unique_ptr<Cloud>& cloud : clouds) {
        batch.add(cloud->texture,
                  {cloud->left, cloud->left + cloud->width, cloud->bottom + cloud->height, cloud->bottom, cloud->depth},
                  Vec3Df(1.0f, 1.0f, 1.0f), 1.0f);
    }
    batch.flush();
}

// New clouds all start on the right edge; spread them, each left side somewhere over the span.
void Clouds::scatterOverSpan() {
    const float span = rightEdge - leftEdge;
    for (const std::unique_ptr<Cloud>& cloud : clouds) {
        // left starts at rightEdge, so this lands between the two edges. With edges -10 and 30, a
        // draw of 0.25 gives 30 + 10 - 40 = 0.
        cloud->left += Helper::randFloat() * span - span;
    }
}
