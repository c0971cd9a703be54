#include "engine/render/scene_view.h"

#include <memory>
#include <span>

#include "engine/core/component_type.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/occluder_fade.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"

namespace engine {
namespace {

struct Collector {
    const ComponentType& camera = TypeOf<Camera>();
    const ComponentType& light = TypeOf<Light>();
    const ComponentType& mesh = TypeOf<MeshRenderer>();
    const ComponentType& particles = TypeOf<ParticleSystem>();
    const ComponentType& text = TypeOf<WorldText>();
    const ComponentType& sprite = TypeOf<SpriteRenderer>();
    const ComponentType& fader = TypeOf<OccluderFade>();
    SceneView& out;

    void Walk(Transform* t, const OccluderFade* fade) {
        GameObject* object = t->gameObject();
        if (!object->activeInHierarchy()) {
            return;
        }
        // The object's transform comes first and is none of the kinds listed; the kinds are
        // apart (none derives from another), so each component stops at the first it is.
        const std::span<const std::unique_ptr<Component>> owned =
            std::span(object->Components()).subspan(1);
        for (const auto& c : owned) {
            if (c->enabled() && c->IsA(fader) && !c->IsDestroyPending()) {
                fade = static_cast<const OccluderFade*>(c.get());
                break;
            }
        }
        SceneView::Marker marker{t, nullptr, nullptr, object->layer, fade};
        bool hasCamera = false;
        for (const auto& each : owned) {
            Component* c = each.get();
            const bool live = !c->IsDestroyPending();
            if (c->IsA(mesh) || c->IsA(particles)) {
                if (c->enabled()) {
                    out.drawables.push_back({c, object->layer, fade});
                }
            } else if (c->IsA(text)) {
                if (live && marker.text == nullptr) {
                    marker.text = static_cast<WorldText*>(c);
                }
            } else if (c->IsA(sprite)) {
                if (live && marker.sprite == nullptr) {
                    marker.sprite = static_cast<const SpriteRenderer*>(c);
                }
            } else if (c->IsA(camera)) {
                // Only an object's first camera counts, as GetComponent finds it.
                if (live && !hasCamera) {
                    hasCamera = true;
                    if (c->isActiveAndEnabled()) {
                        auto* found = static_cast<Camera*>(c);
                        out.cameras.push_back(found);
                        if (!found->targetTexture.empty()) {
                            out.targetCameras.push_back(found);
                        }
                    }
                }
            } else if (c->IsA(light)) {
                if (c->enabled() && out.light == nullptr) {
                    out.light = static_cast<const Light*>(c);
                }
            }
        }
        const bool showsText =
            marker.text != nullptr && marker.text->enabled() && !marker.text->text.empty();
        const bool showsSprite = marker.sprite != nullptr && marker.sprite->enabled();
        if (showsText || showsSprite) {
            out.markers.push_back({t, showsText ? marker.text : nullptr,
                                   showsSprite ? marker.sprite : nullptr, object->layer, fade});
        }
        for (int i = 0; i < t->childCount(); ++i) {
            Walk(t->GetChild(i), fade);
        }
    }
};

}  // namespace

SceneView SceneView::Collect(const World& world) {
    SceneView view;
    view.Recollect(world);
    return view;
}

void SceneView::Recollect(const World& world) {
    cameras.clear();
    targetCameras.clear();
    light = nullptr;
    drawables.clear();
    markers.clear();
    Collector collector{.out = *this};
    for (GameObject* root : world.RootObjects()) {
        collector.Walk(root->transform(), nullptr);
    }
    camera = Camera::PickMain(cameras);
}

const SceneView& SceneView::SeenBy(const Camera& camera, SceneView& scratch) const {
    if (camera.cullingMask == -1) {
        return *this;
    }
    // Kept by the caller from frame to frame, so its lists do not grow anew each time.
    scratch.camera = this->camera;
    scratch.cameras = cameras;
    scratch.targetCameras = targetCameras;
    scratch.light = light;
    scratch.drawables.clear();
    for (const Drawable& drawable : drawables) {
        if (camera.SeesLayer(drawable.layer)) {
            scratch.drawables.push_back(drawable);
        }
    }
    scratch.markers.clear();
    for (const Marker& marker : markers) {
        if (camera.SeesLayer(marker.layer)) {
            scratch.markers.push_back(marker);
        }
    }
    return scratch;
}

}  // namespace engine
