#include "engine/core/component_type.h"

#include <deque>
#include <mutex>

#include "engine/core/assert.h"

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

bool ComponentType::Learn(const ComponentType& base, const Component& instance) const {
    const bool derives = base.holds(instance);
    derivesFrom_.Set(base.index, derives);
    return derives;
}

namespace detail {

ComponentType& NewComponentType(const std::type_info& info) {
    // A deque keeps every descriptor at a fixed address for the life of the process. Types are
    // first asked for on the content-loading thread as well as the main one.
    static std::mutex made;
    static std::deque<ComponentType> types;
    const std::lock_guard lock(made);
    CAKERUN_ASSERT(types.size() < DerivationMemo::Capacity, "more component types than memos hold");
    ComponentType& type = types.emplace_back();
    type.name = info.name();
    type.info = &info;
    type.index = types.size() - 1;
    return type;
}

}  // namespace detail
}  // namespace engine
