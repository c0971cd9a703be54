#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace engine {

class World;

// A perspective view of the scene from its object, looking along the object's forward (+z).
// The sky is a vertical gradient from `backgroundColor` at the top to `horizonColor` at the
// bottom; a horizon colour with zero alpha gives a plain background.
class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.55f, 0.78f, 0.95f, 1.0f};
    Color horizonColor{1.0f, 0.85f, 0.72f, 0.0f};

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    // Screen pixels (bottom-left origin, y up) of a world point; z is the distance along the view.
    Vector3 WorldToScreenPoint(const Vector3& world, float screenWidth, float screenHeight) const;

    // The camera the player sees through: the first enabled one tagged "MainCamera", else the
    // first enabled one; nullptr when there is none.
    static Camera* main(const World& world);
    // The same choice among enabled cameras listed in the order of the scene.
    static Camera* PickMain(const std::vector<Camera*>& cameras);
};

}  // namespace engine
