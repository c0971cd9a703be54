/*
 * Builds the lit surfaces' shader, textured or plain, and looks its uniform locations up once for
 * drawing code to reuse.
 */
#include "engine/render/gl/lit_program.h"

#include "engine/render/gl/shaders.h"

namespace engine::gl {

Status LitProgram::Build(const std::string& versionLine, bool textured) {
    if (Status built = program_.Build(versionLine, shaders::LitVertex, shaders::LitFragment,
                                      textured ? "#define TEXTURED 1\n" : "");
        !built) {
        return built;
    }
    const ShaderProgram& p = program_;
    // Listed in the field order of Uniforms: all are GLint, so a swap would still compile.
    uniforms_ = {p.Uniform("uViewProjection"), p.Uniform("uTexTransform"),
                 p.Uniform("uColor"),          p.Uniform("uLightDirection"),
                 p.Uniform("uLightColor"),     p.Uniform("uAmbient"),
                 p.Uniform("uUnlit"),          p.Uniform("uCameraPosition"),
                 p.Uniform("uCameraForward"),  p.Uniform("uFog"),
                 p.Uniform("uFogColor")};
    // glUniform1i writes to the program in use, so this comes first.
    p.Use();
    glUniform1i(p.Uniform("uTexture"), 0);
    return {};
}

}  // namespace engine::gl
