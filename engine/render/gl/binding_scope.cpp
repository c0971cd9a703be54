/*
 * Reads the draw framebuffer, the read framebuffer and the viewport back from GL and restores them
 * on destruction; the two framebuffers are kept apart because they can differ.
 */
#include "engine/render/gl/binding_scope.h"

namespace engine::gl {

BindingScope::BindingScope() {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw_);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_);
    glGetIntegerv(GL_VIEWPORT, viewport_);
}

BindingScope::~BindingScope() {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read_));
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
}

}  // namespace engine::gl
