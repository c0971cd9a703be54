#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/reflect/field_codec.h"

namespace engine {

// Codecs of plain records that content writes as objects ({"price": 300, "sprite": …}), read key
// by key so that keys left out keep the record's defaults and an unknown key is named.
// `members(record, visit)` calls `visit(name, field)` for each member; `noun` names the record
// in messages ("a shop item"), and `shape` is what a value that is no object should have been.
template <class Record, class Members>
Status ReadRecord(Record& out, const nlohmann::json& value, LoadContext& context,
                  const std::string& noun, const std::string& shape, Members members) {
    if (!value.is_object()) {
        return Fail(noun + " " + shape);
    }
    Record record;
    // Named, not bound: a lambda may not capture a structured binding on every compiler.
    for (auto entry = value.begin(); entry != value.end(); ++entry) {
        const std::string& key = entry.key();
        const nlohmann::json& member = entry.value();
        Status read = Fail(noun + " without the key \"" + key + "\"");
        members(record, [&](const char* name, auto& field) {
            if (key == name) {
                using Field = std::remove_reference_t<decltype(field)>;
                read = FieldCodec<Field>::Read(field, member, context);
                if (!read) {
                    read = Fail(noun + " whose " + key + " is " + read.error());
                }
            }
        });
        if (!read) {
            return read;
        }
    }
    out = std::move(record);
    return {};
}

template <class Record, class Members>
nlohmann::json WriteRecord(const Record& value, Members members) {
    nlohmann::json object = nlohmann::json::object();
    Record copy = value;
    members(copy, [&](const char* name, auto& field) {
        using Field = std::remove_reference_t<decltype(field)>;
        object[name] = FieldCodec<Field>::Write(field);
    });
    return object;
}

}  // namespace engine
