#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/field_codec.h"

namespace engine {

// Maps the names content uses to component types, and gives each type its designer-set fields
// and button-callable methods:
//
//   ComponentRegistry::Register<RunnerAutoMove>("RunnerAutoMove")
//       .Field("speed", &RunnerAutoMove::speed)
//       .Method("Stop", &RunnerAutoMove::Stop)
//       .Order(-100);
//
// Registering a type again (or another type under a taken name) replaces the earlier entry, so
// that tests can register their own small types freely.
class ComponentRegistry {
  public:
    template <class T>
    class Builder {
      public:
        explicit Builder(ComponentType& type) : type_(type) {}

        // `member` may belong to a base class of T (Text's colour lives in Graphic).
        template <class M, class C>
        Builder& Field(const std::string& name, M C::*member) {
            return Field<M, C>(name, member, nullptr);
        }

        // `check` vets a value that reads well against the content being loaded (that a path
        // names a file, say), failing with what was expected. The field keeps its old value when
        // the check fails.
        template <class M, class C>
        Builder& Field(const std::string& name, M C::*member,
                       Status (*check)(const M&, LoadContext&)) {
            static_assert(std::is_base_of_v<C, T>, "the field must be a member of the type");
            FieldInfo field;
            field.name = name;
            field.read = [member, check](Component& c, const nlohmann::json& value,
                                         LoadContext& context) {
                M read = static_cast<T&>(c).*member;
                Status status = FieldCodec<M>::Read(read, value, context);
                if (status && check != nullptr) {
                    status = check(read, context);
                }
                if (status) {
                    static_cast<T&>(c).*member = std::move(read);
                }
                return status;
            };
            field.write = [member](const Component& c) {
                return FieldCodec<M>::Write(static_cast<const T&>(c).*member);
            };
            Replace(type_.fields, std::move(field));
            return *this;
        }

        // A field kept behind a getter and a setter, for types that must hear of every change
        // (a volume the physics step places anew only when told). Content names it as any
        // other field; loading calls the setter once with the value read.
        template <class M, class C, class A>
        Builder& Field(const std::string& name, M (C::*get)() const, void (C::*set)(A)) {
            static_assert(std::is_base_of_v<C, T>, "the field must be a member of the type");
            static_assert(std::is_same_v<std::decay_t<A>, M>, "getter and setter must agree");
            return Field<M>(
                name, [get](const T& c) { return (c.*get)(); },
                [set](T& c, M value) { (c.*set)(std::move(value)); });
        }

        // A field kept where no member pointer reaches, such as a row of a table the component
        // holds: `get` reads it from the component and `set` stores the value read. Content
        // names it as any other field.
        template <class M>
        Builder& Field(const std::string& name, std::function<M(const T&)> get,
                       std::function<void(T&, M)> set) {
            FieldInfo field;
            field.name = name;
            field.read = [get, set](Component& c, const nlohmann::json& value,
                                    LoadContext& context) {
                M read = get(static_cast<T&>(c));
                Status status = FieldCodec<M>::Read(read, value, context);
                if (status) {
                    set(static_cast<T&>(c), std::move(read));
                }
                return status;
            };
            field.write = [get](const Component& c) {
                return FieldCodec<M>::Write(get(static_cast<const T&>(c)));
            };
            Replace(type_.fields, std::move(field));
            return *this;
        }

        // Run-time state that dumps show (a cake's wealth); content cannot set it.
        template <class M, class C>
        Builder& State(const std::string& name, M C::*member) {
            static_assert(std::is_base_of_v<C, T>, "the field must be a member of the type");
            FieldInfo field;
            field.name = name;
            field.write = [member](const Component& c) {
                return FieldCodec<M>::Write(static_cast<const T&>(c).*member);
            };
            Replace(type_.fields, std::move(field));
            return *this;
        }

        template <class C>
        Builder& Method(const std::string& name, void (C::*method)()) {
            static_assert(std::is_base_of_v<C, T>, "the method must be a member of the type");
            MethodInfo info{name, [method](Component& c) { (static_cast<T&>(c).*method)(); }};
            Replace(type_.methods, std::move(info));
            return *this;
        }

        // A method no member function is for, such as one a row of a table spells.
        Builder& Method(const std::string& name, std::function<void(T&)> call) {
            MethodInfo info{name, [call](Component& c) { call(static_cast<T&>(c)); }};
            Replace(type_.methods, std::move(info));
            return *this;
        }

        Builder& Order(int executionOrder) {
            type_.executionOrder = executionOrder;
            return *this;
        }

        // Runs after every field of the content's T has been read, with the whole component.
        Builder& Check(Status (*check)(const T&, LoadContext&)) {
            type_.check = [check](const Component& c, LoadContext& context) {
                return check(static_cast<const T&>(c), context);
            };
            return *this;
        }

        // Content that adds T to an object without these (by registered name) stops loading.
        Builder& Requires(std::vector<std::string> typeNames) {
            type_.requiredComponents = std::move(typeNames);
            return *this;
        }

      private:
        template <class Info>
        static void Replace(std::vector<Info>& list, Info info) {
            for (Info& existing : list) {
                if (existing.name == info.name) {
                    existing = std::move(info);
                    return;
                }
            }
            list.push_back(std::move(info));
        }

        ComponentType& type_;
    };

    template <class T>
    static Builder<T> Register(const std::string& name) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        ComponentType& type = TypeOf<T>();
        type.fields.clear();
        type.methods.clear();
        type.requiredComponents.clear();
        type.check = nullptr;
        type.executionOrder = 0;
        Add(name, type, typeid(T));
        return Builder<T>(type);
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
