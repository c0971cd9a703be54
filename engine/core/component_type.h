#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/result.h"

namespace engine {

class Component;
class LoadContext;

// A field that designers set in content. `read` fails with what was expected when the value does
// not fit; `write` gives the value as content would spell it (for dumps and debugging).
// A field without `read` is run-time state: dumps show it, content may not set it.
struct FieldInfo {
    std::string name;
    std::function<Status(Component&, const nlohmann::json&, LoadContext&)> read;
    std::function<nlohmann::json(const Component&)> write;
};

// A method that a button of the content may call by name.
struct MethodInfo {
    std::string name;
    std::function<void(Component&)> call;
};

// Everything the engine knows about one component type: how to make it from content, which of
// the per-frame calls it overrides (components that do not override Update are never visited by
// the update walk), and where it runs relative to other types.
struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Types, by name, that content must put on the same object: a component that works through
    // its object's collider or renderer cannot be built without one.
    std::vector<std::string> requiredComponents;
    // Vets the fields together once all of them are read (records in two lists that refer to
    // each other); fails with the fault, which the load reports as the field reads' are.
    std::function<Status(const Component&, LoadContext&)> check;
    int executionOrder = 0;
    bool hasUpdate = false;
    bool hasLateUpdate = false;

    const FieldInfo* FindField(const std::string& fieldName) const;
    const MethodInfo* FindMethod(const std::string& methodName) const;
};

namespace detail {
ComponentType& NewComponentType(const char* mangledName);
}

// The descriptor of T, made on first use; registration (engine/assets) adds a name and fields.
template <class T>
ComponentType& TypeOf();

}  // namespace engine
