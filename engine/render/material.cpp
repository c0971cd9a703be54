#include "engine/render/material.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/reflect/field_codec.h"

namespace engine {
namespace {

template <class T>
bool ReadKey(const nlohmann::json& description, const char* key, T& out, LoadContext& context,
             std::string& error) {
    const auto it = description.find(key);
    if (it == description.end()) {
        return true;
    }
    if (const Status read = FieldCodec<T>::Read(out, *it, context); !read) {
        error = std::string(key) + ": expected " + read.error() + ", got " + it->dump();
        return false;
    }
    return true;
}

bool ReadMaterial(const nlohmann::json& description, Material& out, LoadContext& context,
                  std::string& error) {
    if (!description.is_object()) {
        error = "expected an object with the material's colour, texture and flags";
        return false;
    }
    for (const auto& [key, value] : description.items()) {
        static const char* const known[] = {"color", "texture",     "offset",
                                            "scale", "transparent", "unlit"};
        if (std::find(std::begin(known), std::end(known), key) == std::end(known)) {
            error = "unknown key \"" + key +
                    "\" (a material has color, texture, offset, scale, "
                    "transparent and unlit)";
            return false;
        }
    }
    Material material;
    if (!ReadKey(description, "color", material.color, context, error) ||
        !ReadKey(description, "texture", material.mainTexture, context, error) ||
        !ReadKey(description, "offset", material.mainTextureOffset, context, error) ||
        !ReadKey(description, "scale", material.mainTextureScale, context, error) ||
        !ReadKey(description, "transparent", material.transparent, context, error) ||
        !ReadKey(description, "unlit", material.unlit, context, error)) {
        return false;
    }
    out = std::move(material);
    return true;
}

}  // namespace

Result<Material> ParseMaterial(const nlohmann::json& description, ContentFolder* content) {
    Material material;
    LoadContext context(content, nullptr);
    if (std::string error; !ReadMaterial(description, material, context, error)) {
        return Fail(error);
    }
    return material;
}

}  // namespace engine
