// The drawing tests link with -Wl,--wrap=glBindTexture: every texture the
// game's code binds passes through here. While glContext::markTextureBinds is
// on, a bind in feedback mode leaves the texture's name in the feedback
// buffer as a pass-through marker, so each captured polygon can be told the
// texture it was drawn with.
#include <GL/gl.h>

#include "glContext.h"

bool glContext::markTextureBinds = false;

extern "C" void __real_glBindTexture(GLenum target, GLuint texture);

extern "C" void __wrap_glBindTexture(GLenum target, GLuint texture) {
    __real_glBindTexture(target, texture);
    if (!glContext::markTextureBinds) return;
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    if (mode == GL_FEEDBACK) glPassThrough(static_cast<GLfloat>(texture));
}
