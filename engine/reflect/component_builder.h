#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/reflect/field_codec.h"

namespace engine {

// Fills one component type's entry: its designer-set fields, in the order content and load
// errors list them, its button-callable methods, checks and execution order. A component class
// gets one in its Describe, which `ComponentRegistry::Register` calls.
template <class T>
class ComponentBuilder {
  public:
    explicit ComponentBuilder(ComponentType& type) : type_(type) {}

    // `member` may belong to a base class of T (Text's colour lives in Graphic).
    template <class M, class C>
    ComponentBuilder& Field(const std::string& name, M C::*member) {
        return Field<M, C>(name, member, nullptr);
    }

    // `check` vets a value that reads well against the content being loaded (that a path
    // names a file, say), failing with what was expected. The field keeps its old value when
    // the check fails.
    template <class M, class C>
    ComponentBuilder& Field(const std::string& name, M C::*member,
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
    ComponentBuilder& Field(const std::string& name, M (C::*get)() const, void (C::*set)(A)) {
        static_assert(std::is_base_of_v<C, T>, "the field must be a member of the type");
        static_assert(std::is_same_v<std::decay_t<A>, M>, "getter and setter must agree");
        return Field<M>(
            name, [get](const T& c) { return (c.*get)(); },
            [set](T& c, M value) { (c.*set)(std::move(value)); });
    }

    // A field kept where no member pointer reaches, such as a row of a table the component
    // holds: `get` reads it from the component and `set` stores the value read. Content names
    // it as any other field.
    template <class M>
    ComponentBuilder& Field(const std::string& name, std::function<M(const T&)> get,
                            std::function<void(T&, M)> set) {
        FieldInfo field;
        field.name = name;
        field.read = [get, set](Component& c, const nlohmann::json& value, LoadContext& context) {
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
    ComponentBuilder& State(const std::string& name, M C::*member) {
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
    ComponentBuilder& Method(const std::string& name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>, "the method must be a member of the type");
        MethodInfo info{name, [method](Component& c) { (static_cast<T&>(c).*method)(); }};
        Replace(type_.methods, std::move(info));
        return *this;
    }

    // A method no member function is for, such as one a row of a table spells.
    ComponentBuilder& Method(const std::string& name, std::function<void(T&)> call) {
        MethodInfo info{name, [call](Component& c) { call(static_cast<T&>(c)); }};
        Replace(type_.methods, std::move(info));
        return *this;
    }

    ComponentBuilder& Order(int executionOrder) {
        type_.executionOrder = executionOrder;
        return *this;
    }

    // Runs after every field of the content's T has been read, with the whole component.
    ComponentBuilder& Check(Status (*check)(const T&, LoadContext&)) {
        type_.check = [check](const Component& c, LoadContext& context) {
            return check(static_cast<const T&>(c), context);
        };
        return *this;
    }

    // The same type seen as a base class of it, for a base that lists the fields it holds once for
    // every type made from it (each slammer's range and speed).
    template <class Base>
    ComponentBuilder<Base> As() {
        static_assert(std::is_base_of_v<Base, T>, "only a base class of the type");
        return ComponentBuilder<Base>(type_);
    }

    // Content that adds T to an object without these (by registered name) stops loading.
    ComponentBuilder& Requires(std::vector<std::string> typeNames) {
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

}  // namespace engine
