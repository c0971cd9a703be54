#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/types.h"
#include "engine/physics/collider.h"
#include "engine/reflect/component_builder_fwd.h"

namespace engine {

class PhysicsWorld;
struct WorldPlacement;

// A volume in the x-y plane; 2D volumes only meet other 2D volumes. As with 3D volumes, the
// fields are set through setters so that the physics step hears of every change.
class Collider2D : public Component {
  public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);

    // (min x, min y, max x, max y) in world units.
    Vector4 WorldRect() const;
    virtual Vector4 RectAt(const WorldPlacement& placement) const = 0;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // The next step places the volume anew.
    void Changed();
    // A volume going at the end of the frame stops pairing from the next step, as if it left.
    void OnDestroyRequested() override { Changed(); }

  private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    PhysicsWorld* world_ = nullptr;
    std::uint32_t proxy_ = 0;
};

class BoxCollider2D final : public Collider2D {
  public:
    static void Describe(ComponentBuilder<BoxCollider2D>& type);

    Vector2 offset() const { return offset_; }
    void SetOffset(const Vector2& value);
    Vector2 size() const { return size_; }
    void SetSize(const Vector2& value);

    Vector4 RectAt(const WorldPlacement& placement) const override;

  private:
    Vector2 offset_{0.0f};
    Vector2 size_{1.0f};
};

}  // namespace engine
