#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/types.h"
#include "engine/reflect/component_builder_fwd.h"

namespace engine {

class World;

// A perspective view of the scene from its object, looking along the object's forward (+z).
// The sky is a vertical gradient from `backgroundColor` at the top to `horizonColor` at the
// bottom; a horizon colour with zero alpha gives a plain background.
// A camera with a target texture draws into a picture of that name (which an interface
// `RawImage` shows) instead of the screen; with a background of zero alpha the picture is
// cleared to transparent and has no sky, so its model stands on whatever shows it.
class Camera : public Component {
  public:
    static void Describe(ComponentBuilder<Camera>& type);

    float fieldOfView = 60.0f;  // vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.55f, 0.78f, 0.95f, 1.0f};
    Color horizonColor{1.0f, 0.85f, 0.72f, 0.0f};
    // One bit per layer (1 << GameObject::layer); what is on a layer without its bit is not
    // drawn by this camera. The interface is not in any camera's view.
    int cullingMask = -1;
    // The name of the picture drawn each frame; empty draws on the screen.
    std::string targetTexture;
    // The picture's width and height in pixels.
    glm::ivec2 targetSize{512, 512};

    // The largest picture a target camera or a capture makes on a side, as for textures.
    static constexpr int MaxTargetSize = 4096;

    bool SeesLayer(int layer) const {
        return layer >= 0 && layer < 32 &&
               (static_cast<unsigned>(cullingMask) >> static_cast<unsigned>(layer) & 1u) != 0;
    }

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    // Screen pixels (bottom-left origin, y up) of a world point; z is the distance along the view.
    Vector3 WorldToScreenPoint(const Vector3& world, float screenWidth, float screenHeight) const;

    // The camera the player sees through: the first enabled one tagged "MainCamera", else the
    // first enabled one; never one with a target texture. nullptr when there is none.
    static Camera* main(const World& world);
    // The same choice among enabled cameras listed in the order of the scene.
    static Camera* PickMain(const std::vector<Camera*>& cameras);
};

}  // namespace engine
