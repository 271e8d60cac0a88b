// Volume: the player's master volume and mute, kept in memory for the run,
// and the small level mark that shows near the score for a moment after each
// change (and for as long as the sound is muted). The mark's pieces come from
// textures/VOLUME_MARK.png, drawn by the asset generator.
#pragma once

#include <GL/gl.h>

#include <chrono>
#include <string>

class Volume {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int STEPS = 10;          // full volume; each step is a tenth
    static const float MARK_SECONDS;          // how long a change shows
    static constexpr int TEXTURE_WIDTH = 256;
    static constexpr int TEXTURE_HEIGHT = 64;

    int              level = STEPS;           // tenths of full volume, 0..STEPS
    bool             muted = false;
    Clock::time_point markUntil{};            // the level mark shows until then
    GLuint           texture = 0;             // 0 when the mark did not load: nothing is drawn

    // Loads the mark's texture; a missing or broken file prints one message
    // naming it, and the volume keys work on without a mark.
    bool             load(const std::string& path);
    void             release();

    void             lower(Clock::time_point now);       // a step down, not below 0
    void             raise(Clock::time_point now);       // a step up, not above full
    void             toggleMute(Clock::time_point now);
    float            gain() const;                       // 0 when muted, else level / STEPS
    bool             markShown(Clock::time_point now) const;

    // The mark over whatever has been drawn, in window pixels, when shown.
    void             draw(Clock::time_point now) const;

private:
    void             showMark(Clock::time_point now);
};
