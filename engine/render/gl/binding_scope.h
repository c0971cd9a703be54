#pragma once

#include "engine/render/gl/gl_api.h"

namespace engine::gl {

// The framebuffers and the viewport bound when the scope begins, bound again when it ends: a
// camera's picture drawn in the middle of someone else's frame leaves it where it was.
class BindingScope {
  public:
    BindingScope();
    ~BindingScope();
    BindingScope(const BindingScope&) = delete;
    BindingScope& operator=(const BindingScope&) = delete;

  private:
    GLint draw_ = 0;
    GLint read_ = 0;
    GLint viewport_[4] = {};
};

}  // namespace engine::gl
