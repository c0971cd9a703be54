#pragma once

#include <string>
#include <string_view>

#include "engine/core/result.h"
#include "engine/render/gl/gl_api.h"

namespace engine::gl {

// One linked program. Sources are written without a version line: the right one for the context
// (desktop core or ES) goes in front at compile time, so one dialect serves both.
class ShaderProgram {
  public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // `versionLine` is "#version 330 core" or "#version 300 es"; `shared` goes after it in both
    // stages (defines, functions). False and the compiler's log on failure.
    Status Build(const std::string& versionLine, const char* vertexSource,
                 const char* fragmentSource, std::string_view shared = {});

    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

  private:
    GLuint program_ = 0;
};

}  // namespace engine::gl
