#pragma once

#include "engine/reflect/field_codec.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture_path.h"

namespace engine {

// Mesh, material and picture paths read from content are checked when the content loads, so a
// misspelt one stops the load with a message naming it instead of drawing nothing later.
template <>
struct FieldCodec<MeshPath> {
    static Status Read(MeshPath& out, const nlohmann::json& value, LoadContext& context);
    static nlohmann::json Write(const MeshPath& value);
};

template <>
struct FieldCodec<MaterialPath> {
    static Status Read(MaterialPath& out, const nlohmann::json& value, LoadContext& context);
    static nlohmann::json Write(const MaterialPath& value);
};

template <>
struct FieldCodec<TexturePath> {
    static Status Read(TexturePath& out, const nlohmann::json& value, LoadContext& context);
    static nlohmann::json Write(const TexturePath& value);
};

}  // namespace engine
