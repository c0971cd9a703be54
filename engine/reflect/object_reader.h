#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/reflect/field_codec.h"
#include "engine/reflect/json_excerpt.h"

namespace engine {

// The numbers a key takes, both ends included unless `above` refuses the low end itself ("a
// positive number").
struct NumberRange {
    double low;
    double high;
    bool above = false;

    bool Holds(double v) const { return (above ? v > low : v >= low) && v <= high; }
};

// The keys of one object of a content document that describes something to build (a mesh, a
// texture, a synthesised sound, an animation clip, the project), read one typed value at a time.
// It remembers each key asked for, so that a typo ("colour", "duraton") is refused rather than
// quietly giving the default, and it stops at the first fault with one message. Each kind of
// document words its messages its own way, which its Wording says.
template <class Json>
class ObjectReader {
  public:
    struct Wording {
        // A value of the wrong kind, or out of range.
        std::function<std::string(const std::string& key, const std::string& expected,
                                  const Json& got)>
            wrong;
        // A key that must be there is not.
        std::function<std::string(const std::string& key, const std::string& expected)> missing;
        // A key nothing asked for; `known` lists those asked for, by name.
        std::function<std::string(const std::string& key, const std::string& known)> unknown;
    };

    // "Box: 'radius' must be …, got -1", "texture 'solid': unknown key 'colour' (allowed: …)":
    // values quoted whole, after `prefix`. No key is required.
    static Wording QuotingKeys(const std::string& prefix) {
        return {[prefix](const std::string& key, const std::string& expected, const Json& got) {
                    return prefix + "'" + key + "' must be " + expected + ", got " + got.dump();
                },
                {},
                [prefix](const std::string& key, const std::string& known) {
                    return prefix + "unknown key '" + key + "' (allowed: " + known + ")";
                }};
    }

    // "Anims/Spin.json: curves[0].keys: expected …, got …": the file, then the key's place
    // (`scope` and the key), values quoted as excerpts. Unknown keys are the reader's to word.
    static Wording NamingFile(const std::string& file, const std::string& scope = "") {
        const std::string at = file + ": " + (scope.empty() ? "" : scope + ".");
        return {[at](const std::string& key, const std::string& expected, const Json& got) {
                    return at + key + ": expected " + expected + ", got " + Shown(got);
                },
                [at](const std::string& key, const std::string& expected) {
                    return at + key + ": missing, expected " + expected;
                },
                {}};
    }

    ObjectReader(const Json& object, Wording wording, std::string& error)
        : object_(object), wording_(std::move(wording)), error_(error) {}

    const Json& object() const { return object_; }

    // The value of `key`, or null when the object has none; the key is known from now on.
    const Json* Find(const std::string& key) {
        known_.insert(key);
        const auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }

    void Allow(std::initializer_list<const char*> keys) { known_.insert(keys.begin(), keys.end()); }

    // Fails with the first key of the object that nothing found or allowed.
    bool NoOtherKeys() {
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            if (known_.count(it.key()) == 0) {
                std::string known;
                for (const std::string& k : known_) {
                    known += (known.empty() ? "" : ", ") + k;
                }
                return Fail(wording_.unknown(it.key(), known));
            }
        }
        return true;
    }

    // Each read below leaves `out` alone when the key is missing, which is a fault only when the
    // key is `required`.
    template <class T>
    bool Number(const std::string& key, NumberRange range, const std::string& expected, T& out,
                bool required = false) {
        const Json* value = nullptr;
        if (!Present(key, expected, required, value)) {
            return false;
        }
        if (value == nullptr) {
            return true;
        }
        if (!Holds(*value, range)) {
            return Wrong(key, expected, *value);
        }
        out = value->template get<T>();
        return true;
    }

    // "an integer from 1 to 256" is what a fault says.
    template <class T>
    bool Integer(const std::string& key, long long least, long long most, T& out,
                 bool required = false) {
        const std::string expected =
            "an integer from " + std::to_string(least) + " to " + std::to_string(most);
        const Json* value = nullptr;
        if (!Present(key, expected, required, value)) {
            return false;
        }
        if (value == nullptr) {
            return true;
        }
        if (!IsInteger(*value, least, most)) {
            return Wrong(key, expected, *value);
        }
        out = value->template get<T>();
        return true;
    }

    bool Boolean(const std::string& key, const std::string& expected, bool& out) {
        const Json* value = Find(key);
        if (value == nullptr) {
            return true;
        }
        if (!value->is_boolean()) {
            return Wrong(key, expected, *value);
        }
        out = value->template get<bool>();
        return true;
    }

    // The index in `words` of the string the key holds.
    bool Choice(const std::string& key, const std::vector<std::string>& words,
                const std::string& expected, int& out, bool required = false) {
        const Json* value = nullptr;
        if (!Present(key, expected, required, value)) {
            return false;
        }
        if (value == nullptr) {
            return true;
        }
        const int index = IndexOf(*value, words);
        if (index < 0) {
            return Wrong(key, expected, *value);
        }
        out = index;
        return true;
    }

    static bool Holds(const Json& value, NumberRange range) {
        return value.is_number() && range.Holds(value.template get<double>());
    }

    static bool IsInteger(const Json& value, long long least, long long most) {
        if (value.is_number_unsigned()) {
            const auto v = value.template get<std::uint64_t>();
            return most >= 0 && v <= static_cast<std::uint64_t>(most) &&
                   static_cast<long long>(v) >= least;
        }
        return value.is_number_integer() && value.template get<long long>() >= least &&
               value.template get<long long>() <= most;
    }

    static int IndexOf(const Json& value, const std::vector<std::string>& words) {
        if (!value.is_string()) {
            return -1;
        }
        const auto it = std::find(words.begin(), words.end(), value.template get<std::string>());
        return it == words.end() ? -1 : static_cast<int>(it - words.begin());
    }

    // A value as a field of type T reads from content (see FieldCodec), without its message.
    template <class T>
    static bool ReadValue(const Json& value, T& out) {
        LoadContext none(nullptr, nullptr);
        return static_cast<bool>(FieldCodec<T>::Read(out, nlohmann::json(value), none));
    }

    bool Wrong(const std::string& key, const std::string& expected, const Json& got) {
        return Fail(wording_.wrong(key, expected, got));
    }
    bool Missing(const std::string& key, const std::string& expected) {
        return Fail(wording_.missing(key, expected));
    }
    bool Fail(const std::string& message) {
        error_ = message;
        return false;
    }

  private:
    // Finds `key` into `value` (null when it is missing); false when a required key is missing.
    bool Present(const std::string& key, const std::string& expected, bool required,
                 const Json*& value) {
        value = Find(key);
        return value != nullptr || !required || Missing(key, expected);
    }

    const Json& object_;
    Wording wording_;
    std::string& error_;
    std::set<std::string> known_;
};

}  // namespace engine
