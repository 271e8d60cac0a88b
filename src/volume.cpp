/*
 * Keeps the volume level and mute state and draws a speaker with a row of bars for a while after
 * each change. The controls change the state and call showMark(), draw() checks whether that time
 * has passed, and gain() turns the state into a factor from 0 to 1. On request draw() first copies
 * the pixels the mark will cover into a second texture, so that drawUnderMark() can put them back
 * later without the mark. Both textures belong to this class and are freed by release().
 */
#include "volume.h"

#include <algorithm>
#include <cmath>

#include "gameView.h"
#include "overlayTexture.h"

namespace {
const int WINDOW_WIDTH = GameView::PICTURE_WIDTH;  // the mark is laid out in the picture's pixels, scaled with it
const int WINDOW_HEIGHT = GameView::PICTURE_HEIGHT;
const float MARK_RIGHT = 1256.0f;  // under the score in play, right edges aligned
const float MARK_TOP = 84.0f;
const float ICON_SIZE = 48.0f;
const float BAR_WIDTH = 8.0f;
const float BAR_HEIGHT = 40.0f;
const float BAR_GAP = 4.0f;
const float MARK_NEAR_Z = -1.0f;
const float MARK_FAR_Z = 1.0f;
// Each bar is preceded by its gap, 12 pixels in all, so the last bar ends exactly at MARK_RIGHT.
const float MARK_WIDTH = Volume::STEPS * (BAR_WIDTH + BAR_GAP) + ICON_SIZE;  // the speaker, a gap, the bars
const float MARK_LEFT = MARK_RIGHT - MARK_WIDTH;

// Texel rectangles in VOLUME_MARK.png, from its top-left corner.
struct Cell {
    int left, top, right, bottom;
};
const Cell SPEAKER = {0, 0, 48, 48};
const Cell SPEAKER_MUTED = {48, 0, 96, 48};
// The cell is 8 by 40 texels, the size a bar is drawn at; keep it in step with BAR_WIDTH and
// BAR_HEIGHT.
const Cell BAR_LIT = {116, 4, 124, 44};
const Cell BAR_UNLIT = {164, 4, 172, 44};

// Sends four corners only, so it must be called between glBegin and glEnd. Here y grows downward
// while t grows upward: a cell with top 0 gets t0 = 1.
void quad(const Cell& cell, float left, float top, float width, float height) {
    // The texture is loaded bottom row first (TextureFile): t counts from the bottom.
    const float s0 = static_cast<float>(cell.left) / Volume::TEXTURE_WIDTH;
    const float s1 = static_cast<float>(cell.right) / Volume::TEXTURE_WIDTH;
    const float t0 = 1.0f - static_cast<float>(cell.top) / Volume::TEXTURE_HEIGHT;
    const float t1 = 1.0f - static_cast<float>(cell.bottom) / Volume::TEXTURE_HEIGHT;
    glTexCoord2f(s0, t0);
    glVertex3f(left, top, 0.0f);
    glTexCoord2f(s0, t1);
    glVertex3f(left, top + height, 0.0f);
    glTexCoord2f(s1, t1);
    glVertex3f(left + width, top + height, 0.0f);
    glTexCoord2f(s1, t0);
    glVertex3f(left + width, top, 0.0f);
}
}  // namespace

const float Volume::MARK_SECONDS = 1.5f;

bool Volume::load(const std::string& path) {
    // The old textures go first, so loading again does not leak them; if the new load fails, no
    // mark is drawn.
    release();
    texture = OverlayTexture::load(path, TEXTURE_WIDTH, TEXTURE_HEIGHT, "Volume", "volume changes are not shown");
    return texture != 0;
}

void Volume::release() {
    if (texture != 0) glDeleteTextures(1, &texture);
    if (underMark != 0) glDeleteTextures(1, &underMark);
    texture = 0;
    underMark = 0;
    // The area goes with the texture: keepUnderMark() allocates storage only when the size differs
    // from this record, and a new name has none.
    underMarkArea = UnderMark();
}

void Volume::lower(Clock::time_point now) {
    // At the lowest step the level stays put, but the mark still appears; raise() does the same at
    // the top.
    level = std::max(level - 1, 0);
    showMark(now);
}

void Volume::raise(Clock::time_point now) {
    level = std::min(level + 1, STEPS);
    showMark(now);
}

void Volume::toggleMute(Clock::time_point now) {
    muted = !muted;
    showMark(now);
}

// Muting does not touch the level, so unmuting brings back the loudness set before or changed
// meanwhile.
float Volume::gain() const { return muted ? 0.0f : static_cast<float>(level) / STEPS; }

// While muted the mark stays up without a time limit.
bool Volume::markShown(Clock::time_point now) const { return muted || now < markUntil; }

void Volume::showMark(Clock::time_point now) {
    // Counted from the latest change, so repeated presses extend the time. The cast is needed
    // because a float duration does not convert to the clock's whole ticks by itself.
    markUntil = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(MARK_SECONDS));
}

// The window pixels the mark covers in the viewport (the picture, maybe
// scaled), rounded outward so every pixel it touches is kept.
Volume::UnderMark Volume::markPixels(const GLint (&viewport)[4]) {
    const double scaleX = static_cast<double>(viewport[2]) / WINDOW_WIDTH;
    const double scaleY = static_cast<double>(viewport[3]) / WINDOW_HEIGHT;
    const double markBottom = WINDOW_HEIGHT - MARK_TOP - ICON_SIZE;  // GL counts rows from the bottom
    // Left and bottom round down, right and top round up. At a scale of 1.3 the right edge 1256
    // lands on 1632.8 and becomes pixel 1633.
    const int left = static_cast<int>(std::floor(MARK_LEFT * scaleX));
    const int right = static_cast<int>(std::ceil(MARK_RIGHT * scaleX));
    const int bottom = static_cast<int>(std::floor(markBottom * scaleY));
    const int top = static_cast<int>(std::ceil((markBottom + ICON_SIZE) * scaleY));
    UnderMark box;
    box.x = viewport[0] + left;
    box.y = viewport[1] + bottom;
    box.width = right - left;
    box.height = top - bottom;
    // The rounded edges are turned back into picture coordinates, so the copy is redrawn over the
    // very pixels it came from: 1633 / 1.3 is about 1256.15, not 1256. The viewport's offset is
    // left out here.
    box.left = static_cast<float>(left / scaleX);
    box.right = static_cast<float>(right / scaleX);
    box.top = static_cast<float>(WINDOW_HEIGHT - top / scaleY);
    box.bottom = static_cast<float>(WINDOW_HEIGHT - bottom / scaleY);
    return box;
}

void Volume::keepUnderMark() {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const UnderMark box = markPixels(viewport);
    if (underMark == 0) {
        glGenTextures(1, &underMark);
        glBindTexture(GL_TEXTURE_2D, underMark);
        // Nearest filtering returns the copied pixels unblended, and the texture needs no mipmaps,
        // which the default minifying filter would require.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    glBindTexture(GL_TEXTURE_2D, underMark);
    if (box.width != underMarkArea.width || box.height != underMarkArea.height) {  // made anew only when the size changes
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, box.width, box.height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    }
    // Stored even when the size is unchanged, because the viewport may have moved.
    underMarkArea = box;
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, box.x, box.y, box.width, box.height);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Volume::drawUnderMark(float brightness) const {
    if (underMark == 0) return;
    GameView::pushPicturePixels(MARK_NEAR_Z, MARK_FAR_Z);
    // Saves the switches and the colour changed below. The texture binding is not among them, so
    // it is cleared by hand before the pop.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, underMark);
    glColor3f(brightness, brightness, brightness);
    // Kept from the bottom row up: t = 1 is the mark's top.
    glBegin(GL_QUADS);
    const UnderMark& area = underMarkArea;
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(area.left, area.top);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(area.left, area.bottom);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(area.right, area.bottom);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(area.right, area.top);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glPopAttrib();
    GameView::popPicturePixels();
}

void Volume::draw(Clock::time_point now, bool keepUnder) {
    // Recorded before the early return, so it also turns false on frames without a mark.
    markInLastFrame = texture != 0 && markShown(now);
    if (!markInLastFrame) return;
    // Must come before any of the mark is drawn, or the copy would contain it.
    if (keepUnder) keepUnderMark();
    GameView::pushPicturePixels(MARK_NEAR_Z, MARK_FAR_Z);
    // The colour buffer group is saved as well, because it holds the blend function set below.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, texture);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    const float left = MARK_LEFT;
    glBegin(GL_QUADS);
    quad(muted ? SPEAKER_MUTED : SPEAKER, left, MARK_TOP, ICON_SIZE, ICON_SIZE);
    // Centres the bars on the speaker: (48 - 40) / 2 = 4 pixels down, at 88.
    const float barTop = MARK_TOP + (ICON_SIZE - BAR_HEIGHT) / 2;
    for (int bar = 0; bar < STEPS; ++bar) {
        const float barLeft = left + ICON_SIZE + BAR_GAP + bar * (BAR_WIDTH + BAR_GAP);
        // Level 3 lights bars 0, 1 and 2; muted, none is lit although the level is kept.
        const bool lit = !muted && bar < level;
        quad(lit ? BAR_LIT : BAR_UNLIT, barLeft, barTop, BAR_WIDTH, BAR_HEIGHT);
    }
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glPopAttrib();
    GameView::popPicturePixels();
}
