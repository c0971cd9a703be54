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

// A picture of the size a texture may have; a mistyped size would otherwise ask the driver for
// gigabytes.
Status CheckTargetSize(const glm::ivec2& size, LoadContext&) {
    if (size.x < 1 || size.y < 1 || size.x > Camera::MaxTargetSize ||
        size.y > Camera::MaxTargetSize) {
        return Fail("a width and a height from 1 to " + std::to_string(Camera::MaxTargetSize) +
                    " pixels");
    }
    return {};
}

Status CheckParticleCount(const int& count, LoadContext&) {
    if (count < 0 || count > ParticleSystem::MaxCount) {
        return Fail("an integer from 0 to " + std::to_string(ParticleSystem::MaxCount));
    }
    return {};
}

Status CheckParticleRate(const float& rate, LoadContext&) {
    if (rate < 0.0f || rate > static_cast<float>(ParticleSystem::MaxCount)) {
        return Fail("a number of particles a second from 0 to " +
                    std::to_string(ParticleSystem::MaxCount));
    }
    return {};
}

Status CheckParticleLifetime(const float& seconds, LoadContext&) {
    if (!(seconds > 0.0f) || seconds > ParticleSystem::MaxLifetime) {
        return Fail("a number of seconds above 0 and at most " +
                    std::to_string(static_cast<int>(ParticleSystem::MaxLifetime)));
    }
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
    ComponentRegistry::Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("horizonColor", &Camera::horizonColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("targetTexture", &Camera::targetTexture)
        .Field("targetSize", &Camera::targetSize, CheckTargetSize);
    ComponentRegistry::Register<Light>("Light")
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("ambientColor", &Light::ambientColor)
        .Field("fog", &Light::fog)
        .Field("fogStart", &Light::fogStart)
        .Field("fogEnd", &Light::fogEnd);
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer")
        .Field("mesh", &MeshRenderer::mesh)
        .Field("materials", &MeshRenderer::materials);
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime, CheckParticleLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSizeFactor", &ParticleSystem::endSizeFactor)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("rateOverTime", &ParticleSystem::rateOverTime, CheckParticleRate)
        .Field("burstCount", &ParticleSystem::burstCount, CheckParticleCount)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("coneAngle", &ParticleSystem::coneAngle)
        .Field("maxParticles", &ParticleSystem::maxParticles, CheckParticleCount)
        .Field("material", &ParticleSystem::material)
        .Field("mesh", &ParticleSystem::mesh)
        .Field("spinSpeed", &ParticleSystem::spinSpeed)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop);
    ComponentRegistry::Register<WorldText>("WorldText")
        .Field("text", &WorldText::text)
        .Field("characterSize", &WorldText::characterSize)
        .Field("color", &WorldText::color)
        .Field("alignment", &WorldText::alignment)
        .Field("overlay", &WorldText::overlay);
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite, CheckPicturePath)
        .Field("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size)
        .Field("overlay", &SpriteRenderer::overlay);
    ComponentRegistry::Register<OccluderFade>("OccluderFade")
        .Field("startDepth", &OccluderFade::startDepth)
        .Field("fullDepth", &OccluderFade::fullDepth)
        .Field("opacity", &OccluderFade::opacity);
    ComponentRegistry::Register<Outline>("Outline")
        .Field("effectColor", &Outline::effectColor)
        .Field("effectDistance", &Outline::effectDistance);
}

}  // namespace engine
