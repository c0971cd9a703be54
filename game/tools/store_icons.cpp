/*
 * Photographs the store's own decor objects where they are, not copies on a stage. For each item
 * MakeStoreIcons sets full scale, moves the object to a private layer, has Frame aim the one
 * shared camera, captures and writes the icon, then puts layers and scale back. A failure makes
 * the loops pass over the remaining items, so the caller gets the first error and the camera is
 * still destroyed.
 */
#include "game/tools/store_icons.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/rotation.h"
#include "engine/render/camera.h"
#include "engine/render/camera_capture.h"
#include "game/store/lookat_manager.h"
#include "game/store/store_manager.h"
#include "game/tools/drawn_bounds.h"
#include "game/tools/icon_maker.h"
#include "game/tools/icon_picture.h"

namespace game {
namespace {

// A layer only the photographer's camera draws, as the shop's studio uses.
constexpr int PhotoLayer = 10;
// In degrees. Frame works out its distance from this same constant, so the camera must be given no
// other angle.
constexpr float FieldOfView = 30.0f;

// Holds a bare pointer, good only for one item's turn in the loop, during which nothing may
// destroy the object.
struct Saved {
    engine::GameObject* object;
    int layer;
};

// Puts the object and what is below it on `layer`, remembering each one's own.
void MoveToLayer(engine::Transform* t, int layer, std::vector<Saved>& saved) {
    // Read before the next line overwrites it. Each object gets its own entry because parts of one
    // item may sit on different layers.
    saved.push_back({t->gameObject(), t->gameObject()->layer});
    t->gameObject()->layer = layer;
    for (int i = 0; i < t->childCount(); ++i) {
        MoveToLayer(t->GetChild(i), layer, saved);
    }
}

// The camera on the line from the rig to the item, a little above it, far enough back that the
// item's box fits its view.
void Frame(engine::Camera& camera, const engine::Bounds& box, const engine::Vector3& rig) {
    const engine::Vector3 centre = (box.min + box.max) * 0.5f;
    // Half the box's diagonal is the radius of a sphere round it, so the fit holds from whichever
    // side the camera looks. A box of 2 by 2 by 1 has a diagonal of 3 and a radius of 1.5.
    const float radius = glm::length(box.max - box.min) * 0.5f;
    engine::Vector3 toward = centre - rig;
    toward.y = 0.0f;
    // An item straight above or below the rig leaves no horizontal direction, and normalizing a
    // zero vector would give NaN.
    if (glm::length(toward) < 1e-3f) {
        toward = {0.0f, 0.0f, 1.0f};
    }
    // The horizontal part has length 1 when the drop of 0.45 is added, so the camera looks down by
    // about 24 degrees at each item, however far it is from the rig.
    const engine::Vector3 view =
        glm::normalize(glm::normalize(toward) + engine::Vector3(0, -0.45f, 0));
    // Sine, not tangent, because the edge of the view touches the sphere rather than cutting its
    // middle. Radius 1.5 gives 1.5 / sin 15 * 1.05, about 6.1, where the 1.05 leaves a small
    // margin.
    const float distance = radius / std::sin(glm::radians(FieldOfView * 0.5f)) * 1.05f;
    engine::Transform* eye = camera.transform();
    eye->SetPosition(centre - view * distance);
    eye->SetRotation(engine::Rotation::LookRotation(view));
    camera.nearClipPlane = std::max(0.05f, distance - radius * 2.0f);
    camera.farClipPlane = distance + radius * 2.0f;
}

}  // namespace

engine::Status MakeStoreIcons(const std::string& folder, int size) {
    StoreManager* store = StoreManager::instance.Get();
    const LookatManager* rig = LookatManager::instance.Get();
    if (store == nullptr || rig == nullptr) {
        return engine::Fail("the store's icons are made in the store, and none is open");
    }
    engine::World& world = engine::World::Current();
    engine::CameraCapture* capture = world.Service<engine::CameraCapture>();
    if (capture == nullptr) {
        return engine::Fail("the icons need the renderer, which a headless run has not");
    }
    // Created after the checks, so the early returns have nothing to destroy.
    engine::GameObject* eye = world.CreateGameObject("StorePhotographer");
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = FieldOfView;
    camera->cullingMask = 1 << PhotoLayer;
    camera->backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
    camera->targetTexture = "StoreIcon";
    const engine::Vector3 from = rig->transform()->position();
    engine::Status made;
    for (const std::vector<StoreItem>* list : {&store->moneyObject, &store->adObject}) {
        for (const StoreItem& item : *list) {
            engine::Transform* decor = item.prefab.Get();
            // An empty entry is passed over without an error.
            if (decor == nullptr || !made) {
                continue;
            }
            const engine::Vector3 scale = decor->localScale();
            // Must come before the bounds are measured, or the camera would be framed for the
            // item's present size.
            decor->SetLocalScale(engine::Vector3(1.0f));
            std::vector<Saved> saved;
            MoveToLayer(decor, PhotoLayer, saved);
            // An item that draws nothing has no box: it gets no icon, and that is not an error.
            if (const std::optional<engine::Bounds> box = DrawnBoundsBelow(*decor->gameObject())) {
                Frame(*camera, *box, from);
                engine::Result<engine::Bitmap> picture =
                    capture->Capture(*camera, IconMaker::IconSize, IconMaker::IconSize);
                if (picture) {
                    engine::Bitmap icon = Shrunk(*picture, size);
                    Unweight(icon);
                    const std::string name = decor->gameObject()->name;
                    made = WriteIcon(icon, std::filesystem::path(folder) / (name + ".png"));
                    engine::Log::Info("icon Store/%s", name.c_str());
                } else {
                    made = engine::Fail(decor->gameObject()->name + ": " + picture.error());
                }
            }
            // Reached after a failed capture or write as well, so the store gets its layers and
            // scale back either way.
            for (const Saved& s : saved) {
                s.object->layer = s.layer;
            }
            decor->SetLocalScale(scale);
        }
    }
    world.Destroy(eye);
    return made;
}

}  // namespace game
