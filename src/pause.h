// Pause: the game held still in play. While paused the world is not stepped
// at all, and the window shows the picture of the moment the pause began,
// dimmed, under the PAUSED panel (textures/PAUSED.png, drawn by the asset
// generator). The picture is copied once, from the frame drawn when the pause
// begins, before that frame's swap; a paused game does not draw its world again.
#pragma once

#include <GL/gl.h>

#include <functional>
#include <string>

#include "Enums.h"
#include "assetTable.h"

class Pause {
public:
    // texels, shown one for one as the picture's pixels
    static constexpr int PANEL_WIDTH = AssetTable::TEXTURES[AssetTable::PAUSED].width;
    static constexpr int PANEL_HEIGHT = AssetTable::TEXTURES[AssetTable::PAUSED].height;
    static const float DIM;                   // brightness of the kept picture

    bool    asked = false;     // a pause asked for, begun when the frame of the moment has been drawn
    bool    paused = false;
    GLuint  keptPicture = 0;   // the last frame drawn before the pause; made at the first pause
    int     keptWidth = 0;     // its size in pixels: the viewport's
    int     keptHeight = 0;
    GLuint  panel = 0;         // 0 when the panel did not load: the dimmed picture alone says it
    bool    keptWithMark = false;  // the volume's mark was in the kept picture

            Pause() = default;
            Pause(const Pause&) = delete;
    Pause&  operator=(const Pause&) = delete;

    // Loads the panel; a missing or broken file prints one message naming it,
    // and pausing works on without it.
    bool    load(const std::string& panelPath);
    void    release();

    static bool allowedIn(Enums::GameState state);  // in play only

    // Copies the frame just drawn, before its swap (the back buffer, which
    // drawing reads from), into keptPicture, at the viewport's size. After a
    // swap the back buffer's content is undefined.
    void    keepPicture();
    // Draws a frame straight into keptPicture, at the viewport's size, through
    // a framebuffer of its own: for a window nobody can see, whose own
    // pixels are undefined.
    void    drawKeptPicture(const std::function<void()>& drawFrame);
    // The kept picture, dimmed, over the whole viewport (whatever its size
    // now), and the panel centred on it, scaled with it.
    void    draw() const;
};
