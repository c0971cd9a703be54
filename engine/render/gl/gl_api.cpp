#include "engine/render/gl/gl_api.h"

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

}  // namespace engine::gl
