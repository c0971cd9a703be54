#pragma once

#include <initializer_list>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/component_builder.h"
#include "engine/reflect/field_codec.h"

namespace engine {

// Maps the names content uses to component types. A type's fields, methods, checks and order
// live beside its class, in its own source:
//
//   void RunnerAutoMove::Describe(engine::ComponentBuilder<RunnerAutoMove>& type) {
//       type.Field("speed", &RunnerAutoMove::speed)
//           .Method("Stop", &RunnerAutoMove::Stop)
//           .Order(-100);
//   }
//
// and a module's registration lists its classes by the names content gives them:
//
//   ComponentRegistry::Register<RunnerAutoMove>("RunnerAutoMove");
//
// A type with nothing to describe declares no Describe. Registering a type again (or another
// type under a taken name) replaces the earlier entry, so that tests can register their own
// small types freely, and chain fields onto what Register returns.
class ComponentRegistry {
  public:
    template <class T>
    static ComponentBuilder<T> Register(const std::string& name) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        ComponentType& type = TypeOf<T>();
        type.fields.clear();
        type.methods.clear();
        type.requiredComponents.clear();
        type.check = nullptr;
        type.executionOrder = 0;
        Add(name, type, typeid(T));
        ComponentBuilder<T> builder(type);
        // A Describe inherited from a base class names the base's builder and does not compile
        // here: the derived type must describe itself rather than lose its fields unseen.
        if constexpr (requires { &T::Describe; }) {
            T::Describe(builder);
        }
        return builder;
    }

    // nullptr when no type is registered under that name.
    static const ComponentType* Find(const std::string& name);

    // Enum fields read either a name of this table or the number of one of its values.
    template <class E>
    static void RegisterEnum(std::initializer_list<std::pair<std::string, E>> values) {
        RegisterEnum(std::vector<std::pair<std::string, E>>(values));
    }
    template <class E>
    static void RegisterEnum(const std::vector<std::pair<std::string, E>>& values) {
        static_assert(std::is_enum_v<E>);
        EnumInfo info;
        for (const auto& [name, value] : values) {
            info.values.emplace_back(name, static_cast<long long>(value));
        }
        AddEnum(typeid(E), std::move(info));
    }
    static const EnumInfo* FindEnum(const std::type_info& type) { return FindEnumInfo(type); }

  private:
    static void Add(const std::string& name, ComponentType& type, const std::type_info& info);
    static void AddEnum(const std::type_info& type, EnumInfo info);
};

}  // namespace engine
