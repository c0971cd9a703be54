/*
 * Compiles a vertex and a fragment shader from sources that share a header, and links them into
 * one program. A failure at any stage frees the GL objects made so far and returns the driver's
 * log in the Status.
 */
#include "engine/render/gl/shader_program.h"

#include <vector>

namespace engine::gl {
namespace {

GLuint Compile(GLenum stage, const std::string& versionLine, std::string_view shared,
               const char* source, std::string& error) {
    // GLSL wants the version line before everything else, and ES fragment shaders have no default
    // float precision, so both precede the shared text.
    const std::string header = versionLine + "\nprecision highp float;\n" + std::string(shared);
    const char* parts[] = {header.c_str(), source};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) {
        return shader;
    }
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The extra byte keeps the log a terminated string even when the driver reports length 0.
    std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
            " shader does not compile: " + log.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
}

Status ShaderProgram::Build(const std::string& versionLine, const char* vertexSource,
                            const char* fragmentSource, std::string_view shared) {
    std::string error;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, versionLine, shared, vertexSource, error);
    if (vertex == 0) {
        return Fail(error);
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, versionLine, shared, fragmentSource, error);
    if (fragment == 0) {
        // Not attached to a program yet, so nothing else would free it.
        glDeleteShader(vertex);
        return Fail(error);
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion here and go away together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) {
        return {};
    }
    GLint length = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
    glGetProgramInfoLog(program_, length, nullptr, log.data());
    error = std::string("shader program does not link: ") + log.data();
    glDeleteProgram(program_);
    // Keeps the destructor from deleting the same name again.
    program_ = 0;
    return Fail(error);
}

}  // namespace engine::gl
