#include "engine/render/render_components.h"

#include "engine/core/world.h"
#include "engine/reflect/component_registry.h"
#include "engine/reflect/load_context.h"
#include "engine/render/asset_path_codecs.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/occluder_fade.h"
#include "engine/render/outline.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_assets.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"

namespace engine {
namespace {

// Checks through the renderer's cache when one is up, else through a scratch one, so content
// is checked the same way headless and in a window.
template <class Check>
Status CheckAsset(Check check) {
    if (RenderAssets* assets = World::CurrentService<RenderAssets>()) {
        return check(*assets);
    }
    RenderAssets scratch;
    return check(scratch);
}

// What each kind of asset path reads as, and what it must name.
struct PathKind {
    const char* expected;
    const char* loads;
    Status (RenderAssets::*check)(ContentFolder*, const std::string&);
};

// The errors are worded as what was wanted, not as what went wrong, and CheckTargetSize keeps to
// the same form.
constexpr PathKind MeshKind{"a built-in shape or the path of a mesh", "a mesh that loads",
                            &RenderAssets::CheckMesh};
constexpr PathKind MaterialKind{"the path of a material", "a material that loads",
                                &RenderAssets::CheckMaterial};
constexpr PathKind TextureKind{"the path of a picture", "a picture that loads",
                               &RenderAssets::CheckTexture};

// The asset loads from the folder the field is read from.
template <class PathType>
Status ReadPath(PathType& out, const nlohmann::json& value, const PathKind& kind,
                LoadContext& context) {
    if (!value.is_string()) {
        return Fail(kind.expected);
    }
    const std::string path = value.get<std::string>();
    const Status loads = CheckAsset(
        [&](RenderAssets& assets) { return (assets.*kind.check)(context.database(), path); });
    if (!loads) {
        return Fail(std::string(kind.loads) + " (" + loads.error() + ")");
    }
    out.path = path;
    return {};
}

}  // namespace

Status CheckPicturePath(const std::string& path, LoadContext& context) {
    if (path.empty()) {
        return {};
    }
    if (const Status loads = CheckAsset([&](RenderAssets& assets) {
            return (assets.*TextureKind.check)(context.database(), path);
        });
        !loads) {
        return Fail(std::string(TextureKind.loads) + " (" + loads.error() + ")");
    }
    return {};
}

Status FieldCodec<MeshPath>::Read(MeshPath& out, const nlohmann::json& value,
                                  LoadContext& context) {
    return ReadPath(out, value, MeshKind, context);
}

// A bare string, the same form that Read takes, so what is written can be read back.
nlohmann::json FieldCodec<MeshPath>::Write(const MeshPath& value) {
    return value.path;
}

Status FieldCodec<MaterialPath>::Read(MaterialPath& out, const nlohmann::json& value,
                                      LoadContext& context) {
    return ReadPath(out, value, MaterialKind, context);
}

nlohmann::json FieldCodec<MaterialPath>::Write(const MaterialPath& value) {
    return value.path;
}

Status FieldCodec<TexturePath>::Read(TexturePath& out, const nlohmann::json& value,
                                     LoadContext& context) {
    return ReadPath(out, value, TextureKind, context);
}

nlohmann::json FieldCodec<TexturePath>::Write(const TexturePath& value) {
    return value.path;
}

void RegisterRenderComponents() {
    ComponentRegistry::RegisterEnum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                                                 {"UpperCenter", TextAnchor::UpperCenter},
                                                 {"UpperRight", TextAnchor::UpperRight},
                                                 {"MiddleLeft", TextAnchor::MiddleLeft},
                                                 {"MiddleCenter", TextAnchor::MiddleCenter},
                                                 {"MiddleRight", TextAnchor::MiddleRight},
                                                 {"LowerLeft", TextAnchor::LowerLeft},
                                                 {"LowerCenter", TextAnchor::LowerCenter},
                                                 {"LowerRight", TextAnchor::LowerRight}});
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<Light>("Light");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<WorldText>("WorldText");
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<OccluderFade>("OccluderFade");
    ComponentRegistry::Register<Outline>("Outline");
}

}  // namespace engine
