/*
 * Converts component fields between JSON and C++ values, with the codec chosen at compile time
 * from the field's type. A Read checks the kind of JSON value, then its range or meaning, and
 * assigns the output last; values with several parts are gathered in a local first. Codecs for
 * compound types call the codecs of their parts and build the inner failure text into their own
 * message or replace it. The LoadContext is handed down the same way, for references that need the
 * file's ids and template paths that need the content. Enum names are looked up at run time, so
 * they must be registered before such a field is read.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/result.h"
#include "engine/math/gradient.h"
#include "engine/math/types.h"
#include "engine/reflect/load_context.h"
#include "engine/reflect/template_ref.h"

namespace engine {

// The names of one enum type as content spells its values.
struct EnumInfo {
    // The order matters: Choices lists names in this order, and the first of several names for one
    // value is the one written back.
    std::vector<std::pair<std::string, long long>> values;

    // Null when no name is listed for the value.
    const std::string* NameOf(long long value) const;
    // Matches the exact spelling, case included; `value` is left untouched when the name is
    // unknown.
    bool ValueOf(const std::string& name, long long& value) const;
    // "one of Left, Right"
    std::string Choices() const;
};

// Null means the enum type has no registered names; the enum codec then refuses to read and writes
// plain numbers.
const EnumInfo* FindEnumInfo(const std::type_info& type);
// The registered name of a component type, or the C++ name without namespaces.
std::string TypeDisplayName(const std::type_info& type);
// "a Canvas", "an Image".
std::string WithArticle(const std::string& noun);
// Names from the root of the object's hierarchy: "Canvas/StartPanel/Button".
std::string ObjectPath(const GameObject& object);

// Whether a number read from content is a float the game can compute with: 1e308 is a finite
// double but an infinite float.
inline bool FitsFloat(double v) {
    // The largest float is about 3.4e38. NaN fails too, since a comparison with it is false.
    return std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max());
}

// How a designer-set field of type T reads from content and writes back. Read leaves `out` alone
// and fails with what was expected ("an integer") when the value does not fit; Write spells the
// value as content would. Types without a codec do not compile as fields.
template <class T, class Enable = void>
struct FieldCodec;

// Covers the integer types of each width. bool counts as integral in C++ but is left out here, as
// it has its own codec that takes only true or false.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static Status Read(T& out, const nlohmann::json& value, LoadContext&) {
        // Unsigned comes first because is_number_integer is also true for unsigned values, and one
        // above the int64_t maximum would not survive being fetched as signed. std::in_range
        // compares across signedness without wrapping: 300 for a uint8_t fails with "an integer
        // from 0 to 255".
        if (value.is_number_unsigned()) {
            const auto v = value.get<std::uint64_t>();
            if (!std::in_range<T>(v)) {
                return Fail(Range());
            }
            out = static_cast<T>(v);
            return {};
        }
        if (value.is_number_integer()) {
            const auto v = value.get<std::int64_t>();
            if (!std::in_range<T>(v)) {
                return Fail(Range());
            }
            out = static_cast<T>(v);
            return {};
        }
        if (value.is_number_float()) {
            // Hand-written content says 20.0 as often as 20.
            const double v = value.get<double>();
            if (v != std::floor(v)) {
                return Fail("an integer");
            }
            // The upper bound is "not below max + 1" because the largest 64-bit integer is not
            // exact as a double: it rounds up to 2^63, so a test for "above max" would let 2^63
            // through to a cast with undefined behaviour. For a 32-bit int, 2147483647.0 passes
            // and 2147483648.0 is refused.
            if (v < static_cast<double>(std::numeric_limits<T>::min()) ||
                v >= static_cast<double>(std::numeric_limits<T>::max()) + 1.0) {
                return Fail(Range());
            }
            out = static_cast<T>(v);
            return {};
        }
        return Fail("an integer");
    }
    static nlohmann::json Write(const T& value) { return value; }

  private:
    static std::string Range() {
        return "an integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
               std::to_string(std::numeric_limits<T>::max());
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static Status Read(T& out, const nlohmann::json& value, LoadContext&) {
        if (!value.is_number()) {
            return Fail("a number");
        }
        const double v = value.get<double>();
        // The check is made on the double, before the cast: narrowing a value outside T's range is
        // undefined behaviour. For a float field 1e308 stops here, while a double field accepts
        // it.
        if (!std::isfinite(v) ||
            std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max())) {
            return Fail("a number within the range of a float");
        }
        out = static_cast<T>(v);
        return {};
    }
    static nlohmann::json Write(const T& value) { return value; }
};

template <>
struct FieldCodec<bool> {
    static Status Read(bool& out, const nlohmann::json& value, LoadContext&) {
        // Numbers are refused, so 0 and 1 do not pass for false and true.
        if (!value.is_boolean()) {
            return Fail("true or false");
        }
        out = value.get<bool>();
        return {};
    }
    static nlohmann::json Write(const bool& value) { return value; }
};

template <>
struct FieldCodec<std::string> {
    static Status Read(std::string& out, const nlohmann::json& value, LoadContext&) {
        // Nothing is converted to text: a bare 5 is refused where "5" is read. An empty string is
        // accepted.
        if (!value.is_string()) {
            return Fail("a string");
        }
        out = value.get<std::string>();
        return {};
    }
    static nlohmann::json Write(const std::string& value) { return value; }
};

template <glm::length_t L, glm::qualifier Q>
struct FieldCodec<glm::vec<L, float, Q>> {
    using Vec = glm::vec<L, float, Q>;
    static Status Read(Vec& out, const nlohmann::json& value, LoadContext&) {
        const std::string expected = "a list of " + std::to_string(L) + " numbers";
        if (!value.is_array() || value.size() != static_cast<std::size_t>(L)) {
            return Fail(expected);
        }
        // Filled apart from `out`, so that a bad third number does not leave the first two already
        // changed.
        Vec result;
        for (glm::length_t i = 0; i < L; ++i) {
            const nlohmann::json& item = value[static_cast<std::size_t>(i)];
            if (!item.is_number()) {
                return Fail(expected);
            }
            if (!FitsFloat(item.get<double>())) {
                return Fail(expected + " within the range of a float");
            }
            result[i] = item.get<float>();
        }
        out = result;
        return {};
    }
    static nlohmann::json Write(const Vec& value) {
        nlohmann::json list = nlohmann::json::array();
        for (glm::length_t i = 0; i < L; ++i) {
            list.push_back(value[i]);
        }
        return list;
    }
};

// Whole numbers, as sizes in pixels are: [512, 512].
template <glm::length_t L, glm::qualifier Q>
struct FieldCodec<glm::vec<L, int, Q>> {
    using Vec = glm::vec<L, int, Q>;
    static Status Read(Vec& out, const nlohmann::json& value, LoadContext& context) {
        const std::string expected = "a list of " + std::to_string(L) + " integers";
        if (!value.is_array() || value.size() != static_cast<std::size_t>(L)) {
            return Fail(expected);
        }
        Vec result;
        for (glm::length_t i = 0; i < L; ++i) {
            // Going through the int codec lets [512.0, 512] pass and stops [512.5, 512]. Its own
            // message is dropped in favour of the one describing the whole list.
            if (!FieldCodec<int>::Read(result[i], value[static_cast<std::size_t>(i)], context)) {
                return Fail(expected);
            }
        }
        out = result;
        return {};
    }
    static nlohmann::json Write(const Vec& value) {
        nlohmann::json list = nlohmann::json::array();
        for (glm::length_t i = 0; i < L; ++i) {
            list.push_back(value[i]);
        }
        return list;
    }
};

// Reads the number lists and hex strings that ParseHexColour and the list branch accept, but
// writes four numbers whichever form was read. As a full specialisation it is no template, so its
// bodies can sit in the .cpp file.
template <>
struct FieldCodec<Color> {
    static Status Read(Color& out, const nlohmann::json& value, LoadContext& context);
    static nlohmann::json Write(const Color& value);
};

// {"colorKeys": [{"color": "#ffcc00", "time": 0}, ...]}, times from 0 to 1.
template <>
struct FieldCodec<Gradient> {
    static Status Read(Gradient& out, const nlohmann::json& value, LoadContext& context);
    static nlohmann::json Write(const Gradient& value);
};

// Content may give an enum by registered name or by number. A number is accepted only if some name
// is registered for it, so content cannot produce a value outside the table.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static Status Read(E& out, const nlohmann::json& value, LoadContext&) {
        const EnumInfo* info = FindEnumInfo(typeid(E));
        if (info == nullptr) {
            return Fail("a value of " + TypeDisplayName(typeid(E)) +
                        ", whose names are not registered");
        }
        long long v = 0;
        if (value.is_string() && info->ValueOf(value.get<std::string>(), v)) {
            out = static_cast<E>(v);
            return {};
        }
        // Only JSON integers count here; unlike an integer field, an enum field refuses 1.0.
        if (value.is_number_integer() && info->NameOf(value.get<long long>()) != nullptr) {
            out = static_cast<E>(value.get<long long>());
            return {};
        }
        return Fail(info->Choices());
    }
    static nlohmann::json Write(const E& value) {
        const long long v = static_cast<long long>(value);
        const EnumInfo* info = FindEnumInfo(typeid(E));
        const std::string* name = info != nullptr ? info->NameOf(v) : nullptr;
        // A value without a registered name, or of an unregistered type, is written as its number.
        return name != nullptr ? nlohmann::json(*name) : nlohmann::json(v);
    }
};

// References name objects by their local id within the same file.
template <>
struct FieldCodec<Ref<GameObject>> {
    static Status Read(Ref<GameObject>& out, const nlohmann::json& value, LoadContext& context) {
        if (value.is_null()) {
            out = nullptr;
            return {};
        }
        // A value that is not a string and an id that is not found both end as null here, and so
        // share one message.
        GameObject* object =
            value.is_string() ? context.FindLocal(value.get<std::string>()) : nullptr;
        if (object == nullptr) {
            return Fail("the id of an object in this file, or null");
        }
        out = object;
        return {};
    }
    static nlohmann::json Write(const Ref<GameObject>& value) {
        const GameObject* object = value.Get();
        // Writes the object's path from its hierarchy root, or null when the reference yields no
        // object.
        return object != nullptr ? nlohmann::json(ObjectPath(*object)) : nlohmann::json(nullptr);
    }
};

// Handles references to component types; Ref<GameObject> has its own codec above. std::is_base_of
// needs the full definition of T, so a forward declaration of the component is not enough where
// such a field is declared to the codec.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static Status Read(Ref<T>& out, const nlohmann::json& value, LoadContext& context) {
        if (value.is_null()) {
            out = nullptr;
            return {};
        }
        GameObject* object =
            value.is_string() ? context.FindLocal(value.get<std::string>()) : nullptr;
        // The id names an object, and the component is then fetched from it by type. Null
        // therefore covers a wrong JSON kind, an unknown id and an object lacking the component.
        T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
        if (component == nullptr) {
            return Fail("the id of an object in this file with " +
                        WithArticle(TypeDisplayName(typeid(T))) + ", or null");
        }
        out = component;
        return {};
    }
    static nlohmann::json Write(const Ref<T>& value) {
        const T* component = value.Get();
        return component != nullptr ? nlohmann::json(ObjectPath(*component->gameObject()))
                                    : nlohmann::json(nullptr);
    }
};

// Works for any element type that has a codec, lists of lists included, and an empty list gives an
// empty vector.
template <class X, class A>
struct FieldCodec<std::vector<X, A>> {
    static Status Read(std::vector<X, A>& out, const nlohmann::json& value, LoadContext& context) {
        if (!value.is_array()) {
            return Fail("a list");
        }
        std::vector<X, A> items;
        items.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            X item{};
            if (const Status read = FieldCodec<X>::Read(item, value[i], context); !read) {
                // The element's own message is nested, with a zero-based index: [1, "x"] for a
                // list of integers fails with "a list in which item 1 is an integer".
                return Fail("a list in which item " + std::to_string(i) + " is " + read.error());
            }
            items.push_back(std::move(item));
        }
        // Replaces the old contents as a whole; items are not appended to what the field held.
        out = std::move(items);
        return {};
    }
    static nlohmann::json Write(const std::vector<X, A>& value) {
        nlohmann::json list = nlohmann::json::array();
        for (const X& item : value) {
            list.push_back(FieldCodec<X>::Write(item));
        }
        return list;
    }
};

// Reading needs a context with open content unless the value is null, because the path is checked
// before it is stored.
template <>
struct FieldCodec<TemplateRef> {
    static Status Read(TemplateRef& out, const nlohmann::json& value, LoadContext& context);
    static nlohmann::json Write(const TemplateRef& value);
};

}  // namespace engine
