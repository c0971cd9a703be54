#include "engine/render/scene_view.h"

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
        for (const auto& owned : object->Components()) {
            if (owned->enabled() && owned->IsA(fader) && !owned->IsDestroyPending()) {
                fade = static_cast<const OccluderFade*>(owned.get());
                break;
            }
        }
        SceneView::Marker marker{t, nullptr, nullptr, object->layer, fade};
        bool hasCamera = false;
        for (const auto& owned : object->Components()) {
            Component* c = owned.get();
            const bool live = !c->IsDestroyPending();
            if (live && !hasCamera && c->IsA(camera)) {
                // Only an object's first camera counts, as GetComponent finds it.
                hasCamera = true;
                if (c->isActiveAndEnabled()) {
                    auto* found = static_cast<Camera*>(c);
                    out.cameras.push_back(found);
                    if (!found->targetTexture.empty()) {
                        out.targetCameras.push_back(found);
                    }
                }
            } else if (live && marker.text == nullptr && c->IsA(text)) {
                marker.text = static_cast<WorldText*>(c);
            } else if (live && marker.sprite == nullptr && c->IsA(sprite)) {
                marker.sprite = static_cast<const SpriteRenderer*>(c);
            }
            if (!c->enabled()) {
                continue;
            }
            if (c->IsA(mesh) || c->IsA(particles)) {
                out.drawables.push_back({c, object->layer, fade});
            } else if (out.light == nullptr && c->IsA(light)) {
                out.light = static_cast<const Light*>(c);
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
