#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/derivation_memo.h"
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
// the update walk), where it runs relative to other types, and which types it derives from.
// Every component points to the descriptor of its exact class, set where it is made.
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
    // The class, and where it comes among every type made (for the other types' memos).
    const std::type_info* info = nullptr;
    std::size_t index = 0;
    // Whether a component is one of this type or of a type derived from it: a cast, made once
    // for each pair of types a lookup asks about (see Derives).
    bool (*holds)(const Component&) = nullptr;

    const FieldInfo* FindField(const std::string& fieldName) const;
    const MethodInfo* FindMethod(const std::string& methodName) const;

    // True when this type is `base` or derives from it. `instance`, a component of exactly this
    // type, answers the first time the pair is asked; the memo answers from then on, so a lookup
    // costs a compare of pointers or two loads and never a search of the class hierarchy.
    bool Derives(const ComponentType& base, const Component& instance) const {
        if (&base == this) {
            return true;
        }
        const DerivationMemo::Answer known = derivesFrom_.Get(base.index);
        return known == DerivationMemo::Answer::Unknown ? Learn(base, instance)
                                                        : known == DerivationMemo::Answer::Derives;
    }

  private:
    bool Learn(const ComponentType& base, const Component& instance) const;

    mutable DerivationMemo derivesFrom_;
};

namespace detail {
ComponentType& NewComponentType(const std::type_info& info);
}

// The descriptor of T, made on first use; registration (engine/assets) adds a name and fields.
template <class T>
ComponentType& TypeOf();

}  // namespace engine
