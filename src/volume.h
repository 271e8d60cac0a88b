// Volume: the player's master volume and mute, kept in memory for the run,
// and the small level mark that shows near the score for a moment after each
// change (and for as long as the sound is muted). The mark's pieces come from
// textures/VOLUME_MARK.png, drawn by the asset generator.
#pragma once

#include <GL/gl.h>

#include <chrono>
#include <string>

#include "assetTable.h"

class Volume {
public:
    using Clock = std::chrono::steady_clock;

    // The window pixels kept under the mark: x, y of the lower-left corner,
    // width and height, as glCopyTexSubImage2D takes them; and the same
    // rectangle in the picture's pixels (y down), where it is drawn back.
    struct UnderMark {
        GLint x = 0, y = 0;
        GLsizei width = 0, height = 0;
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    };

    enum Change { STEP_DOWN, STEP_UP, TOGGLE_MUTE };  // what the player asks of it

    static constexpr int STEPS = 10;          // full volume; each step is a tenth
    static const float MARK_SECONDS;          // how long a change shows
    static constexpr int TEXTURE_WIDTH = AssetTable::TEXTURES[AssetTable::VOLUME_MARK].width;
    static constexpr int TEXTURE_HEIGHT = AssetTable::TEXTURES[AssetTable::VOLUME_MARK].height;

    int              level = STEPS;           // tenths of full volume, 0..STEPS
    bool             muted = false;
    Clock::time_point markUntil{};            // the level mark shows until then
    GLuint           texture = 0;             // 0 when the mark did not load: nothing is drawn
    GLuint           underMark = 0;           // the frame under the mark, kept as the mark is drawn over it
    UnderMark        underMarkArea;           // where it was kept from; its texture has this size
    bool             markInLastFrame = false; // the last frame drawn has the mark in it

                     Volume() = default;
                     Volume(const Volume&) = delete;
    Volume&          operator=(const Volume&) = delete;

    // Loads the mark's texture; a missing or broken file prints one message
    // naming it, and the volume keys work on without a mark.
    bool             load(const std::string& path);
    void             release();

    void             lower(Clock::time_point now);       // a step down, not below 0
    void             raise(Clock::time_point now);       // a step up, not above full
    void             toggleMute(Clock::time_point now);
    float            gain() const;                       // 0 when muted, else level / STEPS
    bool             markShown(Clock::time_point now) const;

    // The mark over whatever has been drawn, in window pixels, when shown;
    // keepUnder first keeps the frame under it, so a paused picture taken
    // with the mark in it can have it taken out again.
    void             draw(Clock::time_point now, bool keepUnder = true);
    // The frame kept under the mark, at the given brightness, where the mark stands.
    void             drawUnderMark(float brightness) const;
    // The mark's pixels in a viewport (x, y, width, height) showing the picture at any scale.
    static UnderMark markPixels(const GLint (&viewport)[4]);

private:
    void             showMark(Clock::time_point now);
    void             keepUnderMark();
};
