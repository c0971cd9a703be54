#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/types.h"
#include "engine/physics/collider.h"

namespace engine {

class PhysicsWorld;
struct WorldPlacement;

// A volume in the x-y plane; 2D volumes only meet other 2D volumes.
class Collider2D : public Component {
  public:
    ~Collider2D() override;

    bool isTrigger = false;

    // (min x, min y, max x, max y) in world units.
    Vector4 WorldRect() const;
    virtual Vector4 RectAt(const WorldPlacement& placement) const = 0;
    virtual ShapeParameters Parameters() const = 0;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    std::uint32_t proxy_ = 0;
};

class BoxCollider2D final : public Collider2D {
  public:
    Vector2 offset{0.0f};
    Vector2 size{1.0f};

    Vector4 RectAt(const WorldPlacement& placement) const override;
    ShapeParameters Parameters() const override {
        return {Vector3(offset, 0.0f), Vector3(size, 0.0f)};
    }
};

}  // namespace engine
