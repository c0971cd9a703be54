/*
 * Defines the GL function pointers, null until LoadFunctions looks each up by name. The search
 * goes on past a missing one, so that a single error lists them all, as in "glFlush, glClear".
 */
#include "engine/render/gl/gl_api.h"

#include <cstring>

namespace engine::gl {

#define CAKERUN_GL_DEFINE(type, name) type name = nullptr;
CAKERUN_GL_FUNCTIONS(CAKERUN_GL_DEFINE)
#undef CAKERUN_GL_DEFINE

Status LoadFunctions(void* (*getProcAddress)(const char*)) {
    std::string missing;
#define CAKERUN_GL_LOAD(type, name)                       \
    name = reinterpret_cast<type>(getProcAddress(#name)); \
    if (name == nullptr) {                                \
        missing += missing.empty() ? #name : ", " #name;  \
    }
    CAKERUN_GL_FUNCTIONS(CAKERUN_GL_LOAD)
#undef CAKERUN_GL_LOAD
    if (!missing.empty()) {
        return Fail("the OpenGL driver lacks " + missing);
    }
    return {};
}

bool IsSoftwareRenderer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // GL gives null here when it cannot answer, and that counts as not software.
    return name != nullptr &&
           (std::strstr(name, "llvmpipe") != nullptr || std::strstr(name, "softpipe") != nullptr);
}

}  // namespace engine::gl
