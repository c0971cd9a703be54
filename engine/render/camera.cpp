#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/reflect/component_builder.h"

namespace engine {
namespace {

// An inactive object ends the walk for its whole subtree, while a disabled camera is skipped but
// its children are still visited.
void CollectCameras(Transform* t, std::vector<Camera*>& out) {
    if (!t->gameObject()->activeInHierarchy()) {
        return;
    }
    if (Camera* camera = t->GetComponent<Camera>();
        camera != nullptr && camera->isActiveAndEnabled()) {
        out.push_back(camera);
    }
    for (int i = 0; i < t->childCount(); ++i) {
        CollectCameras(t->GetChild(i), out);
    }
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

}  // namespace

glm::mat4 Camera::ViewMatrix() const {
    const Transform* t = transform();
    const Vector3 eye = t->position();
    const Quaternion rotation = t->rotation();
    return glm::lookAtLH(eye, eye + rotation * Vector3(0.0f, 0.0f, 1.0f),
                         rotation * Vector3(0.0f, 1.0f, 0.0f));
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, float screenWidth,
                                   float screenHeight) const {
    const glm::mat4 view = ViewMatrix();
    const glm::vec4 clip =
        ProjectionMatrix(screenWidth / screenHeight) * view * glm::vec4(world, 1.0f);
    const float depth = (view * glm::vec4(world, 1.0f)).z;
    // A point level with the eye has no projection, and dividing by w would give infinities.
    if (clip.w == 0.0f) {
        return {0.0f, 0.0f, depth};
    }
    const Vector2 ndc(clip.x / clip.w, clip.y / clip.w);
    // Maps -1..1 to pixels: ndc.x 0.5 on a screen 800 wide gives 1.5 * 0.5 * 800 = 600. Points
    // behind the camera get coordinates too; a negative z tells them apart.
    return {(ndc.x + 1.0f) * 0.5f * screenWidth, (ndc.y + 1.0f) * 0.5f * screenHeight, depth};
}

Camera* Camera::main(const World& world) {
    std::vector<Camera*> cameras;
    for (GameObject* root : world.RootObjects()) {
        CollectCameras(root->transform(), cameras);
    }
    return PickMain(cameras);
}

Camera* Camera::PickMain(const std::vector<Camera*>& cameras) {
    Camera* first = nullptr;
    for (Camera* camera : cameras) {
        if (!camera->targetTexture.empty()) {
            continue;
        }
        if (camera->gameObject()->tag == "MainCamera") {
            return camera;
        }
        if (first == nullptr) {
            first = camera;
        }
    }
    return first;
}

void Camera::Describe(ComponentBuilder<Camera>& type) {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("horizonColor", &Camera::horizonColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("targetTexture", &Camera::targetTexture)
        .Field("targetSize", &Camera::targetSize, CheckTargetSize);
}

}  // namespace engine
