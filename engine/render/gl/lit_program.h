#pragma once

#include <string>

#include "engine/core/result.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/shader_program.h"

namespace engine::gl {

// The lit surfaces' program in one of its two forms, with and without the material's texture
// (see shaders::LitVertex), and where its uniforms are.
class LitProgram {
  public:
    // With a context current; `versionLine` as for ShaderProgram.
    Status Build(const std::string& versionLine, bool textured);
    void Use() const { program_.Use(); }

    struct Uniforms {
        GLint viewProjection, texTransform, color, lightDirection, lightColor, ambient, unlit,
            cameraPosition, cameraForward, fog, fogColor;
    };
    const Uniforms& uniforms() const { return uniforms_; }

  private:
    ShaderProgram program_;
    Uniforms uniforms_{};
};

}  // namespace engine::gl
