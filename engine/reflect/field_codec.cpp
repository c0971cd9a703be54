/*
 * Holds the parts of the field codecs that are not templates: enum name lookup, wording helpers
 * for messages, and the reading and writing of colours, gradients and template paths. The gradient
 * codec passes each key's colour to the colour codec, and template paths are checked against the
 * open content through the LoadContext. Each Read assigns its output only once the whole value has
 * passed, so a failed read leaves the field's earlier value in place.
 */
#include "engine/reflect/field_codec.h"

#include <cctype>

namespace engine {
namespace {

constexpr const char* ColourExpected =
    "a colour: [r, g, b] or [r, g, b, a] with numbers from 0 to 1, or \"#RRGGBB\" or "
    "\"#RRGGBBAA\"";

bool ParseHexColour(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        // The digits are checked first because std::stoi would accept a sign or a leading space,
        // as in "+f", and would throw where it finds no digits at all.
        if (!std::isxdigit(static_cast<unsigned char>(text[i])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 1]))) {
            return false;
        }
        // For "#ff8000" the pairs at 1, 3 and 5 give 255, 128 and 0, hence 1.0, about 0.502 and
        // 0.0; alpha has no pair and keeps its 1.0.
        channels[c] = static_cast<float>(std::stoi(text.substr(i, 2), nullptr, 16)) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

const std::string* EnumInfo::NameOf(long long value) const {
    // When two names share a value, the first one listed is returned. The pointer leads into
    // `values`, so it lasts only while that entry stays in place.
    for (const auto& [name, v] : values) {
        if (v == value) {
            return &name;
        }
    }
    return nullptr;
}

bool EnumInfo::ValueOf(const std::string& name, long long& value) const {
    for (const auto& [n, v] : values) {
        if (n == name) {
            value = v;
            return true;
        }
    }
    return false;
}

std::string EnumInfo::Choices() const {
    std::string text = "one of";
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += (i == 0 ? " " : ", ") + values[i].first;
    }
    return text;
}

std::string WithArticle(const std::string& noun) {
    const bool vowel =
        !noun.empty() && std::string("AEIOUaeiou").find(noun[0]) != std::string::npos;
    return (vowel ? "an " : "a ") + noun;
}

std::string ObjectPath(const GameObject& object) {
    std::string path = object.name;
    // Climbs from the parent to the root, putting each ancestor's name in front; a root object
    // yields just its own name.
    for (const Transform* t = object.transform()->parent(); t != nullptr; t = t->parent()) {
        path = t->gameObject()->name + "/" + path;
    }
    return path;
}

Status FieldCodec<Color>::Read(Color& out, const nlohmann::json& value, LoadContext&) {
    if (value.is_string()) {
        if (!ParseHexColour(value.get<std::string>(), out)) {
            return Fail(ColourExpected);
        }
        return {};
    }
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
        return Fail(ColourExpected);
    }
    // A list of three numbers leaves the fourth channel at 1, so the colour is opaque.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number() || value[i].get<double>() < 0.0 || value[i].get<double>() > 1.0) {
            return Fail(ColourExpected);
        }
        channels[i] = value[i].get<float>();
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return {};
}

nlohmann::json FieldCodec<Color>::Write(const Color& value) {
    return nlohmann::json::array({value.r, value.g, value.b, value.a});
}

Status FieldCodec<Gradient>::Read(Gradient& out, const nlohmann::json& value,
                                  LoadContext& context) {
    constexpr const char* Expected =
        "a gradient: {\"colorKeys\": [{\"color\": a colour, \"time\": 0 to 1}, ...]}";
    if (!value.is_object() || !value.contains("colorKeys") || !value["colorKeys"].is_array()) {
        return Fail(Expected);
    }
    Gradient read;
    for (const nlohmann::json& key : value["colorKeys"]) {
        Gradient::ColorKey k;
        if (!key.is_object() || !key.contains("color") || !key.contains("time") ||
            !key["time"].is_number() || key["time"].get<double>() < 0.0 ||
            key["time"].get<double>() > 1.0) {
            return Fail(Expected);
        }
        if (const Status colour = FieldCodec<Color>::Read(k.color, key["color"], context);
            !colour) {
            // The number of keys accepted so far is the zero-based index of the failing one: a bad
            // second colour is reported as "colour key 1".
            return Fail("colour key " + std::to_string(read.colorKeys.size()) + ": " +
                        colour.error());
        }
        k.time = key["time"].get<float>();
        read.colorKeys.push_back(k);
    }
    out = std::move(read);
    return {};
}

nlohmann::json FieldCodec<Gradient>::Write(const Gradient& value) {
    nlohmann::json keys = nlohmann::json::array();
    for (const Gradient::ColorKey& key : value.colorKeys) {
        // Each inner pair begins with a string, which makes nlohmann build an object here and not
        // a list of lists.
        keys.push_back({{"color", FieldCodec<Color>::Write(key.color)}, {"time", key.time}});
    }
    return {{"colorKeys", keys}};
}

Status FieldCodec<TemplateRef>::Read(TemplateRef& out, const nlohmann::json& value,
                                     LoadContext& context) {
    // Null stands for the empty reference, matching what Write produces for one.
    if (value.is_null()) {
        out = {};
        return {};
    }
    if (!value.is_string()) {
        return Fail("the path of a template, or null");
    }
    if (const Status found = context.CheckTemplate(value.get<std::string>()); !found) {
        return Fail("the path of a template (" + found.error() + ")");
    }
    out = {value.get<std::string>()};
    return {};
}

nlohmann::json FieldCodec<TemplateRef>::Write(const TemplateRef& value) {
    return value.empty() ? nlohmann::json(nullptr) : nlohmann::json(value.path);
}

}  // namespace engine
