#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/types.h"
#include "engine/reflect/component_builder_fwd.h"

namespace engine {

class PhysicsWorld;
struct WorldPlacement;

struct Bounds {
    Vector3 min{0.0f};
    Vector3 max{0.0f};
    // Touching counts as meeting.
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
};

// Where a volume lies in the world, as the overlap tests see it: a sphere (radius >= 0 around
// centre) or, for every other shape, its world bounds themselves.
struct WorldVolume {
    Bounds bounds;
    Vector3 center{0.0f};
    float radius = -1.0f;

    bool IsSphere() const { return radius >= 0.0f; }
    bool Overlaps(const WorldVolume& other) const;
};

// A 3D volume. While enabled on an active object it takes part in overlap detection; an overlap
// raises trigger entry when at least one of the two volumes is a trigger. Volumes never push each
// other apart: the game only needs to know when they meet, so there is no collision response.
//
// The fields that shape a volume are set through setters: the physics step places anew only the
// volumes told of a change, so that an unchanged volume costs it nothing.
class Collider : public Component {
  public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    // A volume that moves farther in a step than its own size (an indicator shooting up a tower
    // of blocks) would pass volumes without ever overlapping them. A continuous volume meets
    // everything it passed on the way: its search in a step covers the box from where it was to
    // where it is, and the step after, where it is alone.
    bool continuous() const { return continuous_; }
    void SetContinuous(bool value);

    // Placed through the transform chain every physics step, so a volume follows its parents.
    WorldVolume WorldShape() const;
    Bounds WorldBounds() const { return WorldShape().bounds; }
    // The volume for its object's world placement.
    virtual WorldVolume ShapeAt(const WorldPlacement& placement) const = 0;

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
    bool continuous_ = false;
    PhysicsWorld* world_ = nullptr;
    std::uint32_t proxy_ = 0;
};

// An axis-aligned box in the object's space. In the world it covers the axis-aligned box of its
// turned corners: a turned box reaches a little further than itself, which suits trigger zones.
class BoxCollider final : public Collider {
  public:
    static void Describe(ComponentBuilder<BoxCollider>& type);

    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& value);
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& value);

    WorldVolume ShapeAt(const WorldPlacement& placement) const override;

  private:
    Vector3 center_{0.0f};
    Vector3 size_{1.0f};
};

// A ball in the object's space. Its world radius grows with the largest axis of the object's
// world scale, so a squashed object keeps a round volume that still holds all of it.
class SphereCollider final : public Collider {
  public:
    static void Describe(ComponentBuilder<SphereCollider>& type);

    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& value);
    float radius() const { return radius_; }
    void SetRadius(float value);

    WorldVolume ShapeAt(const WorldPlacement& placement) const override;

  private:
    Vector3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace engine
