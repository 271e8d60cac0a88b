/*
 * Freezes a frame into a texture and shows it dimmed beneath a panel. keepPicture and
 * drawKeptPicture fill the same texture, the first by copying what has been drawn, the second by
 * letting the caller's function draw into it. One of them has to run before draw, which otherwise
 * finds no picture and shows the panel alone. Apart from allowedIn, the methods work on OpenGL
 * objects and need their context current.
 */
#define GL_GLEXT_PROTOTYPES
#include "pause.h"

#include <GL/glext.h>

#include "gameView.h"
#include "overlayTexture.h"

namespace {
using GameView::PICTURE_HEIGHT;  // the panel is laid out in the picture's pixels, scaled with it
using GameView::PICTURE_WIDTH;

// A textured rectangle in the current projection, the texture upright.
void texturedRect(float left, float bottom, float right, float top) {
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(left, bottom);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(right, bottom);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(right, top);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(left, top);
    glEnd();
}
}  // namespace

const float Pause::DIM = 0.45f;

bool Pause::load(const std::string& panelPath) {
    // The old panel goes first, so loading again does not leak its texture.
    if (panel != 0) glDeleteTextures(1, &panel);
    panel = OverlayTexture::load(panelPath, PANEL_WIDTH, PANEL_HEIGHT, "Pause", "a paused game shows no panel");
    return panel != 0;
}

void Pause::release() {
    if (panel != 0) glDeleteTextures(1, &panel);
    if (keptPicture != 0) glDeleteTextures(1, &keptPicture);
    // Zeroed names make a second release harmless and let the next pause create a new texture.
    panel = 0;
    keptPicture = 0;
    keptWidth = 0;
    keptHeight = 0;
}

bool Pause::allowedIn(Enums::GameState state) { return state == Enums::STATE_PLAYING; }

namespace {
// The kept picture's texture, made at the first pause, bound.
void bindKeptPicture(GLuint& keptPicture) {
    if (keptPicture == 0) {
        glGenTextures(1, &keptPicture);
        glBindTexture(GL_TEXTURE_2D, keptPicture);
        // The texture has one level only; the default minifying filter expects mipmaps and would
        // leave it incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    glBindTexture(GL_TEXTURE_2D, keptPicture);
}
}  // namespace

void Pause::keepPicture() {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    bindKeptPicture(keptPicture);
    keptWidth = viewport[2];
    keptHeight = viewport[3];
    // Allocates the storage anew at each pause, so a resized window needs no extra handling. The
    // copy starts at the viewport's corner, not the window's.
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, viewport[0], viewport[1], keptWidth, keptHeight, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Pause::drawKeptPicture(const std::function<void()>& drawFrame) {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    keptWidth = viewport[2];
    keptHeight = viewport[3];
    bindKeptPicture(keptPicture);
    // Storage only, its content undefined: drawFrame has to cover the whole picture.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, keptWidth, keptHeight, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    GLuint framebuffer = 0;
    GLuint depth = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, keptWidth, keptHeight);
    // The binding is read back rather than taken to be 0, so whatever was the target before is the
    // target again afterwards.
    GLint windowFramebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &windowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, keptPicture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    // The texture starts at its own corner: a viewport at (0, 60) sized 1280 x 720 becomes (0, 0)
    // at the same size here, and gets its offset back after drawFrame.
    glViewport(0, 0, keptWidth, keptHeight);
    drawFrame();
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(windowFramebuffer));
    glDeleteRenderbuffers(1, &depth);
    glDeleteFramebuffers(1, &framebuffer);
}

void Pause::draw() const {
    GameView::pushPicturePixels(-1.0f, 1.0f, true);  // y up as the copy is
    // Covers the switches, the blend function and the colour set below, but not the texture
    // binding, which is why that is cleared by hand before the pop.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_TEXTURE_2D);
    if (keptPicture != 0) {
        glBindTexture(GL_TEXTURE_2D, keptPicture);
        // The colour multiplies the texels under OpenGL's default texture environment: a channel
        // of 200 shows as 90.
        glColor3f(DIM, DIM, DIM);
        texturedRect(0.0f, 0.0f, PICTURE_WIDTH, PICTURE_HEIGHT);  // kept at any size, shown over the viewport
    }
    if (panel != 0) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, panel);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        // Half the spare room goes on either side: a 600 wide panel in a 1000 wide picture would
        // start at 200.
        const float left = static_cast<float>((PICTURE_WIDTH - PANEL_WIDTH) / 2);
        const float bottom = static_cast<float>((PICTURE_HEIGHT - PANEL_HEIGHT) / 2);
        texturedRect(left, bottom, left + PANEL_WIDTH, bottom + PANEL_HEIGHT);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glPopAttrib();
    GameView::popPicturePixels();
}
