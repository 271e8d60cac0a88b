/*
 * Steps a sprite through its frames by elapsed time and draws the current one at its displacement.
 * The constructors that take frames go through init, which cuts the three lists to one length and
 * rewinds, so one frame number can index them all. The owner then calls update to move on and a
 * draw to show the result; the draws leave the animation's state alone. The static builders supply
 * frames, times and paths for particular sprites.
 */
#include "animatedQuad.h"

#include <algorithm>
#include <cstdio>

#include "Enums.h"
#include "helper.h"

namespace {
// Also what ends the loop in update: a zero frame time takes nothing off time, so a looping list
// of zeros would keep it turning for ever.
const float ZERO_TIME = 0.00001f;  // frames shorter than this show for one update

std::vector<Vec3Df> zeroOffsets(size_t count) { return std::vector<Vec3Df>(count, Vec3Df(0.0f, 0.0f, 0.0f)); }

// count consecutive slots of the texture table, from first on
std::vector<GLuint> slotRun(const GLuint* table, Enums::TextureIndex first, int count) {
    return std::vector<GLuint>(table + first, table + first + count);
}

std::vector<GLuint> slotList(const GLuint* table, std::initializer_list<Enums::TextureIndex> slots) {
    std::vector<GLuint> names;
    for (const Enums::TextureIndex slot : slots) {
        names.push_back(table[slot]);
    }
    return names;
}
}  // namespace

AnimatedQuad::AnimatedQuad()
    : time(0.0f), frame(0), loop(false), random(false), skip(false), offset(0.0f, 0.0f, 0.0f), animating(false) {}

// _random is passed for _loop as well. Random picks never run past the end, so loop only matters
// once repair has turned random off: a single frame then repeats instead of ending.
AnimatedQuad::AnimatedQuad(bool _random, const std::vector<GLuint>& _textures, const std::vector<float>& _frameTimes) {
    init(_random, _textures, _frameTimes, zeroOffsets(_textures.size()), _random);
}

AnimatedQuad::AnimatedQuad(const std::vector<GLuint>& _textures, const std::vector<float>& _frameTimes) {
    init(false, _textures, _frameTimes, zeroOffsets(_textures.size()), false);
}

AnimatedQuad::AnimatedQuad(const std::vector<GLuint>& _textures, const std::vector<float>& _frameTimes, bool _loop) {
    init(false, _textures, _frameTimes, zeroOffsets(_textures.size()), _loop);
}

AnimatedQuad::AnimatedQuad(const std::vector<GLuint>& _textures, const std::vector<float>& _frameTimes,
                           const std::vector<Vec3Df>& _offsets) {
    init(false, _textures, _frameTimes, _offsets, false);
}

AnimatedQuad::AnimatedQuad(const std::vector<GLuint>& _textures, const std::vector<float>& _frameTimes,
                           const std::vector<Vec3Df>& _offsets, bool _loop) {
    init(false, _textures, _frameTimes, _offsets, _loop);
}

void AnimatedQuad::init(bool _random, const std::vector<GLuint>& _textures, const std::vector<float>& _frameTimes,
                        const std::vector<Vec3Df>& _offsets, bool _loop) {
    textures = _textures;
    frameTimes = _frameTimes;
    offsets = _offsets;
    loop = _loop;
    random = _random;
    repair();
    start();
}

// Makes the frame lists something update and draw can always play.
void AnimatedQuad::repair() {
    // With 9 textures, 9 times and 8 offsets, count is 8 and the ninth texture and time are
    // dropped.
    const size_t count = std::min({textures.size(), frameTimes.size(), offsets.size()});
    if (textures.size() != count || frameTimes.size() != count || offsets.size() != count) {
        printf("AnimatedQuad: %zu textures, %zu frame times and %zu offsets do not match; "
               "keeping the first %zu frames\n",
               textures.size(), frameTimes.size(), offsets.size(), count);
        textures.resize(count);
        frameTimes.resize(count);
        offsets.resize(count);
    }
    if (count == 0) {
        // Nothing to show and no last frame to run past: it draws nothing and never ends.
        printf("AnimatedQuad: an animation without frames draws nothing\n");
        random = false;
        return;
    }
    // nextFrame draws again until it gets a different frame, which a single frame could never
    // give.
    if (random && count < 2) {
        printf("AnimatedQuad: a random animation needs at least two frames; playing it in order instead\n");
        random = false;
    }
}

void AnimatedQuad::start() {
    animating = true;
    frame = 0;
    time = 0.0f;
    skip = true;
    offset = offsets.empty() ? Vec3Df(0.0f, 0.0f, 0.0f) : offsets[0];
}

float AnimatedQuad::update(float dt) {
    if (frame >= frameCount()) {
        return 0.0f;  // only an animation without frames gets here; it goes on animating
    }
    // The dt of this call is dropped, so the clock starts with the second update. Otherwise a
    // first frame of time 0, as in createExplosion, could be passed over before any draw.
    if (skip) {  // the first frame is always shown at least once
        skip = false;
        return 0.0f;
    }
    time += dt;
    // A long dt can cross several frames, and the rest carries over. With times 0.5, 0.1, 0.5 and
    // dt 0.65 from the start of frame 0, 0.15 is left on frame 1 and 0.05 on frame 2.
    while (time > frameTimes[frame]) {
        time -= frameTimes[frame];
        nextFrame();
        if (frame >= frameCount()) {
            // The rewind happens at the end of a single run too, so a draw after it shows frame 0.
            // What is returned is the time past the last frame: 0.35 on a lone frame of 0.3 gives
            // 0.05.
            frame = 0;
            if (!loop) {
                animating = false;
                return time;  // offset keeps the last frame's displacement
            }
        }
        // time is still above zero here, so the next update with a dt of zero or more leaves this
        // frame at once.
        if (frameTimes[frame] < ZERO_TIME) {
            break;
        }
    }
    offset = offsets[frame];
    return 0.0f;
}

// randFloat() can return exactly 1, one past the last frame; that draw is
// thrown away like a repeat, so the new frame is always one of the others.
void AnimatedQuad::nextFrame() {
    const int count = frameCount();
    if (!random || count < 2) {
        ++frame;
        return;
    }
    const int oldFrame = frame;
    do {
        frame = static_cast<int>(Helper::randFloat() * static_cast<float>(count));
    } while (frame == oldFrame || frame >= count);
}

int AnimatedQuad::frameCount() const { return static_cast<int>(frameTimes.size()); }

bool AnimatedQuad::showsFrame() const { return frame >= 0 && frame < frameCount(); }

void AnimatedQuad::draw(const Vec3Df& position, float xsize, float ysize) const {
    SpriteBatch single;
    draw(single, position, xsize, ysize, SpriteBatch::Turn());
    single.flush();
}

void AnimatedQuad::draw(SpriteBatch& batch, const Vec3Df& position, float xsize, float ysize,
                        const SpriteBatch::Turn& turn) const {
    if (!showsFrame()) {
        return;  // a placeholder has nothing to show
    }
    // Taken from the list, not from offset, which after the end still holds the last frame's
    // displacement.
    const Vec3Df pos = position + offsets[frame];
    batch.add(textures[frame], {pos[0], pos[0] + xsize, pos[1] + ysize, pos[1], pos[2]}, Vec3Df(1.0f, 1.0f, 1.0f),
              1.0f, turn);
}

void AnimatedQuad::draw(const Vec3Df& position, float rotation, float alpha, float xsize, float ysize) const {
    if (!showsFrame()) {
        return;
    }
    const Vec3Df pos = position + offsets[frame];
    // OpenGL applies the last of these calls to the vertices first: centre to the origin, turn,
    // back again, then out to pos. A 2 by 1 sprite thus turns about the point (1, 0.5) from its
    // corner.
    glPushMatrix();
    glTranslatef(pos[0], pos[1], pos[2]);
    glTranslatef(0.5f * xsize, 0.5f * ysize, 0.0f);
    glRotatef(rotation, 0.0f, 0.0f, 1.0f);
    glTranslatef(-0.5f * xsize, -0.5f * ysize, 0.0f);
    Helper::drawQuad(textures[frame], 0.0f, xsize, ysize, 0.0f, 0.0f, 1.0f, alpha);
    glPopMatrix();
}

AnimatedQuad AnimatedQuad::createExplosion(const GLuint* _textures) {
    // Runs for 0.45 s after the first update, since the first frame's time is 0.
    return AnimatedQuad(slotRun(_textures, Enums::T_EXPLOSION1, 9),
                        {0.0f, 0.1f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f});
}

AnimatedQuad AnimatedQuad::createFireParticle(const GLuint* _textures, float _length) {
    return AnimatedQuad(slotRun(_textures, Enums::T_FIRE1, 9), std::vector<float>(9, _length / 9));
}

AnimatedQuad AnimatedQuad::createGrassParticle(const GLuint* _textures, float _length) {
    return AnimatedQuad(slotRun(_textures, Enums::T_PARTICLE_GRASS, 1), {_length});
}

AnimatedQuad AnimatedQuad::createGroundParticle(const GLuint* _textures, float _length) {
    return AnimatedQuad(slotRun(_textures, Enums::T_PARTICLE_GROUND, 1), {_length});
}

AnimatedQuad AnimatedQuad::createPew(const GLuint* _textures, float _length) {
    return AnimatedQuad(slotRun(_textures, Enums::T_PEW, 1), {_length});
}

// A new bullet texture on every update, never the same twice in a row.
AnimatedQuad AnimatedQuad::createBullet(const GLuint* _textures) {
    using namespace Enums;
    return AnimatedQuad(true, slotList(_textures, {T_BULLET_1, T_BULLET_2, T_BULLET_3, T_BULLET_4, T_BULLET_5}),
                        std::vector<float>(5, 0.0f));
}

AnimatedQuad AnimatedQuad::createBunnyIdle(const GLuint* _textures) {
    // One run takes 1.2 s and does not loop, so animating goes false after it.
    return AnimatedQuad(slotRun(_textures, Enums::T_ENEMY_GROUND_IDLE1, 4), {0.5f, 0.1f, 0.5f, 0.1f});
}

// A hop 0.7 to the left along an arc as high as _heightMultiplier says; the
// owner moves itself the 0.7 when the jump ends.
AnimatedQuad AnimatedQuad::createBunnyJump(const GLuint* _textures, float _heightMultiplier) {
    using namespace Enums;
    const float h = _heightMultiplier;
    const std::vector<GLuint> frames = slotList(
        _textures, {T_ENEMY_GROUND_ACTION1, T_ENEMY_GROUND_ACTION2, T_ENEMY_GROUND_ACTION3, T_ENEMY_GROUND_ACTION3,
                    T_ENEMY_GROUND_ACTION3, T_ENEMY_GROUND_ACTION3, T_ENEMY_GROUND_ACTION4, T_ENEMY_GROUND_ACTION4,
                    T_ENEMY_GROUND_ACTION5});
    const std::vector<float> times = {0.1f, 0.4f, 0.075f, 0.075f, 0.075f, 0.075f, 0.075f, 0.075f, 0.2f};
    // One entry per texture and time above, or repair would cut off the end of the jump. Only the
    // six airborne steps scale with h: the top is 1.18 for h 1 and 2.36 for h 2, while the dip and
    // the landing stay at -0.1. Once it ends, frame 0 draws with no displacement, hence the
    // owner's own move.
    const std::vector<Vec3Df> hop = {
        Vec3Df(0.0f, 0.0f, 0.0f),       Vec3Df(0.0f, -0.1f, 0.0f),      Vec3Df(-0.1f, 0.76f * h, 0.0f),
        Vec3Df(-0.2f, 1.15f * h, 0.0f), Vec3Df(-0.3f, 1.18f * h, 0.0f), Vec3Df(-0.4f, 1.06f * h, 0.0f),
        Vec3Df(-0.5f, 0.9f * h, 0.0f),  Vec3Df(-0.6f, 0.55f * h, 0.0f), Vec3Df(-0.7f, -0.1f, 0.0f),
    };
    return AnimatedQuad(frames, times, hop);
}
