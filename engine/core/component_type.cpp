#include "engine/core/component_type.h"

#include <deque>

namespace engine {

const FieldInfo* ComponentType::FindField(const std::string& fieldName) const {
    for (const FieldInfo& field : fields) {
        if (field.name == fieldName) {
            return &field;
        }
    }
    return nullptr;
}

const MethodInfo* ComponentType::FindMethod(const std::string& methodName) const {
    for (const MethodInfo& method : methods) {
        if (method.name == methodName) {
            return &method;
        }
    }
    return nullptr;
}

namespace detail {

ComponentType& NewComponentType(const char* mangledName) {
    // A deque keeps every descriptor at a fixed address for the life of the process.
    static std::deque<ComponentType> types;
    ComponentType& type = types.emplace_back();
    type.name = mangledName;
    return type;
}

}  // namespace detail
}  // namespace engine
